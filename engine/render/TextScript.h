#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

/// The writing systems our fonts are chosen by. Latin covers Cyrillic and Greek
/// too (one font has them all); Cjk covers Chinese, Japanese and Korean.
enum class TextScript { Latin, Cyrillic, Cjk, Arabic };

/// One stretch of text in one script, in logical (reading) order.
struct ScriptRun {
  TextScript script = TextScript::Latin;
  std::string text;   ///< UTF-8
  bool rightToLeft = false;
};

/// Code points of UTF-8 text; a malformed sequence becomes U+FFFD and the decoder
/// moves on by one byte, so broken text still draws something.
std::vector<char32_t> decodeUtf8(std::string_view text);

/// Splits text into runs of one script each, in the order they are drawn from left
/// to right. Spaces and punctuation stay with the run they sit in; digits read left
/// to right even inside Arabic. A paragraph whose first letter is Arabic reads
/// right to left, so its runs come out in reverse.
///
/// This is a small part of the bidirectional algorithm, enough for single-line
/// interface labels: there is no bidi library among ours and SDL2_ttf shapes one
/// run in one direction at a time.
std::vector<ScriptRun> splitScriptRuns(std::string_view text);

/// Whether a paragraph reads right to left: its first letter (digits and marks do
/// not count) is Arabic.
bool readsRightToLeft(std::string_view text);

}  // namespace tiptoe
