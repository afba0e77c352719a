/*
 * Checks that bodies at rest go to sleep, that sleeping and resting colliders still take part in
 * what happens around them, and that they wake for it. The first test runs each case in a scene of
 * its own: settle() waits for the crate to sleep, act disturbs it, and then the test looks for
 * both waking and movement. The second follows one scene through a chain of changes, so its later
 * checks depend on the events and positions left by the earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tiptoe::test {
namespace {

/// Walks its mover along +z and shoves what it walks into, as the player does.
class PushingWalker : public Component {
 public:
  // At 0.02 s a step this is 0.04 forward and 0.04 down; the downward part presses the mover onto
  // the floor.
  void physicsStep() override { getComponent<CharacterMover>()->Move(Vec3(0, -2.0f, 2.0f) * time().physicsStep); }
  void onMoverHit(const MoverHit& hit) override {
    auto* rb = hit.other->getComponent<Rigidbody>();
    // The ground is hit too but has no Rigidbody, hence the null check.
    if (rb && !rb->simulatesAsKinematic()) rb->addForce(Vec3(0, 0, 0.5f), ForceMode::Impulse);
  }
};

/// Steps until the body sleeps; false when it is still awake after `most` steps.
bool settle(PhysicsScene& s, const Rigidbody& rb, int most = 300) {
  // Sleep is checked before each step, so a body already asleep costs none; the return checks
  // again because the last step may be the one that sends it to sleep.
  for (int i = 0; i < most && !rb.isSleeping(); ++i) s.steps(1);
  return rb.isSleeping();
}

TEST(Sleep, ARestingCrateSleepsAndWakesWhenThrownPushedOrTouched) {
  struct Case {
    const char* what;
    std::function<void(PhysicsScene&, Object& crate)> act;
    std::function<bool(const Object& crate)> moved;
  };
  const Case cases[] = {
      {"thrown", [](PhysicsScene&, Object& c) { c.getComponent<Rigidbody>()->addForce({0, 2, 3}, ForceMode::Impulse); },
       [](const Object& c) { return c.position().z > 1.0f; }},
      {"walked into by a mover that shoves it",
       [](PhysicsScene& s, Object&) { s.mover({0, 0, -2}).object().addComponent<PushingWalker>(); },
       [](const Object& c) { return c.position().z > 0.5f; }},
      {"swept by a door leaf moved by code",
       [](PhysicsScene& s, Object&) {
         Object& leaf = s.box("Leaf", {-1.0f, 0.5f, 0}, {0.1f, 1, 1});
         s.steps(1);  // the leaf joins and rests; from here on it moves
         for (int i = 1; i <= 40; ++i) {
           // The leaf's front face is at -0.95 + 0.03 * i and the crate's side at -0.25, so they
           // first meet at i = 24; at i = 40 the face has reached 0.25.
           leaf.setPosition({-1.0f + 0.03f * float(i), 0.5f, 0});
           s.steps(1);
         }
       },
       [](const Object& c) { return c.position().x > 0.05f; }},
      {"landed on by another crate",
       [](PhysicsScene& s, Object&) { s.box("Dropped", {0.3f, 1.5f, 0}, {0.5f, 0.5f, 0.5f}).addComponent<Rigidbody>(); },
       [](const Object& c) { return glm::length(c.position() - Vec3(0, 0.25f, 0)) > 0.01f; }},
      {"left without its floor", [](PhysicsScene& s, Object&) { s.world.findObject("Ground")->setActive(false); },
       [](const Object& c) { return c.position().y < -0.5f; }},
      {"picked up and dropped",
       [](PhysicsScene& s, Object& c) {
         auto* rb = c.getComponent<Rigidbody>();
         rb->mass = 0.0f;  // held: it follows the hand
         c.setPosition({0, 1.5f, 0});
         s.steps(5);
         rb->mass = 1.0f;
       },
       [](const Object& c) { return c.position().y < 0.5f; }},
  };
  for (const Case& tc : cases) {
    PhysicsScene s;
    s.ground();
    Object& crate = s.box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    auto& rb = crate.addComponent<Rigidbody>();
    ASSERT_TRUE(settle(s, rb)) << tc.what << ": a crate lying on the floor goes to sleep";
    const Vec3 rested = crate.position();
    s.steps(50);
    EXPECT_EQ(crate.position(), rested) << tc.what << ": asleep, it stays exactly where it lay";

    tc.act(s, crate);
    bool woke = false;
    for (int i = 0; i < 60; ++i) {
      // Sampled before the step, so a crate that act woke counts even if it falls asleep again
      // within the loop.
      woke = woke || !rb.isSleeping();
      s.steps(1);
    }
    EXPECT_TRUE(woke) << tc.what;
    EXPECT_TRUE(tc.moved(crate)) << tc.what << ": the crate is at " << crate.position().x << ", "
                                 << crate.position().y << ", " << crate.position().z;
  }
}

TEST(Sleep, StillWallsAndVolumesRestYetMeetWhatArrivesOrMoves) {
  PhysicsScene s;
  s.ground();
  Object& zone = s.box("Zone", {0, 1, 0}, {4, 2, 4}, true);
  s.record(zone);
  Object& crate = s.box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
  auto& rb = crate.addComponent<Rigidbody>();
  s.record(crate);
  ASSERT_TRUE(settle(s, rb));
  const auto& zoneCollider = *zone.getComponent<BoxCollider>();
  EXPECT_TRUE(s.physics().colliderResting(zoneCollider));
  EXPECT_TRUE(s.physics().colliderResting(*s.world.findObject("Ground")->getComponent<BoxCollider>()));
  s.steps(100);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Zone: enter Crate", "Crate: enter Zone"}))
      << "a sleeping crate in a resting volume stays inside";

  // A wall switched on inside the resting volume is met at its first step.
  Object& wall = s.box("Wall", {1, 1, 0}, {0.2f, 2, 2});
  // Switched off before a step has run, so the first step that can see the wall is the one after
  // it is switched on.
  wall.setActive(false);
  s.steps(2);
  wall.setActive(true);
  s.steps(1);
  EXPECT_TRUE(s.happened("Zone: enter Wall"));

  // The volume moved: it wakes for the step that sees it, and rests again after.
  zone.setPosition({0, 1, 10});
  // Takes in the new position without running a step; after a step the zone would already be
  // resting again.
  s.physics().sync();
  EXPECT_FALSE(s.physics().colliderResting(zoneCollider));
  s.steps(1);
  EXPECT_TRUE(s.happened("Zone: exit Crate"));
  EXPECT_TRUE(s.happened("Zone: exit Wall"));
  EXPECT_TRUE(s.physics().colliderResting(zoneCollider));

  // Still, it meets the crate thrown into it.
  rb.addForce({0, 4, 11}, ForceMode::Impulse);
  s.steps(60);
  // The count covers the whole test: the first enter came while the crate settled, the second
  // comes from this throw towards the zone's new place at z 8 to 12.
  EXPECT_EQ(s.count("Zone: enter Crate"), 2);
}

}  // namespace
}  // namespace tiptoe::test
