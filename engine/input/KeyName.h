#pragma once
#include <string_view>

namespace tiptoe {

/// Key names compare without regard to case: scene files, scripts and SDL spell them
/// differently ("escape", "Escape").
bool sameKeyName(std::string_view a, std::string_view b);

}  // namespace tiptoe
