# Level 6: the green key, the battery, the stairs, the study's green door, the radio on (the
# win window 12 s after the win, just before the timed interstitial at 120 s).
content_route(6-caught 6 12 "${caught_trace}" "${caught_expect}")
set(door6 "GreenDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 6: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(6 6-win 6 150 "${player_item},Player/position,${door6}/usable,${door6}/isOpen,${won_trace_tail}"
  "${player_item}=true;${upstairs};${door6}/usable=true;${door6}/isOpen=true;${won_expect_tail}")
level_report(6 6)
