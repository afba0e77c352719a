#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"

namespace tiptoe {

/// Which sides a move touched something on.
enum CollisionFlags : std::uint32_t {
  kCollidedNone = 0,
  kCollidedSides = 1u << 0,
  kCollidedAbove = 1u << 1,
  kCollidedBelow = 1u << 2,
};

/// A walking capsule moved by collide-and-slide on convex sweeps: it steps up ledges
/// up to `stepOffset`, walks slopes up to `slopeLimit`, slides along walls and keeps
/// `skinWidth` between itself and everything it touches. It is a collider too: other
/// casts hit it and trigger volumes see it. Simulated bodies do not move it; the
/// layer table says which layers stop it.
///
/// Meant to be moved once per physics step: `velocity` is the last move's
/// displacement over the physics step.
class CharacterMover : public Collider {
 public:
  float radius = 0.5f;       ///< m
  float height = 2.0f;       ///< m, both caps included
  float stepOffset = 0.3f;   ///< m, the highest ledge walked onto
  float slopeLimit = 45.0f;  ///< degrees, the steepest slope walked up
  float skinWidth = 0.01f;   ///< m, gap kept to what it touches
  /// Bit mask of layers it walks through although the layer table lets them collide;
  /// movers on its own layer still stop at it (one-way: a player passing through guards
  /// who bump into the player).
  int passLayers = 0;

  /// Moves by `delta` (m) and returns the collision flags of this move. Every
  /// collider touched gets one onMoverHit delivery to this object's components,
  /// with the first contact point.
  std::uint32_t Move(Vec3 delta);

  bool isGrounded() const { return (lastFlags_ & kCollidedBelow) != 0; }
  std::uint32_t collisionFlags() const { return lastFlags_; }
  /// m/s, the last move's displacement over the physics step.
  Vec3 velocity() const { return velocity_; }

  ColliderShape shape() const override { return ColliderShape::Capsule; }
  Vec4 shapeParams() const override { return {radius, height, 0.0f, 0.0f}; }
  Vec3 localHalfExtents() const override { return {radius, height * 0.5f, radius}; }

 private:
  std::uint32_t lastFlags_ = kCollidedNone;
  Vec3 velocity_{0.0f};
};

}  // namespace tiptoe
