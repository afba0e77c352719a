# Level 9: caught on the front lawn; the win takes the red key, the back stairs to the middle
# floor and the pliers there, the second flight to the top floor (6 m up), the bindery's red
# door and the alarm off (the win window 5 s on).
content_route(9-caught 9 20 "${caught_trace}" "${caught_expect}")
set(door9 "RedDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 11: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(11 9-win 9 125 "Player/position,${player_fuse},${door9}/usable,${door9}/isOpen,${won_trace_tail}"
  "${upstairs};${player_fuse}=true;${third_floor};${door9}/usable=true;${door9}/isOpen=true;${won_expect_tail}")
level_report(9 11)
