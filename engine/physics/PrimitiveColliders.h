#pragma once
#include "engine/physics/Collider.h"

namespace tiptoe {

/// A box of `size` (m, full edge lengths) around `center`.
class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};

  ColliderShape shape() const override { return ColliderShape::Box; }
  Vec4 shapeParams() const override { return {size, 0.0f}; }
  Vec3 localHalfExtents() const override { return size * 0.5f; }
  void worldTriangles(std::vector<Vec3>& out) const override;
};

/// A sphere of `radius` (m); the object's largest scale axis scales it.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderShape shape() const override { return ColliderShape::Sphere; }
  Vec4 shapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  Vec3 localHalfExtents() const override { return Vec3(radius); }
};

/// An upright capsule: `height` (m) is the full height including both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

  ColliderShape shape() const override { return ColliderShape::Capsule; }
  Vec4 shapeParams() const override { return {radius, height, 0.0f, 0.0f}; }
  Vec3 localHalfExtents() const override { return {radius, height * 0.5f, radius}; }
};

/// Corners of a box in world space, for the box's triangles and the navigation build.
void appendBoxTriangles(const Object& object, Vec3 center, Vec3 halfExtents, std::vector<Vec3>& out);

}  // namespace tiptoe
