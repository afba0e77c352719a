#pragma once
#include "engine/ui/Widget.h"

namespace tiptoe {

/// Put on a screen's root, it lets a keyboard or a gamepad work that screen's
/// buttons, toggles and sliders: the arrow keys or the pad's cross and left stick
/// move a highlight to the nearest control in that direction, Tab steps through
/// them in scene order, Return, Space or the pad's A press the highlighted one, and
/// the pad's B counts as Escape. Left and right move a highlighted slider instead.
/// The highlight shows from the first such key and hides while the mouse or a
/// finger is used. Only controls at or below the topmost live one take part, so a
/// window carrying it is navigated while it is open and the screen behind it is
/// not. Screens without it (a level, where the same keys walk and jump) are not
/// navigated.
class FocusNavigation : public Widget {};

}  // namespace tiptoe
