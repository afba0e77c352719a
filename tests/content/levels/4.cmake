# Level 4: caught in the kitchen by the downstairs guard; the win takes the battery in the
# kitchen, the green key under the stairs, the stairs, the landing's day bed while the
# upstairs guard looks in, the signal room's green door and the lamp switched on (the win
# window 12 s after the win, which comes 8 s after the switch).
content_route(4-caught 4 20 "${caught_trace}" "${caught_expect}")
set(door4 "GreenDoor/Leaf/DoorsLogicScript")
content_route_on(7 4-win 4 125 "${player_item},Player/position,Player/FirstPersonController/isHidden,${door4}/usable,${door4}/isOpen,${won_trace_tail}"
  "${player_item}=true;${upstairs};Player/FirstPersonController/isHidden=true;Player/FirstPersonController/isHidden=false;${door4}/usable=true;${door4}/isOpen=true;${won_expect_tail}")
level_report(4)
