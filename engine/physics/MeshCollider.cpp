/*
 * Supplies the triangles of a mesh collider, either generated from a primitive's name or handed in
 * by code, and derives its extents and world-space surface from them. Triangles set by code win as
 * long as there are any; otherwise the primitive's list is built on first use and kept until the
 * name changes. A few numbers folded from both sources let an edit show up as changed shape
 * parameters.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"

namespace tiptoe {

namespace {

void quad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // a b c d counter-clockwise seen from outside.
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<Vec3> MeshCollider::primitiveTriangles(const std::string& name) {
  std::vector<Vec3> t;
  if (name == "box") {
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    quad(t, p[0], p[3], p[2], p[1]);  // -z
    quad(t, p[4], p[5], p[6], p[7]);  // +z
    quad(t, p[0], p[4], p[7], p[3]);  // -x
    quad(t, p[1], p[2], p[6], p[5]);  // +x
    quad(t, p[3], p[7], p[6], p[2]);  // +y
    quad(t, p[0], p[1], p[5], p[4]);  // -y
  } else if (name == "plane") {
    const float h = 0.5f;
    quad(t, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
  } else if (name == "cylinder") {
    // Each side adds a wall quad and one triangle in each cap, so 16 sides give 64 triangles.
    constexpr int kSides = 16;
    const float r = 0.5f, h = 1.0f;
    for (int i = 0; i < kSides; ++i) {
      const float a0 = 6.2831853f * float(i) / kSides, a1 = 6.2831853f * float(i + 1) / kSides;
      const Vec3 b0(r * std::cos(a0), -h, r * std::sin(a0)), b1(r * std::cos(a1), -h, r * std::sin(a1));
      const Vec3 t0 = b0 + Vec3(0, 2 * h, 0), t1 = b1 + Vec3(0, 2 * h, 0);
      quad(t, b0, t0, t1, b1);
      t.insert(t.end(), {Vec3(0, h, 0), t1, t0});
      t.insert(t.end(), {Vec3(0, -h, 0), b0, b1});
    }
  }
  // Fix the winding against the primitive's centre (all of these are convex), so
  // every triangle faces out the way the collision and navigation code expect.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec3 n = glm::cross(t[i + 1] - t[i], t[i + 2] - t[i]);
    // A triangle's centroid points outward from a centred convex solid. The plane contains the
    // origin, so its centroids lie in its own surface and tell nothing; +Y is used instead.
    const Vec3 outward = name == "plane" ? Vec3(0, 1, 0) : (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
    if (glm::dot(n, outward) < 0.0f) std::swap(t[i + 1], t[i + 2]);
  }
  return t;
}

void MeshCollider::setTriangles(std::vector<Vec3> localTriangles) {
  custom_ = std::move(localTriangles);
  // Drops an incomplete last triangle: 8 points become 6.
  custom_.resize(custom_.size() - custom_.size() % 3);
  // Makes shapeParams() differ even when the new mesh has as many points as the old one.
  ++revision_;
}

const std::vector<Vec3>& MeshCollider::localTriangles() const {
  if (!custom_.empty()) return custom_;
  if (cachedName_ != primitive || cached_.empty()) {
    cachedName_ = primitive;
    cached_ = primitiveTriangles(primitive);
  }
  return cached_;
}

Vec4 MeshCollider::shapeParams() const {
  // The primitive's name and the custom mesh's revision, folded into numbers.
  std::uint32_t h = 2166136261u;
  // An FNV-1a hash; the remainder below 1000003 is small enough for a float to hold exactly.
  for (char ch : primitive) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  return {float(h % 1000003u), float(revision_), float(custom_.size()), 0.0f};
}

Vec3 MeshCollider::localHalfExtents() const {
  Vec3 m(0.0f);
  // Measures the farthest reach from the local origin, so the box is symmetric even when the mesh
  // is not.
  for (const Vec3& v : localTriangles()) m = glm::max(m, glm::abs(v));
  return m;
}

void MeshCollider::worldTriangles(std::vector<Vec3>& out) const {
  for (const Vec3& v : localTriangles()) out.push_back(object().transformPoint(center + v));
}

}  // namespace tiptoe
