#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tiptoe
