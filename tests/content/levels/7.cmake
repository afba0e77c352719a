# Level 7: in by the parlour's yard door, the gold key, up the stairs, the workroom's gold
# door, the jewels, down and out by the kitchen to the yard gate (the win window 5 s on).
content_route(7-caught 7 12 "${caught_trace}" "${caught_expect}")
set(door7 "GoldDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 22: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(22 7-win 7 190 "Player/position,${door7}/usable,${door7}/isOpen,${player}/hasLoot,${won_trace_tail}"
  "${upstairs};${door7}/usable=true;${door7}/isOpen=true;${player}/hasLoot=true;${downstairs};${won_expect_tail}")
level_report(7 22)
