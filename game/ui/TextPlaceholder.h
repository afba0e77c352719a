#pragma once
#include <string>
#include <string_view>

namespace tiptoe::game {

/// `text` with every `placeholder` ("{level}") replaced by `value` in decimal. A
/// translated text says where its number goes; code only puts the number there.
std::string fillPlaceholder(std::string text, std::string_view placeholder, int value);

}  // namespace tiptoe::game
