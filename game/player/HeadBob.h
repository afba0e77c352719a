#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// Sways the camera while the player walks: a curve read at two rates, once for the
/// sideways sway and faster for the up-and-down bounce, advanced by how fast the
/// player moves against the length of a step.
class HeadBob : public Component {
 public:
  float horizontalRange = 0.1f;  ///< m of sideways sway at the curve's peak
  float verticalRange = 0.1f;    ///< m of bounce at the curve's peak
  /// Keys (cycle position, factor -1..1), cycle positions rising from 0; the last
  /// key's position is the length of one cycle. Read linearly between keys.
  std::vector<Vec2> bobCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}, {1.5f, -1.0f}, {2.0f, 0.0f}};
  float verticalToHorizontalRatio = 2.0f;  ///< bounces per sway

  /// Remembers the camera's resting local position and the step length (m).
  void Setup(const Object& camera, float stepInterval);
  /// The camera's local position for this physics step at `speed` (m/s), and moves
  /// the cycle on by one physics step.
  Vec3 DoHeadBob(float speed);

  float evaluate(float position) const;

 private:
  Vec3 origin_{0.0f};
  float interval_ = 1.0f;
  float cycleX_ = 0.0f;
  float cycleY_ = 0.0f;
};

void registerHeadBob(TypeRegistry& registry);

}  // namespace tiptoe::game
