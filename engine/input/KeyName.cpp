/*
 * Decides whether a string names a keyboard key, ignoring case. A single character is judged by
 * its class, function keys and keypad digits by their shape, and the remaining names by a search
 * through a fixed table. Nothing is kept between calls.
 */
#include "engine/input/KeyName.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tiptoe {

bool sameKeyName(std::string_view a, std::string_view b) {
  // The sizes must be compared first: std::equal reads as many characters from b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

namespace {
// The desktop names keys as SDL does; these are the names of the keys a player has, plus
// "Shift", which stands for either shift key.
constexpr std::array kNamedKeys = {
    "Space",     "Return",     "Escape",      "Tab",        "Backspace",   "Delete",      "Insert",
    "Home",      "End",        "PageUp",      "PageDown",   "Up",          "Down",        "Left",
    "Right",     "Shift",      "Left Shift",  "Right Shift", "Left Ctrl",  "Right Ctrl",  "Left Alt",
    "Right Alt", "Left GUI",   "Right GUI",   "CapsLock",   "Keypad Enter", "Keypad +",   "Keypad -",
    "Keypad *",  "Keypad /",   "Keypad .",    "Menu",       "PrintScreen", "Pause",       "ScrollLock",
    "Numlock",
};

// Accepts F1 to F24. With at most two digits n cannot overflow: "F24" gives 2, then 2 * 10 + 4 =
// 24, while "F0" and "F25" fail the range.
bool isFunctionKey(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || (key[0] != 'F' && key[0] != 'f')) return false;
  int n = 0;
  for (char c : key.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 24;
}

bool isKeypadDigit(std::string_view key) {
  return key.size() == 8 && sameKeyName(key.substr(0, 7), "Keypad ") && std::isdigit(static_cast<unsigned char>(key[7]));
}
}  // namespace

bool isKeyName(std::string_view key) {
  // A blank " " is not graphic and is refused; that key is spelled "Space".
  if (key.size() == 1) return std::isgraph(static_cast<unsigned char>(key[0])) != 0;  // letters, digits, punctuation
  if (isFunctionKey(key) || isKeypadDigit(key)) return true;
  return std::any_of(kNamedKeys.begin(), kNamedKeys.end(), [&](const char* k) { return sameKeyName(k, key); });
}

}  // namespace tiptoe
