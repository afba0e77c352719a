#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

/// A solid or trigger volume on an object, placed by the object's world pose and
/// scaled by its lossy scale. A collider joins the physics world when it is enabled
/// and leaves it when disabled or destroyed; a trigger volume leaving delivers its
/// exits at that moment.
class Collider : public Component {
 public:
  /// Reports enter and exit instead of blocking.
  bool isTrigger = false;
  /// Offset of the shape from the object's origin, in the object's local space (m).
  Vec3 center{0.0f};
  /// Static geometry the navigation mesh is built from: floors and stairs become
  /// walkable, steep faces (walls) bound it. Doors leave this off so they do not cut it.
  bool walkable = false;

  virtual ColliderShape shape() const = 0;
  /// The shape's own size parameters; compared every step to notice edits.
  virtual Vec4 shapeParams() const = 0;
  /// The surface as world-space triangles (three points each), wound so that
  /// cross(b - a, c - a) points out of the volume. Round shapes give their box.
  virtual void worldTriangles(std::vector<Vec3>& out) const;
  /// Local half extents of a box around the shape, before scale.
  virtual Vec3 localHalfExtents() const = 0;

  /// The Rigidbody on the same object, if any.
  Rigidbody* attachedRigidbody() const;
  /// World position of the shape's centre.
  Vec3 worldCenter() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  PhysicsWorld* physics() const;
};

/// Adds the fields every collider shares to a type's reflection.
template <class Builder>
void reflectColliderFields(Builder& t) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("center", &Collider::center);
  t.field("walkable", &Collider::walkable);
}

}  // namespace tiptoe
