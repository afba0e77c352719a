/*
 * Checks what ray casts, sphere casts and sphere overlaps find, and what layer masks, trigger
 * settings and the starting point make them skip. Scenes are mostly boxes lined up along +z, so
 * the name of the object hit tells which collider was passed and which one blocked. Several casts
 * come straight after a move with no step between, so a query must bring collider poses up to date
 * before it looks.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tiptoe::test {
namespace {

// Five metres in front of the origin and at the height of most box centres, so a ray along +z
// meets them face on.
constexpr Vec3 kFrom{0, 1, -5};

TEST(Casts, LayerMaskDecidesWhichWallsBlock) {
  struct Case {
    const char* wallLayer;
    bool excludeDoorLayer;
    const char* expected;
  };
  const Case cases[] = {
      {"DoorLayer", true, "Target"},   // excluded layer: the ray passes
      {"Wall", true, "Wall"},          // any other layer blocks
      {"DoorLayer", false, "Wall"},    // all layers: the wall blocks
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    Object& wall = s.box("Wall", {0, 1, 0}, {4, 3, 0.2f});
    wall.setLayer(*s.world.layers().layerIndex(c.wallLayer));
    s.box("Target", {0, 1, 5}, {1, 1, 1});
    // Inverting the door layer's bit leaves every other layer in the mask, which is why the same
    // wall on layer Wall still blocks.
    const std::uint32_t mask = c.excludeDoorLayer ? ~s.world.layers().maskOf({"DoorLayer"}) : kAllLayers;
    auto hit = s.physics().raycast(kFrom, kForward, 30.0f, mask);
    ASSERT_TRUE(hit) << c.wallLayer;
    EXPECT_EQ(hit->object->name(), c.expected) << c.wallLayer << " excluded=" << c.excludeDoorLayer;
  }
}

TEST(Casts, TriggerVolumesCountUnlessIgnored) {
  PhysicsScene s;
  s.box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  s.box("Wall", {0, 1, 3}, {4, 3, 0.2f});
  auto seen = s.physics().raycast(kFrom, kForward, 30.0f);
  auto through = s.physics().raycast(kFrom, kForward, 30.0f, kAllLayers, TriggerHits::Ignore);
  // The zone's near face is at z = -1 and the wall's at 2.9, so the default cast must report the
  // trigger first. Both results are checked before either is dereferenced.
  ASSERT_TRUE(seen && through);
  EXPECT_EQ(seen->object->name(), "Zone");
  EXPECT_EQ(through->object->name(), "Wall");
  auto sphere = s.physics().sphereCast(kFrom, 0.3f, kForward, 30.0f, kAllLayers, TriggerHits::Ignore);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->object->name(), "Wall");
}

TEST(Casts, NearestHitReportsPointNormalAndDistance) {
  PhysicsScene s;
  // Far is created before Near, so returning the first collider added instead of the closest would
  // fail.
  s.box("Far", {0, 1, 4}, {1, 1, 1});
  s.box("Near", {0, 1, 0}, {1, 1, 1});
  // The direction has length 2 on purpose. The distance must still come out in metres, 5 - 0.5 =
  // 4.5; counted in multiples of the direction it would be 2.25.
  auto hit = s.physics().raycast(kFrom, {0, 0, 2}, 30.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(s.physics().raycast(kFrom, kForward, 4.4f)) << "the length limits the ray";
}

TEST(Casts, ColliderAroundTheOriginIsNotHit) {
  for (const char* kind : {"box", "sphere", "capsule", "mesh"}) {
    PhysicsScene s;
    Object& around = s.world.create("Around");
    around.setPosition({0, 1, 0});
    const std::string k = kind;
    if (k == "box") around.addComponent<BoxCollider>().size = Vec3(2.0f);
    if (k == "sphere") around.addComponent<SphereCollider>().radius = 1.0f;
    if (k == "capsule") around.addComponent<CapsuleCollider>();
    if (k == "mesh") around.addComponent<MeshCollider>().primitive = "box";
    if (k == "mesh") around.setLocalScale(Vec3(2.0f));
    s.box("Beyond", {0, 1, 5}, {1, 1, 1});
    auto ray = s.physics().raycast({0, 1, 0}, kForward, 30.0f);
    ASSERT_TRUE(ray) << kind;
    EXPECT_EQ(ray->object->name(), "Beyond") << kind;
    // The sphere starts wholly inside the collider, so the skip must hold for a shape with a
    // radius as well as for a ray.
    auto sphere = s.physics().sphereCast({0, 1, 0}, 0.2f, kForward, 30.0f);
    ASSERT_TRUE(sphere) << kind;
    EXPECT_EQ(sphere->object->name(), "Beyond") << kind;
    // From outside, the same collider is hit.
    auto outside = s.physics().raycast({0, 1, -5}, kForward, 30.0f);
    ASSERT_TRUE(outside) << kind;
    EXPECT_EQ(outside->object->name(), "Around") << kind;
  }
}

TEST(Casts, GroundSphereCastFromTheMoverSkipsItsOwnCapsule) {
  PhysicsScene s;
  s.box("Slope", {0, 0, 0}, {10, 1, 10}).setRotation(angleAxisDegrees(20.0f, kRight));
  CharacterMover& m = s.mover({0, 2, 0});
  const Vec3 p = m.object().position();
  // The cast starts at the centre of the mover's capsule with the same radius, so it begins inside
  // that collider. Only by leaving it out can the slope below be the nearest hit.
  auto hit = s.physics().sphereCast(p, m.radius, -kUp, 5.0f, kAllLayers, TriggerHits::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Slope");
  const Vec3 slopeUp = angleAxisDegrees(20.0f, kRight) * kUp;
  // Unit vectors with a dot product within 0.001 of 1 differ by less than about 2.6 degrees, so a
  // plain world-up normal would fail on this 20 degree slope.
  EXPECT_NEAR(glm::dot(hit->normal, slopeUp), 1.0f, 1e-3f);
}

TEST(Casts, CollidersFollowEveryMotionBeforeTheNextCast) {
  // A static collider, a kinematic body and a simulated body, each under a parent
  // that moves, then moved by code directly.
  for (const char* kind : {"collider", "kinematic", "simulated"}) {
    PhysicsScene s;
    Object& parent = s.world.create("Carrier");
    Object& child = s.box("Crate", {0, 1, 0}, {1, 1, 1}, false, &parent);
    const std::string k = kind;
    if (k != "collider") {
      auto& rb = child.addComponent<Rigidbody>();
      rb.useGravity = false;
      // Mass 0 is what makes this body kinematic; the isKinematic flag is left alone.
      rb.mass = k == "kinematic" ? 0.0f : 1.0f;
    }
    s.steps(1);
    ASSERT_TRUE(s.physics().raycast(kFrom, kForward, 30.0f)) << kind;
    parent.setPosition({3, 0, 0});
    // Only the parent moved and no step has run, so the change must reach the child's collider
    // through the hierarchy.
    EXPECT_FALSE(s.physics().raycast(kFrom, kForward, 30.0f)) << kind << ": still at the old place";
    auto hit = s.physics().raycast(kFrom + Vec3(3, 0, 0), kForward, 30.0f);
    ASSERT_TRUE(hit) << kind;
    EXPECT_EQ(hit->object, &child);
    // This is a world position. The parent is at x = 3, so a local offset of -3 would put the
    // crate at 0 and the next ray would miss it.
    child.setPosition({-3, 1, 0});
    EXPECT_TRUE(s.physics().raycast(kFrom + Vec3(-3, 0, 0), kForward, 30.0f)) << kind;
    s.steps(1);
    // The step must start from the new pose; a simulated body that kept its old one would write it
    // back over the object here.
    EXPECT_NEAR(child.position().x, -3.0f, 1e-3f) << kind << ": the simulation keeps the new place";
  }
}

TEST(Casts, OverlapSphereFindsCollidersItTouches) {
  PhysicsScene s;
  s.box("A", {0, 0, 0}, {1, 1, 1});
  s.box("B", {3, 0, 0}, {1, 1, 1});
  s.box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  // A ends at x = 0.5, 0.4 m from the centre and within the radius. B starts at 2.5, 1.6 m away.
  // Zone reaches to x = 2 and holds the whole sphere, so containment counts as touching.
  auto all = s.physics().overlapSphere({0.9f, 0, 0}, 0.5f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->object().name(), "A");
  EXPECT_EQ(all[1]->object().name(), "Zone");
  auto solid = s.physics().overlapSphere({0.9f, 0, 0}, 0.5f, kAllLayers, TriggerHits::Ignore);
  ASSERT_EQ(solid.size(), 1u);
}

}  // namespace
}  // namespace tiptoe::test
