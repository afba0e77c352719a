# Level 10: caught on the forecourt; the win takes the key switch from the surgery, the
# doctor's stair up, the study's green door and the telegraph on (the win window 12 s on).
content_route(10-caught 10 15 "${caught_trace}" "${caught_expect}")
set(door10 "GreenDoor/Door/Leaf/DoorsLogicScript")
content_route_on(7 10-win 10 100 "${player_item},Player/position,${door10}/usable,${door10}/isOpen,${won_trace_tail}"
  "${player_item}=true;${upstairs};${door10}/usable=true;${door10}/isOpen=true;${won_expect_tail}")
level_report(10)
