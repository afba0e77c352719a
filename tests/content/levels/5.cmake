# Level 5 climbs before the locked door and comes back down with the loot (the win window
# 5 s on).
content_route(5-caught 5 12 "${caught_trace}" "${caught_expect}")
set(door5 "GreenDoor/Door/Leaf/DoorsLogicScript")
content_route(5-win 5 20 "Player/position,${door5}/usable,${door5}/isOpen,${player}/hasLoot,${won_trace_tail}"
  "${upstairs};${door5}/usable=true;${door5}/isOpen=true;${player}/hasLoot=true;${downstairs};${won_expect_tail}")
