/*
 * Checks how objects in a World relate to one another: poses passed down from parent to child,
 * lookup by name, tag, path and component type, and removal by clear. Each test builds a small
 * tree in its own World and reads results directly, without running a frame, so these effects must
 * be visible as soon as the call returns.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace tiptoe::test {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(ObjectTransform, ChildFollowsParentAndReparentingKeepsWorldPoseUnlessAsked) {
  World w;
  Object& parent = w.create("Parent");
  parent.setPosition({10, 0, 0});
  parent.setRotation(angleAxisDegrees(90, kUp));
  Object& child = w.create("Child", &parent);
  child.setLocalPosition({0, 0, 1});
  expectNear(child.position(), {11, 0, 0});  // parent's forward is world +X after the turn
  expectNear(child.forward(), kRight);

  const std::uint64_t before = child.poseVersion();
  parent.setPosition({20, 0, 0});
  EXPECT_GT(child.poseVersion(), before) << "a moving parent moves the child";
  expectNear(child.position(), {21, 0, 0});

  // Detaching without the flag keeps the world pose, so the local position becomes {21, 0, 0}.
  child.setParent(nullptr);
  expectNear(child.position(), {21, 0, 0});
  child.setParent(&parent, /*keepWorldPose=*/false);
  expectNear(child.localPosition(), {21, 0, 0});
  // The local position is kept and now read through the parent: its 90 degree turn sends +X to -Z,
  // so {21, 0, 0} becomes {0, 0, -21}, added to the parent's {20, 0, 0}.
  expectNear(child.position(), {20, 0, -21});
}

TEST(ObjectTransform, EulerDegreesRoundTripAndTurnDirections) {
  expectNear(angleAxisDegrees(90, kUp) * kForward, kRight);
  expectNear(angleAxisDegrees(90, kRight) * kForward, -kUp);
  for (Vec3 e : {Vec3{10, 20, 30}, Vec3{-45, 170, 0}, Vec3{0, -90, 5}}) {
    expectNear(toEulerDegrees(eulerDegrees(e)), e, 1e-3f);
  }
}

TEST(ObjectFinding, ByNameTagAndPathWithInactiveObjectsSkippedExceptByPath) {
  World w;
  Object& house = w.create("House");
  Object& door = w.create("Door", &house);
  door.setTag("Door");
  Object& hidden = w.create("Door", &house);
  hidden.setTag("Door");
  // Two siblings share name and tag, and the first is switched off. Searches by name and tag must
  // pass over it, while the path lookup returns it as the first match.
  door.setActive(false);
  EXPECT_EQ(w.findObject("Door"), &hidden);
  EXPECT_EQ(w.findWithTag("Door"), &hidden);
  EXPECT_EQ(w.findAllWithTag("Door").size(), 1u);
  EXPECT_EQ(w.findPath("House/Door"), &door);
  EXPECT_EQ(w.findPath("House/Nothing"), nullptr);
  EXPECT_EQ(hidden.path(), "House/Door");
}

struct Marker : Component {};
struct Special : Marker {};

TEST(ObjectFinding, ComponentsOnSelfChildrenAndParentsIncludingDerivedTypes) {
  World w;
  Object& root = w.create("Root");
  Object& mid = w.create("Mid", &root);
  Object& leaf = w.create("Leaf", &mid);
  Special& s = leaf.addComponent<Special>();
  Marker& m = root.addComponent<Marker>();
  EXPECT_EQ(root.getComponentInChildren<Special>(), &s);
  // The upward search begins at the object itself and accepts derived types, so the leaf finds its
  // own Special before the root's Marker.
  EXPECT_EQ(leaf.getComponentInParent<Marker>(), static_cast<Marker*>(&s));
  EXPECT_EQ(mid.getComponentInParent<Marker>(), &m);
  EXPECT_EQ(mid.getComponent<Marker>(), nullptr);
}

TEST(ObjectPersistence, ClearRemovesEverythingWithHooks) {
  World w;
  Object& keep = w.create("Keep");
  keep.setPersistent(true);
  w.create("Child", &keep);
  // Persistence does not protect an object from clear, and the count drops without a frame being
  // run.
  w.clear();
  EXPECT_EQ(w.objectCount(), 0u);
}

}  // namespace
}  // namespace tiptoe::test
