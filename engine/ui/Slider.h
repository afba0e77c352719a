#pragma once
#include "engine/ui/Widget.h"

namespace tiptoe {

/// A value between a minimum and a maximum. The value is clamped whenever it or the
/// range changes, and reads clamped even if a file put it outside the range.
class Slider : public Widget {
 public:
  float value() const;
  void setValue(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);

  bool interactable = true;

  bool blocksPointer() const override { return true; }
  void pointerDown(Vec2 position) override { drag(position); }
  void pointerMove(Vec2 position) override { drag(position); }

 private:
  friend struct SliderReflection;
  float fit(float v) const;
  void drag(Vec2 position);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace tiptoe
