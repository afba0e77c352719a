/*
 * Every value read, set or dragged passes through fit(), which applies the range and rounding.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace tiptoe {

// Accepts a minimum above the maximum by sorting them first. Clamping comes last so rounding
// cannot leave the range.
float Slider::fit(float v) const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  if (!std::isfinite(v)) v = lo;
  if (wholeNumbers_) v = std::round(v);
  return std::clamp(v, lo, hi);
}

float Slider::value() const { return fit(value_); }
void Slider::setValue(float v) { value_ = fit(v); }

void Slider::setMinValue(float v) {
  minValue_ = v;
  // The stored value itself is pulled in, so widening the range again does not restore it.
  value_ = fit(value_);
}

void Slider::setMaxValue(float v) {
  maxValue_ = v;
  value_ = fit(value_);
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  value_ = fit(value_);
}

void Slider::drag(Vec2 position) {
  if (!interactable) return;
  const RectLayout* r = layout();
  UiSystem* s = ui();
  if (!r || !s) return;
  const UiRect rect = r->computeRect(s->screen().size);
  const float w = rect.size().x;
  if (w <= 0.0f) return;
  const float t = std::clamp((position.x - rect.min.x) / w, 0.0f, 1.0f);
  // Uses the limits unsorted: from 10 to 0, a quarter along gives 7.5.
  setValue(minValue_ + t * (maxValue_ - minValue_));
}

}  // namespace tiptoe
