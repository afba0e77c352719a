# Level 2: up the outside stairs, then the study's gold door, and the alarm switched off
# (the win window 12 s after the win).
content_route(2-caught 2 12 "${caught_trace}" "${caught_expect}")
set(door2 "GoldDoor/Door/Leaf/DoorsLogicScript")
content_route(2-win 2 32 "Player/position,${door2}/usable,${door2}/isOpen,${won_trace_tail}"
  "${upstairs};${door2}/usable=true;${door2}/isOpen=true;${won_expect_tail}")
