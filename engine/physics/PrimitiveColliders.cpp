#include "engine/physics/PrimitiveColliders.h"

#include "engine/core/Object.h"

namespace tiptoe {

void appendBoxTriangles(const Object& object, Vec3 center, Vec3 half, std::vector<Vec3>& out) {
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corner[i] = object.transformPoint(center + sign * half);
  }
  const Vec3 mid = object.transformPoint(center);
  // Faces as corner quads; the winding is fixed below so the result does not depend
  // on the handedness of a mirrored scale.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    for (int t = 0; t < 2; ++t) {
      Vec3 a = corner[f[0]], b = corner[f[1 + t]], c = corner[f[2 + t]];
      if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - mid) < 0.0f) std::swap(b, c);
      out.insert(out.end(), {a, b, c});
    }
  }
}

void BoxCollider::worldTriangles(std::vector<Vec3>& out) const {
  appendBoxTriangles(object(), center, size * 0.5f, out);
}

}  // namespace tiptoe
