/*
 * Puts a number into a text in one pass from left to right.
 */
#include "game/ui/TextPlaceholder.h"

namespace tiptoe::game {

std::string fillPlaceholder(std::string text, std::string_view placeholder, int value) {
  // An empty placeholder would match at every position and the loop would never end.
  if (placeholder.empty()) return text;
  const std::string number = std::to_string(value);
  // The search resumes after the inserted digits, so they are never matched themselves.
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size())) {
    text.replace(at, placeholder.size(), number);
  }
  return text;
}

}  // namespace tiptoe::game
