#pragma once
#include "engine/ui/Widget.h"

namespace tiptoe {

/// Put on a screen's root, it lets a keyboard or a gamepad work that screen's
/// buttons, toggles and sliders: the arrow keys or the pad's cross and left stick
/// move a highlight to the nearest control in that direction, Tab steps through
/// them in scene order, Return, Space or the pad's A press the highlighted one, and
/// the pad's B and Start count as Escape. Left and right move a highlighted slider instead.
/// The highlight shows from the first such key and hides while the mouse or a
/// finger is used. Screens without it (a level, where the same keys walk and jump)
/// are not navigated.
class FocusNavigation : public Widget {
 public:
  /// Only controls at or below this object take part, while it is the topmost live
  /// navigation: a window over a level is navigated, the level's buttons are not.
  bool ownControlsOnly = false;
};

}  // namespace tiptoe
