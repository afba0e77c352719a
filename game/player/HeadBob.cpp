/*
 * Turns walking speed into a camera position by reading one looping curve at two phases, sideways
 * and vertical. Setup must run first, as it stores the resting position and step length that
 * DoHeadBob builds on. DoHeadBob also moves both phases on, so it belongs once in each physics
 * step.
 */
#include "game/player/HeadBob.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::game {

void HeadBob::Setup(const Object& camera, float stepInterval) {
  origin_ = camera.localPosition();
  interval_ = stepInterval;
  cycleX_ = 0.0f;
  cycleY_ = 0.0f;
}

float HeadBob::evaluate(float position) const {
  // The last key sets the cycle length: with the default keys, position 2.25 wraps to 0.25,
  // halfway between factors 0 and 1, and gives 0.5.
  const float length = bobCurve.back().x;
  const float at = std::fmod(position, length);
  for (std::size_t i = 1; i < bobCurve.size(); ++i) {
    const Vec2 a = bobCurve[i - 1];
    const Vec2 b = bobCurve[i];
    if (at <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (at - a.x) / (b.x - a.x) : b.y;
  }
  return bobCurve.back().y;
}

Vec3 HeadBob::DoHeadBob(float speed) {
  const Vec3 position{origin_.x + evaluate(cycleX_) * horizontalRange, origin_.y + evaluate(cycleY_) * verticalRange,
                      origin_.z};
  const float length = bobCurve.back().x;
  // The step length divides here, so it must not be zero; a longer step slows the sway.
  const float advance = speed * time().physicsStep / interval_;
  // Kept within one cycle so a long walk does not lose float precision.
  cycleX_ = std::fmod(cycleX_ + advance, length);
  cycleY_ = std::fmod(cycleY_ + advance * verticalToHorizontalRatio, length);
  return position;
}

void registerHeadBob(TypeRegistry& registry) {
  registerType<HeadBob>(registry, "HeadBob", [](TypeBuilder<HeadBob>& t) {
    t.field("horizontalRange", &HeadBob::horizontalRange);
    t.field("verticalRange", &HeadBob::verticalRange);
    t.field("bobCurve", &HeadBob::bobCurve);
    t.field("verticalToHorizontalRatio", &HeadBob::verticalToHorizontalRatio);
    t.validate([](const HeadBob& b) {
      std::vector<std::string> problems;
      // evaluate wraps by the last key's position and takes the first segment that reaches the
      // wrapped one, so it relies on this order.
      bool rising = b.bobCurve.size() >= 2 && b.bobCurve.front().x == 0.0f;
      for (std::size_t i = 1; rising && i < b.bobCurve.size(); ++i) rising = b.bobCurve[i].x > b.bobCurve[i - 1].x;
      if (!rising) problems.push_back("bobCurve: needs at least two keys, the first at 0, positions rising");
      if (!(b.verticalToHorizontalRatio >= 0.0f)) problems.push_back("verticalToHorizontalRatio: must not be negative");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
