# Level 2: caught in the hall the indoor guard crosses; the win takes the gold key in the
# kitchen, the fuse in the bedroom (hidden in its bed while the guard looks in), the study's
# gold door, and the alarm off (the win window 12 s after the win).
content_route(2-caught 2 22 "${caught_trace}" "${caught_expect}")
set(door2 "GoldDoor/Door/Leaf/DoorsLogicScript")
# The win route plays on seed 11: seed 7's guards, moved once a physics step, no longer let this plan through.
content_route_on(11 2-win 2 130 "${player_fuse},Player/FirstPersonController/isHidden,${door2}/usable,${door2}/isOpen,${won_trace_tail}"
  "${player_fuse}=true;Player/FirstPersonController/isHidden=true;Player/FirstPersonController/isHidden=false;${door2}/usable=true;${door2}/isOpen=true;${won_expect_tail}")
level_report(2 11)
