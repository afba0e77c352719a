/*
 * Feeds zero, negative, non-finite and huge values into colliders, poses, casts, moves, forces and
 * settings, and checks both the message and what the world does afterwards. The first two tests
 * run a live scene and pair log checks with ray casts or positions, so a value that is reported
 * but still used would fail. The settings test parses JSON directly, and the last test calls the
 * registered validators with no simulation at all.
 */
#include <gtest/gtest.h>

#include <limits>
#include <typeindex>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tiptoe::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PhysicsBadInput, BadSizesAndPosesAreLoggedAndLeftOut) {
  PhysicsScene s;
  // Flat and NaNSize sit at the origin, on the path of the later ray from z = -5. If either joined
  // the world it could be hit before Fine, whose near face is at z = 4.5.
  s.box("Flat", {0, 0, 0}, {1, 0, 1});
  s.box("NaNSize", {0, 0, 0}, {kNaN, 1, 1});
  Object& lost = s.box("Lost", {kInf, 0, 0}, {1, 1, 1});
  Object& ball = s.world.create("Ball");
  ball.addComponent<SphereCollider>().radius = -1.0f;
  s.box("Fine", {0, 0, 5}, {1, 1, 1});
  s.physics().sync();
  EXPECT_TRUE(s.log.contains("BoxCollider on \"Flat\" has a zero or negative size"));
  EXPECT_TRUE(s.log.contains("BoxCollider on \"NaNSize\" has a non-finite size"));
  EXPECT_TRUE(s.log.contains("\"Lost\" has a non-finite position or rotation"));
  EXPECT_TRUE(s.log.contains("SphereCollider on \"Ball\" has a zero or negative size"));
  s.steps(3);
  auto hit = s.physics().raycast({0, 0, -5}, kForward, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Fine");
  // Given a real place, the lost box joins.
  lost.setPosition({0, 0, 2});
  // No step runs between the move and this cast, so the cast itself must take in the new pose.
  // Lost now has its near face at z = 1.5, ahead of Fine.
  hit = s.physics().raycast({0, 0, -5}, kForward, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Lost");
  // A collider moved to a non-finite place stays where it was, with one log line.
  lost.setPosition({kNaN, 0, 0});
  s.steps(2);
  EXPECT_EQ(s.physics().raycast({0, 0, -5}, kForward, 20.0f)->object->name(), "Lost");
  // Two steps and a cast have passed since the bad move, so a message repeated on each update
  // would make the count exceed 1.
  EXPECT_EQ(s.log.count("physics: \"Lost\" has a non-finite position or rotation; its BoxCollider stays where it was"),
            1);
}

TEST(PhysicsBadInput, BadCastsMovesAndForcesAreLoggedAndDoNothing) {
  PhysicsScene s;
  s.ground();
  CharacterMover& m = s.mover({0, 0, 0});
  Object& crate = s.box("Crate", {3, 1, 0}, {1, 1, 1});
  auto& rb = crate.addComponent<Rigidbody>();
  EXPECT_FALSE(s.physics().raycast({kNaN, 0, 0}, kForward, 10.0f));
  EXPECT_FALSE(s.physics().raycast({0, 5, 0}, {0, 0, 0}, 10.0f));
  EXPECT_FALSE(s.physics().sphereCast({0, 5, 0}, kNaN, -kUp, 10.0f));
  EXPECT_TRUE(s.physics().raycast({0, 5, 0}, -kUp, kInf)) << "an endless ray is a long one";
  // The comparison below also catches a NaN that leaks into the position, because NaN is unequal
  // to everything.
  const Vec3 before = m.object().position();
  m.Move({kNaN, 0, 0});
  EXPECT_EQ(m.object().position(), before);
  rb.addForce({kInf, 0, 0}, ForceMode::Impulse);
  s.steps(2);
  EXPECT_TRUE(isFinite(crate.position()));
  EXPECT_TRUE(s.log.contains("ray cast with a non-finite origin"));
  EXPECT_TRUE(s.log.contains("ray cast with a zero direction"));
  EXPECT_TRUE(s.log.contains("sphere cast with a negative or non-finite radius"));
  EXPECT_TRUE(s.log.contains("CharacterMover on \"Player\" was asked to move by a non-finite amount"));
  EXPECT_TRUE(s.log.contains("non-finite force for the Rigidbody on \"Crate\""));
}

TEST(PhysicsBadInput, BadSettingsAreNamedAndDefaultsStay) {
  LayerNames layers;
  layers.setLayer(8, "PlayerLayer");
  Log log;
  LogCapture lines(log);
  const auto s = PhysicsSettings::fromJson(
      Json::parse(R"({"gravity": [0, "down", 0], "ignoreLayerPairs": [["PlayerLayer", "Nope"], "x"]})"), layers, log);
  // One bad element rejects the whole vector; the valid zeros are not merged with it.
  EXPECT_EQ(s.gravity, Vec3(0, -9.81f, 0));
  EXPECT_TRUE(lines.contains("physics.gravity must be three finite numbers"));
  EXPECT_TRUE(lines.contains("physics.ignoreLayerPairs[0]: unknown layer \"Nope\""));
  EXPECT_TRUE(lines.contains("physics.ignoreLayerPairs[1] must be two layer names"));
  EXPECT_TRUE(s.layersCollide(8, 8));
}

// Sizes a house never has are refused where a scene sets them, before Bullet sees them.
TEST(PhysicsBadInput, TheSceneCheckRefusesSizesFarBeyondAHouse) {
  TypeRegistry types;
  registerPhysicsTypes(types);
  World world(&types);
  Object& o = world.create("Thing");
  // Through a reference, typeid gives the dynamic type of a polymorphic object, so one lambda
  // finds the validator of each concrete component.
  auto problems = [&](const Component& c) { return types.find(std::type_index(typeid(c)))->validate(c); };
  auto& box = o.addComponent<BoxCollider>();
  auto& sphere = o.addComponent<SphereCollider>();
  auto& mover = o.addComponent<CharacterMover>();
  EXPECT_TRUE(problems(box).empty());
  EXPECT_TRUE(problems(mover).empty());
  box.size = {1e30f, 1.0f, 1.0f};
  sphere.center = {0.0f, -2e4f, 0.0f};
  mover.radius = 1e30f;
  const auto boxProblems = problems(box);
  // Only size.x is out of range, so exactly one problem is expected; y and z at 1 m must add none.
  ASSERT_EQ(boxProblems.size(), 1u);
  EXPECT_EQ(boxProblems[0], "size: 1e+30 is outside 0 to 1000 m");
  ASSERT_FALSE(problems(sphere).empty());
  EXPECT_EQ(problems(sphere)[0], "center: -20000 is beyond 10000 m of the object");
  ASSERT_FALSE(problems(mover).empty());
  EXPECT_EQ(problems(mover)[0], "radius: 1e+30 is outside 0 to 1000 m");
}

}  // namespace
}  // namespace tiptoe::test
