#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextUnits.h"

namespace tiptoe {

namespace {

// Chinese and Japanese set no spaces between words: a line may break between any
// two of their characters. Korean breaks at its spaces like the Latin scripts.
bool breaksAnywhere(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// A word in katakana is mostly a loanword: split, it no longer reads as one.
bool katakana(char32_t c) { return c >= 0x30A0 && c <= 0x30FF; }

// Marks that must stay at the end of the line with the character before them.
bool closes(char32_t c) {
  static constexpr char32_t kClosing[] = {U'。', U'、', U'，', U'．', U'！', U'？', U'：', U'；', U'）', U'」',
                                          U'』', U'】', U'ー', U'ッ', U'っ', U'ゃ', U'ゅ', U'ょ', U'…', U'!',
                                          U'?', U'.', U',', U':', U';', U')'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

/// The pieces of a line between its break points; spaces end the piece before them.
std::vector<std::string> pieces(std::string_view line) {
  std::vector<std::string> out;
  std::string current;
  char32_t previous = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t start = i;
    const char32_t c = text_units::next(line, i);
    const bool breakBefore = !current.empty() && !closes(c) && c != U' ' && c != 0xA0 &&
                             !(katakana(c) && katakana(previous)) &&
                             (previous == U' ' || breaksAnywhere(c) || breaksAnywhere(previous));
    if (breakBefore) out.push_back(std::move(current)), current.clear();
    current.append(line.substr(start, i - start));
    previous = c;
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

TextFit layOut(std::string_view text, Vec2 box, int px, bool wrap, const LineMeasure& measure) {
  TextFit fit;
  fit.px = px;
  fit.lineHeight = lineSpacing(px);
  for (const std::string& line : splitLines(text)) {
    if (!wrap) {
      fit.lines.push_back(line);
      continue;
    }
    for (std::string& part : wrapLine(line, box.x, px, measure)) fit.lines.push_back(std::move(part));
  }
  for (const std::string& line : fit.lines) fit.extent.x = std::max(fit.extent.x, measure(line, px).x);
  // By the size, not the font's line height: the Arabic font keeps room above and
  // below for marks it rarely stacks, and would shrink every Arabic text for it.
  fit.extent.y = fit.lineHeight * static_cast<float>(fit.lines.size() - 1) + textHeight(px);
  fit.fits = fit.extent.x <= box.x + 0.5f && fit.extent.y <= box.y + 0.5f;
  return fit;
}

}  // namespace

float lineSpacing(int px) { return std::round(static_cast<float>(px) * 1.25f); }

float textHeight(int px) { return std::round(static_cast<float>(px) * 1.2f); }

std::vector<std::string> wrapLine(std::string_view line, float width, int px, const LineMeasure& measure) {
  std::vector<std::string> out;
  std::string current;
  for (const std::string& piece : pieces(line)) {
    const std::string candidate = current + piece;
    if (!current.empty() && measure(trimmed(candidate), px).x > width) {
      out.push_back(trimmed(current));
      // The piece keeps its trailing space: the next word on this line needs it.
      current = piece;
    } else {
      current = candidate;
    }
  }
  out.push_back(trimmed(current));
  return out;
}

TextFit fitText(std::string_view text, Vec2 box, int px, int minPx, bool wrap, const LineMeasure& measure) {
  minPx = std::clamp(minPx, 1, std::max(px, 1));
  TextFit fit = layOut(text, box, px, wrap, measure);
  if (fit.fits || px <= minPx) return fit;
  // Text narrows about in proportion to its size: start near the answer, then step.
  int size = px;
  if (!wrap && fit.extent.x > 0.0f && fit.extent.y > 0.0f) {
    const float scale = std::min(box.x / fit.extent.x, box.y / fit.extent.y);
    size = std::clamp(static_cast<int>(std::floor(static_cast<float>(px) * scale)) + 1, minPx, px);
  }
  for (; size >= minPx; --size) {
    fit = layOut(text, box, size, wrap, measure);
    if (fit.fits) return fit;
  }
  return fit;
}

}  // namespace tiptoe
