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
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< multiplies the object's colour (models paint their parts so)
};

/// Triangles of a shape; each triangle (a, b, c) has cross(b - a, c - a) along its
/// outward normal.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

/// Which flat faces a shape keeps, by the side of each axis an eye is on: bit i set
/// keeps the + face of axis i and drops the - face, clear the other way round. A box
/// has three such axes, a cylinder one (its caps, Y, bit 1); round surfaces are
/// always kept. A face whose plane the eye is behind can never be seen, so from a
/// known side half a box is enough.
constexpr int kEverySide = -1;

/// The sides an eye is on for a shape placed by `linear` then `translation`: the
/// eye carried into the shape's unit space, bit i set where its coordinate i is
/// positive.
int eyeSidesOf(const glm::mat3& linear, Vec3 translation, Vec3 eye);

/// The unit shapes: a box, sphere and cylinder of extent 1 centred on the origin, a
/// plane of 1 x 1 in XZ facing +Y. A capsule of diameter 1 has a straight part of
/// `capsuleBody` between its caps (total height capsuleBody + 1). Round shapes have
/// `segments` around their axis and `rings` from pole to pole (at least 3 and 2).
MeshData buildPrimitive(PrimitiveShape shape, float capsuleBody = 1.0f, int segments = 24, int rings = 12,
                        int eyeSides = kEverySide);

/// The coarsest sphere: an icosahedron of diameter 1 with a corner on each pole,
/// 20 triangles where the six-segment sphere has 36, and about as round: its nearest
/// face is 0.79 of the radius from the centre, the six-segment sphere's 0.82.
/// Texture coordinates follow the sphere's, and no triangle spans the seam at u = 0.
MeshData buildIcosahedron();

}  // namespace tiptoe
