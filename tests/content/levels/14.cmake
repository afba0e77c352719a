# Level 14: caught by the forecourt guard at once; the win takes the drawing room's green key,
# switch and trap, the trap set in the yew alley's garden door, the alley guard caught in it,
# the summer house's green door and its lanterns lit (the win window 5 s on).
content_route(14-caught 14 12 "${caught_trace}" "${caught_expect}")
set(door14 "GreenDoor/Door/Leaf/DoorsLogicScript")
content_route_on(7 14-win 14 160
  "Canvas/Inventory/GreenKeyIcon/active,${player_item},Guard7/GuardsAI/isDizzy,${door14}/usable,${door14}/isOpen,${won_trace_tail}"
  "Canvas/Inventory/GreenKeyIcon/active=true;${player_item}=true;Guard7/GuardsAI/isDizzy=true;${door14}/usable=true;${door14}/isOpen=true;${won_expect_tail}")
level_report(14)
