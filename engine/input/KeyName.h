#pragma once
#include <string_view>

namespace tiptoe {

/// Key names compare without regard to case: scene files, scripts and SDL spell them
/// differently ("escape", "Escape").
bool sameKeyName(std::string_view a, std::string_view b);

/// Whether a keyboard has a key of this name (case aside), so a script's "Spcae" is caught
/// where it is written instead of pressing nothing.
bool isKeyName(std::string_view key);

}  // namespace tiptoe
