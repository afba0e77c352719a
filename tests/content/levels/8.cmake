# Level 8: the red key and the switch handle in the west wing, the stairs, the laboratory's red
# door, the dynamo switched off: its red lamp goes out and the green one lights (the win
# window 5 s on).
content_route(8-caught 8 12 "${caught_trace}" "${caught_expect}")
set(door8 "RedDoor/Door/Leaf/DoorsLogicScript")
content_route_on(7 8-win 8 190 "Player/position,${player_fuse},${door8}/usable,${door8}/isOpen,QuestArmed/active,QuestDone/active,${won_trace_tail}"
  "${player_fuse}=true;${upstairs};${door8}/usable=true;${door8}/isOpen=true;QuestArmed/active=false;${player}/levelWon=true;QuestDone/active=true;Canvas/WinWindow/active=true")
level_report(8)
