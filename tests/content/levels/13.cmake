# Level 13: caught by the lobby guard at once; the win takes the red key from the back
# office, the switch from the linen room one floor up (hiding in its bed while the guard
# looks in), the top floor, the suite's red door, the switchboard and the manager's bed (the
# win window 5 s on; the timed interstitial at 120 s stops the clock a while).
content_route(13-caught 13 12 "${caught_trace}" "${caught_expect}")
set(door13 "RedDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 35: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(35 13-win 13 190
  "Canvas/Inventory/RedKeyIcon/active,Player/position,${player_item},${player}/isHidden,${door13}/usable,${door13}/isOpen,${won_trace_tail}"
  "Canvas/Inventory/RedKeyIcon/active=true;${upstairs};${player_item}=true;${player}/isHidden=true;${third_floor};${door13}/usable=true;${door13}/isOpen=true;${won_expect_tail}")
level_report(13 35)
