#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tiptoe {

namespace {


void quad(MeshData& m, Vec3 origin, Vec3 u, Vec3 v, Vec3 normal) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({origin, normal, {0, 0}});
  m.vertices.push_back({origin + u, normal, {1, 0}});
  m.vertices.push_back({origin + u + v, normal, {1, 1}});
  m.vertices.push_back({origin + v, normal, {0, 1}});
  // Wound so that cross(b - a, c - a) follows the normal whichever way u and v run.
  if (glm::dot(glm::cross(u, v), normal) > 0.0f) {
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
}

bool keeps(int eyeSides, int axis, bool positive) {
  return eyeSides == kEverySide || (((eyeSides >> axis) & 1) != 0) == positive;
}

MeshData box(int eyeSides) {
  MeshData m;
  const float h = 0.5f;
  // u runs left to right and v bottom to top as seen from outside each face.
  if (keeps(eyeSides, 2, false)) quad(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  if (keeps(eyeSides, 2, true)) quad(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  if (keeps(eyeSides, 0, true)) quad(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
  if (keeps(eyeSides, 0, false)) quad(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
  if (keeps(eyeSides, 1, true)) quad(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  if (keeps(eyeSides, 1, false)) quad(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
  return m;
}

MeshData plane() {
  MeshData m;
  quad(m, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  return m;
}

// A surface of revolution about +Y from a profile of (radius, y, normal in the
// radius-y plane); consecutive profile points make a band of quads.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;  // (outward, up)
  float v;
};

void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int segs) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  const int columns = segs + 1;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segs; ++s) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segs;
      const Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
      m.vertices.push_back({dir * p.radius + Vec3(0, p.y, 0),
                            glm::normalize(dir * p.normal.x + Vec3(0, p.normal.y, 0)),
                            {static_cast<float>(s) / segs, p.v}});
    }
  }
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int s = 0; s < segs; ++s) {
      const auto a = base + static_cast<std::uint32_t>(r * columns + static_cast<std::size_t>(s));
      const auto b = a + 1;
      const auto c = a + static_cast<std::uint32_t>(columns);
      const auto d = c + 1;
      // The profile runs bottom to top; the angle grows from +Z towards +X.
      // Degenerate triangles at the poles are dropped.
      if (profile[r].radius > 0.0f) m.indices.insert(m.indices.end(), {a, b, c});
      if (profile[r + 1].radius > 0.0f) m.indices.insert(m.indices.end(), {b, d, c});
    }
  }
}

// The cap is a convex polygon, so it needs no centre vertex: a fan from its first
// corner takes two triangles fewer than one from the centre, and being flat, it
// lights and maps its texture the same.
void disc(MeshData& m, float y, bool up, int segs) {
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  for (int s = 0; s < segs; ++s) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segs;
    m.vertices.push_back({{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
  }
  for (int s = 1; s + 1 < segs; ++s) {
    const auto a = first + static_cast<std::uint32_t>(s);
    if (up) m.indices.insert(m.indices.end(), {first, a, a + 1});
    else m.indices.insert(m.indices.end(), {first, a + 1, a});
  }
}

// Half a sphere's rings between latitudes, shifted up or down by `offset`.
void sphereRings(std::vector<ProfilePoint>& out, float fromLat, float toLat, int rings, float offset, float v0, float v1) {
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float lat = fromLat + (toLat - fromLat) * t;
    const float r = 0.5f * std::cos(lat);
    out.push_back({std::abs(r) < 1e-6f ? 0.0f : r, 0.5f * std::sin(lat) + offset, {std::cos(lat), std::sin(lat)},
                   v0 + (v1 - v0) * t});
  }
}

// Appends the triangle wound so that cross(b - a, c - a) points away from the
// origin, which is outward for a shape convex about its centre.
void outwardTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

}  // namespace

MeshData buildIcosahedron() {
  constexpr float pi = std::numbers::pi_v<float>;
  const float ringLatitude = std::atan(0.5f);
  MeshData m;
  const auto corner = [&](float latitude, float turns) {
    const float longitude = 2.0f * pi * turns;
    const Vec3 dir{std::cos(latitude) * std::sin(longitude), std::sin(latitude), std::cos(latitude) * std::cos(longitude)};
    m.vertices.push_back({dir * 0.5f, dir, {turns, 0.5f + latitude / pi}});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
  };
  // Two rings of five corners, the lower turned half a step; each ring's first
  // corner comes again a whole turn on, and each pole once per triangle, so every
  // triangle takes its texture from one unbroken stretch of u.
  std::uint32_t upper[6], lower[6];
  for (int i = 0; i <= 5; ++i) {
    upper[i] = corner(ringLatitude, static_cast<float>(i) / 5.0f);
    lower[i] = corner(-ringLatitude, (static_cast<float>(i) + 0.5f) / 5.0f);
  }
  for (int i = 0; i < 5; ++i) {
    outwardTriangle(m, corner(pi / 2.0f, (static_cast<float>(i) + 0.5f) / 5.0f), upper[i], upper[i + 1]);
    outwardTriangle(m, upper[i], upper[i + 1], lower[i]);
    outwardTriangle(m, lower[i], lower[i + 1], upper[i + 1]);
    outwardTriangle(m, corner(-pi / 2.0f, (static_cast<float>(i) + 1.0f) / 5.0f), lower[i], lower[i + 1]);
  }
  return m;
}

int eyeSidesOf(const glm::mat3& linear, Vec3 translation, Vec3 eye) {
  const Vec3 local = glm::inverse(linear) * (eye - translation);
  return (local.x > 0.0f ? 1 : 0) | (local.y > 0.0f ? 2 : 0) | (local.z > 0.0f ? 4 : 0);
}

MeshData buildPrimitive(PrimitiveShape shape, float capsuleBody, int segments, int rings, int eyeSides) {
  const int segs = std::max(segments, 3);
  const int ringCount = std::max(rings / 2, 1) * 2;
  constexpr float halfPi = std::numbers::pi_v<float> / 2.0f;
  MeshData m;
  switch (shape) {
    case PrimitiveShape::Box: return box(eyeSides);
    case PrimitiveShape::Plane: return plane();
    case PrimitiveShape::Model: return m;  // a model brings its own triangles
    case PrimitiveShape::Sphere: {
      std::vector<ProfilePoint> p;
      sphereRings(p, -halfPi, halfPi, ringCount, 0.0f, 0.0f, 1.0f);
      revolve(m, p, segs);
      return m;
    }
    case PrimitiveShape::Cylinder:
      revolve(m, {{0.5f, -0.5f, {1, 0}, 0.0f}, {0.5f, 0.5f, {1, 0}, 1.0f}}, segs);
      if (keeps(eyeSides, 1, true)) disc(m, 0.5f, true, segs);
      if (keeps(eyeSides, 1, false)) disc(m, -0.5f, false, segs);
      return m;
    case PrimitiveShape::Capsule: {
      const float half = std::max(capsuleBody, 0.0f) * 0.5f;
      std::vector<ProfilePoint> p;
      sphereRings(p, -halfPi, 0.0f, ringCount / 2, -half, 0.0f, 0.25f);
      sphereRings(p, 0.0f, halfPi, ringCount / 2, half, 0.75f, 1.0f);
      // Without a straight part the two equators coincide: keep one.
      if (half <= 0.0f) p.erase(p.begin() + ringCount / 2 + 1);
      revolve(m, p, segs);
      return m;
    }
  }
  return m;
}

}  // namespace tiptoe
