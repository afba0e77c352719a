/*
 * Holds the label's text length and alignment rules, and keeps a meter's fill between 0 and 1 on
 * both writing and reading.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/TextUnits.h"

namespace tiptoe {

std::size_t Label::textLength() const { return text_units::length(text); }

// The match is exact, including case.
bool Label::isAlignment(const std::string& name) {
  static constexpr std::array<std::string_view, 9> kNames = {"TopLeft", "Top",        "TopRight",
                                                             "Left",    "Center",     "Right",
                                                             "BottomLeft", "Bottom", "BottomRight"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::string drawnAlignment(const std::string& alignment, bool rightToLeft) {
  if (!rightToLeft) return alignment;
  const std::string_view a = alignment;
  // Only the ending is swapped, so "BottomLeft" keeps "Bottom" and gains "Right", and a bare
  // "Left" becomes "Right".
  if (a.ends_with("Left")) return std::string(a.substr(0, a.size() - 4)) + "Right";
  if (a.ends_with("Right")) return std::string(a.substr(0, a.size() - 5)) + "Left";
  return alignment;
}

float FillImage::fillAmount() const { return std::isfinite(fill_) ? std::clamp(fill_, 0.0f, 1.0f) : 0.0f; }

// Tested before clamping because NaN passes through std::clamp; an infinite amount also gives 0,
// not 1.
void FillImage::setFillAmount(float f) { fill_ = std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

}  // namespace tiptoe
