#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tiptoe {

/// The width (and the font's height) of one line of text at a size, in px.
using LineMeasure = std::function<Vec2(std::string_view line, int px)>;

/// A label's text as it lies in its rect.
struct TextFit {
  int px = 0;                      ///< the size it is drawn at
  std::vector<std::string> lines;  ///< top to bottom, each in reading order
  float lineHeight = 0.0f;         ///< px from one line's top to the next one's
  Vec2 extent{0.0f};               ///< px: the widest line, the block's height
  bool fits = false;               ///< false: it overflows even at the smallest size
};

/// Distance between two lines' tops, in px, for text of `px`.
float lineSpacing(int px);
/// The height one line of text of `px` needs, whatever its script.
float textHeight(int px);

/// Lays `text` into a box of `box` px. Lines break at '\n'; with `wrap`, a line
/// wider than the box also breaks at spaces, or between two Chinese or Japanese
/// characters (never before closing punctuation, nor inside a katakana word). While the block is wider or
/// taller than the box the size comes down, a pixel at a time, to `minPx`; the
/// result says whether it fitted there.
TextFit fitText(std::string_view text, Vec2 box, int px, int minPx, bool wrap, const LineMeasure& measure);

/// One line broken into lines no wider than `width` where it may break; a piece
/// that cannot break stays whole even when wider.
std::vector<std::string> wrapLine(std::string_view line, float width, int px, const LineMeasure& measure);

}  // namespace tiptoe
