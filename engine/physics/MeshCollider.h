#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace tiptoe {

/// A triangle mesh collider, made from a named primitive or from triangles handed
/// in by code (a model loader). Static or kinematic as a concave mesh; on a simulated
/// Rigidbody its convex hull is used.
///
/// Primitives, in local space around `center`: "box" (1 m cube), "plane" (1 x 1 m,
/// facing +Y), "cylinder" (radius 0.5, height 2, 16 sides).
class MeshCollider : public Collider {
 public:
  std::string primitive = "box";

  ColliderShape shape() const override { return ColliderShape::Mesh; }
  Vec4 shapeParams() const override;
  Vec3 localHalfExtents() const override;
  void worldTriangles(std::vector<Vec3>& out) const override;

  /// Replaces the primitive with these local triangles (three points each).
  void setTriangles(std::vector<Vec3> localTriangles);
  /// The local triangles in use: the ones set by code, else the primitive's. Empty
  /// for an unknown primitive name.
  const std::vector<Vec3>& localTriangles() const;

  /// The triangles of a named primitive, or empty for an unknown name.
  static std::vector<Vec3> primitiveTriangles(const std::string& name);

 private:
  std::vector<Vec3> custom_;
  mutable std::string cachedName_;
  mutable std::vector<Vec3> cached_;
  unsigned revision_ = 0;
};

}  // namespace tiptoe
