#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace tiptoe {

/// Closed-form sweeps of an upright capsule (the character mover's) against boxes,
/// capsules and spheres, in the other shape's own frame, with that shape centred at
/// the origin and upright. They answer what Bullet's general convex cast answers for
/// these shapes, at a fraction of its cost: the first touch along the motion, a touch
/// at the start only when the motion heads into the shape, nothing when it leaves.
struct CapsuleSweep {
  /// The moving capsule: centre at `from`, moving by `motion`, straight part of half
  /// length `half` (m), radius `radius` (m).
  Vec3 from{0.0f};
  Vec3 motion{0.0f};
  float half = 0.0f;
  float radius = 0.0f;

  struct Hit {
    float fraction = 0.0f;  ///< of the motion, 0..1
    Vec3 normal{0.0f};      ///< unit, off the other shape, towards the capsule
    Vec3 point{0.0f};       ///< on the other shape's surface
  };

  /// Closer than this at the start counts as touching (Bullet's own tolerance).
  static constexpr float kTouching = 0.001f;

  /// A box of half extents `halfExtents` whose edges are rounded by `rounding` (Bullet
  /// rounds a box's edges by its collision margin).
  std::optional<Hit> againstBox(Vec3 halfExtents, float rounding) const;
  /// An upright capsule of straight half length `otherHalf` and radius `otherRadius`
  /// (a sphere when `otherHalf` is 0).
  std::optional<Hit> againstCapsule(float otherHalf, float otherRadius) const;
};

}  // namespace tiptoe
