/*
 * Checks how rigid bodies turn forces, drag, gravity, mass and layer settings into motion. Most
 * tests build a fresh scene, step it at 0.02 s and compare the result with a value worked out by
 * hand, so 50 steps stand for one second. Velocities are often read straight after a push, before
 * the next step, while positions are read only after stepping.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tiptoe::test {
namespace {

// Gravity and angular drag are off so that the test's own pushes decide the motion. The world
// creates the object, so the returned reference must not outlive the scene.
Rigidbody& floatingBody(PhysicsScene& s, float mass) {
  Object& o = s.world.create("Ball");
  o.addComponent<SphereCollider>().radius = 0.5f;
  auto& rb = o.addComponent<Rigidbody>();
  rb.mass = mass;
  rb.useGravity = false;
  rb.angularDrag = 0.0f;
  return rb;
}

TEST(Bodies, ForcesAndImpulsesGiveTheExpectedVelocity) {
  struct Case {
    ForceMode mode;
    float mass;
    Vec3 push;
    Vec3 velocity;
  };
  // The masses for VelocityChange and Acceleration are not 1 on purpose: dividing by them would
  // show, as 3 / 5 = 0.6 instead of 3.
  const Case cases[] = {
      {ForceMode::Impulse, 2.0f, {4, 0, 0}, {2, 0, 0}},
      {ForceMode::VelocityChange, 5.0f, {0, 3, 0}, {0, 3, 0}},
      {ForceMode::Force, 2.0f, {100, 0, 0}, {1, 0, 0}},        // 100 N x 0.02 s / 2 kg
      {ForceMode::Acceleration, 7.0f, {0, 0, 50}, {0, 0, 1}},  // 50 m/s^2 x 0.02 s
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    Rigidbody& rb = floatingBody(s, c.mass);
    s.steps(1);
    rb.addForce(c.push, c.mode);
    // Read before another step, so a continuous force must already count here with one full step's
    // worth of velocity.
    const Vec3 v = rb.velocity();
    EXPECT_NEAR(glm::distance(v, c.velocity), 0.0f, 1e-4f) << int(c.mode);
    s.steps(10);
    // Ten steps are 0.2 s, so the 2 m/s impulse case should have moved 0.4 m. A force that kept
    // acting after its one step would overshoot.
    EXPECT_NEAR(glm::distance(rb.object().position(), c.velocity * 0.2f), 0.0f, 1e-3f) << int(c.mode);
  }
}

TEST(Bodies, ImpulseAtAPointAlsoSpins) {
  PhysicsScene s;
  Rigidbody& rb = floatingBody(s, 1.0f);
  s.steps(1);
  rb.addForceAtPosition({0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
  EXPECT_NEAR(glm::distance(rb.velocity(), Vec3(0, 0, 1)), 0.0f, 1e-4f);
  // r x J = (0, .5, 0) x (0, 0, 1) = (.5, 0, 0); a solid ball's inertia is 2/5 m r^2 = 0.1.
  EXPECT_NEAR(glm::distance(rb.angularVelocity(), Vec3(5, 0, 0)), 0.0f, 1e-3f);
}

TEST(Bodies, DragSlowsByItsFactorEachStep) {
  PhysicsScene s;
  Rigidbody& rb = floatingBody(s, 1.0f);
  rb.drag = 10.0f;
  s.steps(1);
  rb.setVelocity({6, 0, 0});
  s.steps(1);
  // The divisor is 1.2, giving 5 m/s. Multiplying by 1 - 0.2 instead would give 4.8 and fail.
  EXPECT_NEAR(rb.velocity().x, 6.0f / (1.0f + 10.0f * 0.02f), 1e-3f);
}

TEST(Bodies, GravityAndTheKinematicSwitch) {
  PhysicsScene s;
  Object& a = s.box("Falls", {0, 10, 0}, {1, 1, 1});
  a.addComponent<Rigidbody>();
  Object& b = s.box("Hangs", {3, 10, 0}, {1, 1, 1});
  b.addComponent<Rigidbody>().isKinematic = true;
  Object& c = s.box("Floats", {6, 10, 0}, {1, 1, 1});
  c.addComponent<Rigidbody>().useGravity = false;
  s.steps(50);
  // Exact free fall for 1 s is 4.905 m. Updating velocity before position in 0.02 s steps gives
  // about 5.003 m, which the tolerance allows for.
  EXPECT_NEAR(a.position().y, 10.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_FLOAT_EQ(b.position().y, 10.0f);
  EXPECT_FLOAT_EQ(c.position().y, 10.0f);
  b.getComponent<Rigidbody>()->isKinematic = false;
  s.steps(25);
  EXPECT_LT(b.position().y, 9.0f) << "released, it falls";
}

TEST(Bodies, HeldItemWithMassZeroFollowsTheHoldPointThenFliesWhenThrown) {
  PhysicsScene s;
  s.ground();
  Object& hand = s.world.create("Hand");
  hand.setPosition({0, 1.5f, 0});
  Object& item = s.box("Bottle", {0, 1, 1}, {0.2f, 0.3f, 0.2f});
  auto& rb = item.addComponent<Rigidbody>();
  s.steps(5);
  // Picking up: no gravity, mass 0, carried as a child of the hand.
  rb.mass = 0.0f;
  rb.useGravity = false;
  rb.drag = rb.angularDrag = 10.0f;
  item.setParent(&hand);
  item.setLocalPosition({0, 0, 0.5f});
  for (int i = 0; i < 50; ++i) {
    // The hand moves before the step, so the item must follow its parent through the step rather
    // than be put back where its body was.
    hand.setPosition({0.05f * float(i), 1.5f, 0});
    s.steps(1);
    ASSERT_NEAR(glm::distance(item.position(), hand.position() + Vec3(0, 0, 0.5f)), 0.0f, 1e-4f) << i;
  }
  // Throwing: back to mass 1, gravity on, detached, pushed.
  rb.mass = 1.0f;
  rb.useGravity = true;
  rb.drag = 0.05f;
  rb.angularDrag = 0.0f;
  item.setParent(nullptr);
  // Mass is restored first because the impulse is divided by it. The expected x velocity is 0, so
  // the carrying speed of 0.05 m per 0.02 s, or 2.5 m/s, must not be added to the throw.
  rb.addForce({0, 5, 10}, ForceMode::Impulse);
  EXPECT_NEAR(glm::distance(rb.velocity(), Vec3(0, 5, 10)), 0.0f, 1e-3f);
  const Vec3 thrownAt = item.position();
  s.steps(10);
  EXPECT_GT(item.position().z, thrownAt.z + 1.5f);
}

TEST(Bodies, CollisionTableLetsABodyFallThroughAnIgnoredLayer) {
  PhysicsScene s(Json::parse(R"({"physics": {"ignoreLayerPairs": [["PlayerLayer", "Pick"]]}})"));
  Object& floor = s.box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  floor.setLayer(*s.world.layers().layerIndex("PlayerLayer"));
  Object& picked = s.box("Picked", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
  picked.setLayer(*s.world.layers().layerIndex("Pick"));
  picked.addComponent<Rigidbody>();
  Object& other = s.box("Other", {3, 2, 0}, {0.5f, 0.5f, 0.5f});
  other.addComponent<Rigidbody>();
  s.steps(60);
  // In 1.2 s the picked box can fall about 7 m from y = 2, well past the floor. The other box is
  // the control: it rests with its centre half its height above the floor's top at y = 0.
  EXPECT_LT(picked.position().y, -1.0f);
  EXPECT_NEAR(other.position().y, 0.25f, 0.03f);
}

TEST(Bodies, GravityComesFromTheProjectSettings) {
  PhysicsScene s(Json::parse(R"({"physics": {"gravity": [0, -2, 0]}})"));
  EXPECT_EQ(s.physics().gravity(), Vec3(0, -2, 0));
  Object& a = s.box("Falls", {0, 10, 0}, {1, 1, 1});
  a.addComponent<Rigidbody>();
  s.steps(50);
  EXPECT_NEAR(a.position().y, 10.0f - 0.5f * 2.0f, 0.05f);
}

}  // namespace
}  // namespace tiptoe::test
