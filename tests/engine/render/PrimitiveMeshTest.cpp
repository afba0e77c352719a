#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/PrimitiveMesh.h"

namespace tiptoe {
namespace {

// Every triangle must face the way its vertex normals say (the renderer culls by
// winding), and for these convex shapes that way is out from the centre; every
// vertex must lie within the unit box the shape promises to fill.
TEST(PrimitiveMesh, TrianglesFaceOutwardAndFillTheirBox) {
  const struct {
    PrimitiveShape shape;
    float capsuleBody;
    Vec3 extent;  // half size the vertices must reach
  } cases[] = {
      {PrimitiveShape::Box, 0, {0.5f, 0.5f, 0.5f}},       {PrimitiveShape::Plane, 0, {0.5f, 0.0f, 0.5f}},
      {PrimitiveShape::Sphere, 0, {0.5f, 0.5f, 0.5f}},    {PrimitiveShape::Cylinder, 0, {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Capsule, 1.0f, {0.5f, 1.0f, 0.5f}}, {PrimitiveShape::Capsule, 0.0f, {0.5f, 0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    const MeshData m = buildPrimitive(c.shape, c.capsuleBody);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis], c.extent[axis], 1e-4f);
      EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-4f);
    }
    int inward = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& d = m.vertices[m.indices[i + 2]];
      const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << i / 3;
      const Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
      if (glm::dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++inward;
      if (c.shape != PrimitiveShape::Plane && glm::dot(face, centroid) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
}

// A shape drawn for the eye's sides keeps exactly the flat faces the eye is in front
// of, judged here in the world: the face's plane carried out by a placement that
// rotates, scales unevenly and shears (a child turned under a parent scaled unevenly).
TEST(PrimitiveMesh, AShapeForTheEyesSidesKeepsEveryFaceTheEyeIsInFrontOf) {
  const glm::mat3 parent = glm::mat3(glm::mat4_cast(eulerDegrees({20.0f, 35.0f, 0.0f}))) *
                           glm::mat3(glm::scale(Mat4(1.0f), Vec3(1.6f, 0.8f, 1.2f)));
  const glm::mat3 linear = parent * glm::mat3(glm::mat4_cast(eulerDegrees({10.0f, -25.0f, 40.0f})));
  const Vec3 translation{0.3f, -0.2f, 0.5f};
  const glm::mat3 normals = glm::transpose(glm::inverse(linear));
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    const float y = 1.0f - 2.0f * (float(i) + 0.5f) / 400.0f;
    const float ring = std::sqrt(1.0f - y * y), turn = 2.39996323f * float(i);
    const Vec3 eye = translation + Vec3(ring * std::cos(turn), y, ring * std::sin(turn)) * (1.2f + 0.01f * float(i % 50));
    const int sides = eyeSidesOf(linear, translation, eye);
    for (const PrimitiveShape shape : {PrimitiveShape::Box, PrimitiveShape::Cylinder}) {
      const MeshData kept = buildPrimitive(shape, 0.0f, 8, 4, sides);
      for (int axis = 0; axis < 3; ++axis) {
        if (shape == PrimitiveShape::Cylinder && axis != 1) continue;
        for (const float sign : {-1.0f, 1.0f}) {
          Vec3 n(0.0f);
          n[axis] = sign;
          const Vec3 worldNormal = normals * n;
          const Vec3 onFace = linear * (n * 0.5f) + translation;
          if (glm::dot(eye - onFace, worldNormal) <= 1e-4f) continue;
          ++checked;
          const bool present = std::any_of(kept.vertices.begin(), kept.vertices.end(),
                                           [&](const MeshVertex& v) { return glm::dot(v.normal, n) > 0.999f; });
          EXPECT_TRUE(present) << "shape " << static_cast<int>(shape) << ", face " << sign << " on axis " << axis
                               << ", eye " << eye.x << ", " << eye.y << ", " << eye.z;
        }
      }
      EXPECT_LT(kept.indices.size(), buildPrimitive(shape, 0.0f, 8, 4).indices.size()) << "some faces are dropped";
    }
  }
  EXPECT_GT(checked, 800);
}

// The coarsest sphere: a closed surface of 20 outward triangles on the sphere, lit
// as a sphere, and mapped as the finer spheres are, with no triangle reaching across
// the seam (it would smear the whole texture over itself).
TEST(PrimitiveMesh, TheIcosahedronIsAClosedSphereMappedWithoutCrossingTheSeam) {
  const MeshData m = buildIcosahedron();
  ASSERT_EQ(m.indices.size(), 60u);
  constexpr float pi = 3.14159265f;
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(v.normal, v.position * 2.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(v.uv.y, 0.5f + std::asin(std::clamp(v.position.y * 2.0f, -1.0f, 1.0f)) / pi, 1e-5f);
    if (std::abs(v.position.y) < 0.49f) {
      const float turns = std::atan2(v.position.x, v.position.z) / (2.0f * pi);
      const float off = v.uv.x - turns;
      EXPECT_NEAR(off - std::round(off), 0.0f, 1e-5f) << "u follows the longitude";
    }
  }
  // Closed: every edge, by corner position, belongs to exactly two triangles.
  std::map<std::pair<std::array<int, 3>, std::array<int, 3>>, int> edges;
  const auto key = [](Vec3 p) { return std::array<int, 3>{int(std::lround(p.x * 1e4f)), int(std::lround(p.y * 1e4f)), int(std::lround(p.z * 1e4f))}; };
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex* t[3] = {&m.vertices[m.indices[i]], &m.vertices[m.indices[i + 1]], &m.vertices[m.indices[i + 2]]};
    const Vec3 face = glm::cross(t[1]->position - t[0]->position, t[2]->position - t[0]->position);
    EXPECT_GT(glm::dot(face, t[0]->position + t[1]->position + t[2]->position), 1e-4f) << "triangle " << i / 3;
    float lo = 2.0f, hi = -2.0f;
    for (int k = 0; k < 3; ++k) {
      const auto a = key(t[k]->position), b = key(t[(k + 1) % 3]->position);
      ++edges[std::minmax(a, b)];
      lo = std::min(lo, t[k]->uv.x);
      hi = std::max(hi, t[k]->uv.x);
    }
    EXPECT_LT(hi - lo, 0.5f) << "triangle " << i / 3 << " reaches across the seam";
  }
  EXPECT_EQ(edges.size(), 30u);
  for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace tiptoe
