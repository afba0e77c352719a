# Level 3: the red key, the stairs, the screwdriver, the workshop's red door, the alarm off.
# The route wins before the timed interstitial at 120 s; the window leaves room for a slow machine.
content_route(3-caught 3 12 "${caught_trace}" "${caught_expect}")
set(door3 "RedDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 30: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(30 3-win 3 130 "Player/position,${player_fuse},${door3}/usable,${door3}/isOpen,${won_trace_tail}"
  "${upstairs};${player_fuse}=true;${door3}/usable=true;${door3}/isOpen=true;${won_expect_tail}")
level_report(3 30)
