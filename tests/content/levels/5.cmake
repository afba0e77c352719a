# Level 5: caught at the north end of the hall by the downstairs guard; the win takes the
# red key in the parlour, the stairs, the main bedroom's red door, the silver (hidden in the
# bed while the upstairs guard looks in), and back down and out to the garden gate (the win
# window 5 s on).
content_route(5-caught 5 30 "${caught_trace}" "${caught_expect}")
set(door5 "RedDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 3: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(3 5-win 5 95 "Player/position,${door5}/usable,${door5}/isOpen,${player}/hasLoot,${won_trace_tail}"
  "${upstairs};${door5}/usable=true;${door5}/isOpen=true;${player}/hasLoot=true;${downstairs};${won_expect_tail}")
level_report(5 3)
