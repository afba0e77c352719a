#include "engine/physics/CapsuleSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tiptoe {

// Both sweeps are a point swept against a rounded shape: the moving capsule's centre
// against the other shape's core grown by the capsule's straight part, rounded by
// both radii. An upright capsule against a box core is a point against a taller box;
// against an upright capsule, a point against a longer capsule.

namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
/// Bullet's convex cast reports nothing for a motion this small along the normal.
constexpr float kApproach = 1.1920929e-7f;

/// First entry (fraction of `d`, >= 0) of the point o + d t into the sphere (c, r);
/// kNone when it misses. The point starts outside.
float sphereEntry(Vec3 o, Vec3 d, float dd, Vec3 c, float r) {
  const Vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (b >= 0.0f) return kNone;  // moving away, or sideways past it
  const float disc = b * b - dd * cc;
  if (disc < 0.0f) return kNone;
  return std::max(0.0f, (-b - std::sqrt(disc)) / dd);
}

/// First entry of o + d t into the capsule around segment a..b of radius r.
float capsuleEntry(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r) {
  const float dd = glm::dot(d, d);
  if (dd <= 0.0f) return kNone;
  float best = std::min(sphereEntry(o, d, dd, a, r), sphereEntry(o, d, dd, b, r));
  const Vec3 ab = b - a;
  const float abab = glm::dot(ab, ab);
  if (abab <= 0.0f) return best;
  // The straight part: the infinite cylinder, kept where the entry lies between the ends.
  const Vec3 ao = o - a;
  const float abd = glm::dot(ab, d), abao = glm::dot(ab, ao);
  const float qa = abab * dd - abd * abd;
  const float qb = abab * glm::dot(d, ao) - abao * abd;
  const float qc = abab * glm::dot(ao, ao) - abao * abao - r * r * abab;
  if (qa > 1e-12f * abab * dd) {
    const float disc = qb * qb - qa * qc;
    if (disc >= 0.0f) {
      const float t = (-qb - std::sqrt(disc)) / qa;
      const float y = abao + t * abd;
      if (t >= 0.0f && y >= 0.0f && y <= abab) best = std::min(best, t);
    }
  }
  return best;
}

/// First entry of o + d t into the box core `k` rounded by `r`; the point starts
/// outside the rounded box.
float roundedBoxEntry(Vec3 o, Vec3 d, Vec3 k, float r) {
  const Vec3 e = k + Vec3(r);
  float tEnter = -kNone, tExit = kNone;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > e[i]) return kNone;
      continue;
    }
    float t1 = (-e[i] - o[i]) / d[i], t2 = (e[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return kNone;
  }
  if (tExit < 0.0f || tEnter > 1.0f) return kNone;

  auto edge = [&](Vec3 corner, int axis) {
    Vec3 a = corner, b = corner;
    a[axis] = -k[axis];
    b[axis] = k[axis];
    return capsuleEntry(o, d, a, b, r);
  };
  if (tEnter < 0.0f) {
    // Inside the grown box's bounds yet outside the rounding: only an edge is ahead.
    float best = kNone;
    for (int axis = 0; axis < 3; ++axis) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (float su : {-1.0f, 1.0f}) {
        for (float sv : {-1.0f, 1.0f}) {
          Vec3 corner(0.0f);
          corner[u] = su * k[u];
          corner[v] = sv * k[v];
          best = std::min(best, edge(corner, axis));
        }
      }
    }
    return best;
  }
  // Where the ray enters the grown box tells what it meets: a face, an edge or a corner.
  const Vec3 p = o + d * tEnter;
  int outside = 0, inside = -1;
  Vec3 corner(0.0f);
  for (int i = 0; i < 3; ++i) {
    corner[i] = p[i] < 0.0f ? -k[i] : k[i];
    if (std::fabs(p[i]) > k[i]) {
      ++outside;
    } else {
      inside = i;
    }
  }
  if (outside <= 1) return tEnter;
  if (outside == 2) return edge(corner, inside);
  return std::min({edge(corner, 0), edge(corner, 1), edge(corner, 2)});
}

enum class Start { Clear, Into, Away };

/// Whether the capsule touches the shape where it starts and, if so, whether the
/// motion heads into it (only that counts as a hit) or away.
Start startTouch(Vec3 from, Vec3 closest, float r, Vec3 motion, Vec3 deepNormal, Vec3& normal) {
  const Vec3 off = from - closest;
  const float dist = glm::length(off);
  if (dist - r > CapsuleSweep::kTouching) return Start::Clear;
  normal = dist > 1e-6f ? off / dist : deepNormal;
  return glm::dot(motion, normal) < -kApproach ? Start::Into : Start::Away;
}

/// Where a point leaving `from` along `motion` first comes within `r` of a core whose
/// nearest point to p is closest(p) (entry(from, motion, r) finds it from outside), with
/// the normal there; `deep` is the normal for a point inside the core.
template <class Closest, class Entry>
std::optional<float> firstTouch(Vec3 from, Vec3 motion, float r, Vec3 deep, Closest closest, Entry entry,
                                Vec3& normal) {
  const Start start = startTouch(from, closest(from), r, motion, deep, normal);
  if (start == Start::Away) return std::nullopt;
  if (start == Start::Into) return 0.0f;
  const float t = entry();
  if (!(t <= 1.0f)) return std::nullopt;
  const Vec3 p = from + motion * t;
  const Vec3 off = p - closest(p);
  const float len = glm::length(off);
  normal = len > 1e-9f ? off / len : deep;
  return t;
}

}  // namespace

std::optional<CapsuleSweep::Hit> CapsuleSweep::againstBox(Vec3 halfExtents, float rounding) const {
  const Vec3 core = glm::max(halfExtents - Vec3(rounding), Vec3(0.0f));
  const Vec3 k = core + Vec3(0.0f, half, 0.0f);
  const float r = radius + rounding;
  auto closest = [&](Vec3 p) { return glm::clamp(p, -k, k); };
  // Deep inside: out along the axis with the least way to go.
  const Vec3 depth = k - glm::abs(from);
  const int axis = depth.x < depth.y ? (depth.x < depth.z ? 0 : 2) : (depth.y < depth.z ? 1 : 2);
  Vec3 deep(0.0f);
  deep[axis] = from[axis] < 0.0f ? -1.0f : 1.0f;
  Vec3 normal(0.0f);
  const auto t = firstTouch(from, motion, r, deep, closest, [&] { return roundedBoxEntry(from, motion, k, r); }, normal);
  if (!t) return std::nullopt;
  const Vec3 p = from + motion * *t;
  const Vec3 q = closest(p);
  const Vec3 onCore(q.x, std::clamp(p.y, -core.y, core.y), q.z);
  return Hit{*t, normal, onCore + normal * rounding};
}

std::optional<CapsuleSweep::Hit> CapsuleSweep::againstCapsule(float otherHalf, float otherRadius) const {
  const float h = half + otherHalf;
  const float r = radius + otherRadius;
  auto closest = [&](Vec3 p) { return Vec3(0.0f, std::clamp(p.y, -h, h), 0.0f); };
  const float ml = glm::length(motion);
  const Vec3 deep = ml > 0.0f ? -motion / ml : kUp;
  Vec3 normal(0.0f);
  const auto t = firstTouch(from, motion, r, deep, closest,
                            [&] { return capsuleEntry(from, motion, Vec3(0.0f, -h, 0.0f), Vec3(0.0f, h, 0.0f), r); },
                            normal);
  if (!t) return std::nullopt;
  const Vec3 p = from + motion * *t;
  const Vec3 onAxis(0.0f, std::clamp(p.y, -otherHalf, otherHalf), 0.0f);
  return Hit{*t, normal, onAxis + normal * otherRadius};
}

}  // namespace tiptoe
