# Level 4 opens the storeroom's red door downstairs, then takes the hall stairs (the win
# window 12 s after the win).
content_route(4-caught 4 12 "${caught_trace}" "${caught_expect}")
set(door4 "RedDoor/Door/Leaf/DoorsLogicScript")
content_route(4-win 4 38 "${door4}/usable,${door4}/isOpen,Player/position,${won_trace_tail}"
  "${door4}/usable=true;${door4}/isOpen=true;${upstairs};${won_expect_tail}")
