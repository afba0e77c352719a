#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/visual/MeshRenderer.h"

namespace tiptoe {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

/// Triangles of a shape; each triangle (a, b, c) has cross(b - a, c - a) along its
/// outward normal.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// The unit shapes: a box, sphere and cylinder of extent 1 centred on the origin, a
/// plane of 1 x 1 in XZ facing +Y. A capsule of diameter 1 has a straight part of
/// `capsuleBody` between its caps (total height capsuleBody + 1). Round shapes have
/// `segments` around their axis and `rings` from pole to pole (at least 3 and 2).
MeshData buildPrimitive(PrimitiveShape shape, float capsuleBody = 1.0f, int segments = 24, int rings = 12);

}  // namespace tiptoe
