# Level 15, the finale: caught through the ballroom's windows on the front lawn; the win takes
# the stairs, the lens and the red key from the west bedroom (hiding in its bed while the
# bedroom guard looks in), the tower's red door and the lantern, then the fireworks for 10 s
# before the win (the win window 5 s later; the timed interstitial at 120 s stops the clock a while).
content_route(15-caught 15 12 "${caught_trace}" "${caught_expect}")
set(door15 "RedDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 24: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(24 15-win 15 200
  "Player/position,Canvas/Inventory/RedKeyIcon/active,${player_item},${player}/isHidden,${door15}/usable,${door15}/isOpen,Fireworks/active,${won_trace_tail}"
  "${upstairs};${player_item}=true;Canvas/Inventory/RedKeyIcon/active=true;${player}/isHidden=true;${door15}/usable=true;${door15}/isOpen=true;${third_floor};Fireworks/active=true;${won_expect_tail}")
level_report(15 24)
