#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/CapsuleSweep.h"

namespace tiptoe::test {
namespace {

// The closed-form sweeps stand in for Bullet's convex cast: on every case both must
// see the same thing (hit or not, where, which way the normal points). Bullet stops
// within a millimetre of the touch, so a grazing approach may end a little earlier.

struct Shape {
  enum Kind { Box, Capsule, Sphere } kind;
  Vec3 size;  // box half extents; capsule: x radius, y straight half length
};

struct Case {
  const char* what;
  Shape shape;
  Vec3 from;
  Vec3 motion;
};

constexpr float kRadius = 0.4f;
constexpr float kHalf = 0.5f;  // a 1.8 m guard

std::unique_ptr<btConvexShape> bulletShape(const Shape& s) {
  switch (s.kind) {
    case Shape::Box: return std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z));
    case Shape::Capsule: return std::make_unique<btCapsuleShape>(s.size.x, 2.0f * s.size.y);
    case Shape::Sphere: return std::make_unique<btSphereShape>(s.size.x);
  }
  return nullptr;
}

struct Result {
  bool hit = false;
  float travel = 0.0f;  // m along the motion
  Vec3 normal{0.0f};
  Vec3 point{0.0f};
};

Result bullet(const Case& c) {
  auto other = bulletShape(c.shape);
  btCollisionObject object;
  object.setCollisionShape(other.get());
  btCapsuleShape capsule(kRadius, 2.0f * kHalf);
  const btTransform a(btQuaternion::getIdentity(), btVector3(c.from.x, c.from.y, c.from.z));
  const Vec3 to = c.from + c.motion;
  const btTransform b(btQuaternion::getIdentity(), btVector3(to.x, to.y, to.z));
  btCollisionWorld::ClosestConvexResultCallback cb(a.getOrigin(), b.getOrigin());
  btCollisionWorld::objectQuerySingle(&capsule, a, b, &object, other.get(), object.getWorldTransform(), cb, 0);
  Result r;
  r.hit = cb.hasHit();
  if (!r.hit) return r;
  const btVector3 n = cb.m_hitNormalWorld.normalized();
  r.travel = cb.m_closestHitFraction * glm::length(c.motion);
  r.normal = Vec3(n.x(), n.y(), n.z());
  r.point = Vec3(cb.m_hitPointWorld.x(), cb.m_hitPointWorld.y(), cb.m_hitPointWorld.z());
  return r;
}

Result closedForm(const Case& c) {
  CapsuleSweep s{c.from, c.motion, kHalf, kRadius};
  std::optional<CapsuleSweep::Hit> h;
  if (c.shape.kind == Shape::Box) {
    btBoxShape box(btVector3(c.shape.size.x, c.shape.size.y, c.shape.size.z));  // for the margin it picks
    h = s.againstBox(c.shape.size, box.getMargin());
  } else {
    h = s.againstCapsule(c.shape.kind == Shape::Sphere ? 0.0f : c.shape.size.y, c.shape.size.x);
  }
  Result r;
  r.hit = h.has_value();
  if (!r.hit) return r;
  r.travel = h->fraction * glm::length(c.motion);
  r.normal = h->normal;
  r.point = h->point;
  return r;
}

TEST(CapsuleSweep, AgreesWithBulletsConvexCast) {
  const Shape wall{Shape::Box, {2.5f, 1.25f, 0.15f}};   // a wall piece, 0.3 m thick
  const Shape post{Shape::Box, {0.05f, 1.25f, 0.05f}};  // thin: Bullet shrinks its margin
  const Shape guard{Shape::Capsule, {0.4f, 0.5f, 0}};
  const Shape ball{Shape::Sphere, {0.3f, 0, 0}};
  const Case cases[] = {
      {"into a wall's face", wall, {0.0f, 0.9f, -1.0f}, {0.0f, 0.0f, 0.6f}},
      {"into a wall's face at a slant", wall, {1.0f, 0.9f, -1.0f}, {0.3f, 0.0f, 0.6f}},
      {"onto a wall's vertical edge", wall, {3.2f, 0.9f, -0.9f}, {-0.2f, 0.0f, 0.6f}},
      {"down onto a wall's top", wall, {0.0f, 3.0f, 0.0f}, {0.0f, -0.5f, 0.0f}},
      {"down onto a wall's top edge", wall, {0.0f, 3.0f, 0.45f}, {0.0f, -0.5f, 0.0f}},
      {"down onto a wall's top corner", wall, {2.75f, 3.0f, 0.35f}, {0.0f, -0.5f, 0.0f}},
      {"up under a box", wall, {0.0f, -2.0f, 0.0f}, {0.0f, 0.5f, 0.0f}},
      {"past a wall's end", wall, {3.0f, 0.9f, -1.0f}, {0.0f, 0.0f, 2.0f}},
      {"along a wall a little off it", wall, {0.0f, 0.9f, -0.6f}, {1.0f, 0.0f, 0.0f}},
      {"into a thin post", post, {0.0f, 0.9f, -1.0f}, {0.05f, 0.0f, 0.8f}},
      {"onto a thin post's edge", post, {0.3f, 0.9f, -0.6f}, {-0.3f, 0.0f, 0.5f}},
      {"head-on into a guard", guard, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.5f}},
      {"into a guard's side", guard, {0.5f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.5f}},
      {"onto a guard from above", guard, {0.3f, 2.2f, 0.0f}, {0.0f, -0.6f, 0.0f}},
      {"past a guard", guard, {0.9f, 0.0f, -1.0f}, {0.0f, 0.0f, 2.0f}},
      {"into a ball", ball, {0.2f, 0.5f, -1.2f}, {0.0f, -0.1f, 0.6f}},
      {"over a ball", ball, {0.0f, 1.3f, -1.2f}, {0.0f, 0.0f, 2.4f}},
      // Touching where it starts: a hit at once going in, nothing going out or along.
      {"touching a face, going in", wall, {0.0f, 0.9f, -0.5505f}, {0.0f, 0.0f, 0.05f}},
      {"touching a face, going out", wall, {0.0f, 0.9f, -0.5505f}, {0.0f, 0.0f, -0.05f}},
      {"touching a face, going along", wall, {0.0f, 0.9f, -0.5505f}, {0.05f, 0.0f, 0.0f}},
      {"touching a guard, going in", guard, {0.0f, 0.0f, -0.8005f}, {0.01f, 0.0f, 0.04f}},
      {"touching a guard, going out", guard, {0.0f, 0.0f, -0.8005f}, {0.01f, 0.0f, -0.04f}},
  };
  for (const Case& c : cases) {
    const Result want = bullet(c), got = closedForm(c);
    ASSERT_EQ(got.hit, want.hit) << c.what;
    if (!want.hit) continue;
    EXPECT_NEAR(got.travel, want.travel, 0.002f) << c.what;
    EXPECT_LT(glm::length(got.normal - want.normal), 0.02f) << c.what;
    // A side against a face touches along a line; the point may be anywhere on it.
    EXPECT_NEAR(glm::dot(got.point - want.point, want.normal), 0.0f, 0.005f) << c.what;
  }
}

TEST(CapsuleSweep, HitsAreRealTouches) {
  // Where a sweep stops, the capsule touches the shape: its axis is its radius off the
  // point, along the normal.
  const CapsuleSweep s{{1.3f, 2.4f, -0.9f}, {-0.6f, -1.0f, 0.5f}, kHalf, kRadius};
  const auto box = s.againstBox({0.5f, 1.0f, 0.5f}, 0.04f);
  ASSERT_TRUE(box);
  const Vec3 at = s.from + s.motion * box->fraction;
  const Vec3 axisPoint = at + Vec3(0.0f, std::clamp(box->point.y - at.y, -kHalf, kHalf), 0.0f);
  EXPECT_NEAR(glm::length(axisPoint - box->point), kRadius, 1e-4f);
  EXPECT_NEAR(glm::dot(axisPoint - box->point, box->normal), kRadius, 1e-4f);
  EXPECT_GT(box->fraction, 0.0f);
  EXPECT_LT(box->fraction, 1.0f);
  // And a capsule that ends short of the shape does not hit it.
  const CapsuleSweep shorter{s.from, s.motion * (box->fraction * 0.9f), kHalf, kRadius};
  EXPECT_FALSE(shorter.againstBox({0.5f, 1.0f, 0.5f}, 0.04f));
}

}  // namespace
}  // namespace tiptoe::test
