#include "engine/core/FixedStepper.h"

namespace tiptoe {

int FixedStepper::advance(double scaledSeconds) {
  if (scaledSeconds > 0.0) accumulator_ += scaledSeconds;
  // A tiny tolerance so that 60 frames of 1/60 s make exactly 50 steps of 0.02 s
  // instead of losing one to rounding.
  constexpr double kSlack = 1e-9;
  int steps = 0;
  while (accumulator_ + kSlack >= step_ && steps < maxSteps_) {
    accumulator_ -= step_;
    ++steps;
  }
  if (steps == maxSteps_ && accumulator_ > step_) accumulator_ = 0.0;  // do not spiral
  if (accumulator_ < 0.0) accumulator_ = 0.0;
  return steps;
}

}  // namespace tiptoe
