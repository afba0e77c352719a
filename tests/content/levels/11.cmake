# Level 11: the red key in the stable, the stairs, the red door, the silver, back down and out
# through the kitchen to the service gate (the win window 5 s on).
content_route(11-caught 11 12 "${caught_trace}" "${caught_expect}")
set(door11 "RedDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 12: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(12 11-win 11 100 "Player/position,${door11}/usable,${door11}/isOpen,${player}/hasLoot,${won_trace_tail}"
  "${upstairs};${door11}/usable=true;${door11}/isOpen=true;${player}/hasLoot=true;${downstairs};${won_expect_tail}")
level_report(11 12)
