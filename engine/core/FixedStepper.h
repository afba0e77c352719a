#pragma once

namespace tiptoe {

/// Turns scaled frame time into a whole number of fixed physics steps. Time that
/// does not fill a step carries over to the next frame.
class FixedStepper {
 public:
  explicit FixedStepper(double step = 0.02, int maxStepsPerFrame = 8)
      : step_(step), maxSteps_(maxStepsPerFrame) {}

  /// Feeds `scaledSeconds` and returns how many steps to run now.
  int advance(double scaledSeconds);
  double step() const { return step_; }
  void setStep(double step) { step_ = step; }
  /// Progress into the next step, 0..1.
  double fraction() const { return accumulator_ / step_; }
  void reset() { accumulator_ = 0.0; }

 private:
  double step_;
  int maxSteps_;
  double accumulator_ = 0.0;
};

}  // namespace tiptoe
