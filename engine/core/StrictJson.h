#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tiptoe {

/// Every file we hold in JSON is a shallow tree: a scene of the deepest house we allow is
/// under 150 levels. Anything deeper is junk whose only effect would be to exhaust the stack
/// in code that walks it, so the parser stops there.
constexpr int kMaxJsonDepth = 256;

/// Parses outside JSON, refusing what the library would let through silently: a key given
/// twice in one object (the last one would win, so a second "objects": [] empties a level)
/// and nesting deeper than kMaxJsonDepth. Both come out as nlohmann::json::parse_error, like
/// any syntax error, so every caller's existing error path reports them.
nlohmann::json parseStrictJson(std::string_view text, bool allowComments = false);
/// The same, keeping the keys in the order written (for tools that write JSON back out).
nlohmann::ordered_json parseStrictOrderedJson(std::string_view text, bool allowComments = false);

/// A JSON library message in our words: without the "[json.exception.parse_error.101] "
/// tags it puts in front, wherever they appear in `text`.
std::string withoutJsonTags(std::string text);

}  // namespace tiptoe
