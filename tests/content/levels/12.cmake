# Level 12: the gold key, the outside stairs, the lens, the gold door, up the tower to the
# third floor and the telescope switched on (the win window 5 s after the win, 8 s after the
# switch).
content_route(12-caught 12 26 "${caught_trace}" "${caught_expect}")
set(door12 "GoldDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 15: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(15 12-win 12 70 "Player/position,${player_item},${door12}/usable,${door12}/isOpen,${won_trace_tail}"
  "${upstairs};${player_item}=true;${door12}/usable=true;${door12}/isOpen=true;${third_floor};${won_expect_tail}")
level_report(12 15)
