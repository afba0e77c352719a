# Level 1: caught in the gardener's round (a plan, tests/content/1-caught.plan, waits as long
# as the guard takes to come by on any seed); the win takes the front door's gold lock, the
# bulb, and the lamp lit (the win window 5 s on).
content_route(1-caught 1 30 "${caught_trace}" "${caught_expect}")
set(door1 "GoldDoor/Door/Leaf/DoorsLogicScript")
content_route_on(7 1-win 1 75 "${door1}/usable,${door1}/isOpen,${player_item},${won_trace_tail}"
  "${door1}/usable=true;${door1}/isOpen=true;${player_item}=true;${won_expect_tail}")
