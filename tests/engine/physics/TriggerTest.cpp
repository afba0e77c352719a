/*
 * Checks which enter and exit hooks trigger volumes and their visitors get, how many and in what
 * order. Each test places a volume, brings something into it by walking, falling, carrying or
 * simply starting inside, runs steps and then reads the scene's event list. An object reports only
 * if it was given a Recorder, so some lists hold both sides of a meeting and others just one.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tiptoe::test {
namespace {

/// Walks its object's mover at a constant velocity, glued to the ground.
class Walker : public Component {
 public:
  Vec3 velocity{0.0f};
  std::vector<std::string>* events = nullptr;
  void start() override {
    if (events) events->push_back(object().name() + ": start");
  }
  void physicsStep() override {
    getComponent<CharacterMover>()->Move((velocity + Vec3(0, -2.0f, 0)) * time().physicsStep);
  }
};

TEST(Triggers, WalkingMoverEntersAndLeavesOnceEach) {
  PhysicsScene s;
  s.ground();
  Object& zone = s.box("Zone", {0, 1, 3}, {2, 2, 1}, true);
  s.record(zone);
  CharacterMover& m = s.mover({0, 0, 0});
  s.record(m.object());
  m.object().addComponent<Walker>().velocity = {0, 0, 2};
  s.steps(60);  // 2.4 m: inside
  // The zone begins at z 2.5. The mover's centre is only at 2.4, but its radius of 0.4 puts its
  // front at 2.8.
  EXPECT_EQ(s.count("Zone: enter Player"), 1);
  EXPECT_EQ(s.count("Player: enter Zone"), 1);
  EXPECT_EQ(s.count("Zone: exit Player"), 0);
  s.steps(90);  // 6 m: well past
  EXPECT_EQ(s.count("Zone: enter Player"), 1) << "no enter twice";
  // At z 6 the mover's back is at 5.6, past the zone's end at 3.5.
  EXPECT_EQ(s.count("Zone: exit Player"), 1);
  EXPECT_EQ(s.count("Player: exit Zone"), 1);
}

TEST(Triggers, FallingBodyPassesThroughAVolume) {
  PhysicsScene s;
  s.ground();
  Object& zone = s.box("Zone", {0, 3, 0}, {2, 1, 2}, true);
  s.record(zone);
  Object& crate = s.box("Crate", {0, 6, 0}, {0.5f, 0.5f, 0.5f});
  crate.addComponent<Rigidbody>();
  s.record(crate);
  s.steps(150);
  EXPECT_EQ(s.events, (std::vector<std::string>{"Zone: enter Crate", "Crate: enter Zone", "Zone: exit Crate",
                                                "Crate: exit Zone"}));
  EXPECT_NEAR(crate.position().y, 0.25f, 0.03f) << "it lands on the ground";
}

TEST(Triggers, DestroyedOrDeactivatedObjectsLeaveTheVolume) {
  for (bool destroy : {true, false}) {
    PhysicsScene s;
    Object& zone = s.box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    s.record(zone);
    Object& crate = s.box("Crate", {0, 0, 0}, {1, 1, 1});
    auto& rb = crate.addComponent<Rigidbody>();
    // With no ground in this scene, gravity would carry the crate out of the volume.
    rb.useGravity = false;
    s.steps(2);
    ASSERT_EQ(s.events, std::vector<std::string>{"Zone: enter Crate"});
    if (destroy) {
      s.world.destroy(crate);
      // A destroyed crate has its exit checked after a step; one switched off, below, must show it
      // with no step at all.
      s.steps(1);
    } else {
      crate.setActive(false);
    }
    EXPECT_EQ(s.events, (std::vector<std::string>{"Zone: enter Crate", "Zone: exit Crate"})) << destroy;
    s.steps(3);
    EXPECT_EQ(s.count("Zone: exit Crate"), 1) << "only one exit";
    if (!destroy) {
      crate.setActive(true);
      s.steps(1);
      EXPECT_EQ(s.count("Zone: enter Crate"), 2) << "switched on again inside: a new enter";
    }
  }
}

TEST(Triggers, MoverStartingInsideGetsItsEnterAfterItsStart) {
  PhysicsScene s;
  s.ground();
  Object& zone = s.box("Floor2Zone", {0, 1, 0}, {6, 2, 6}, true);
  s.record(zone);
  CharacterMover& m = s.mover({0, 0, 0});
  m.object().addComponent<Walker>().events = &s.events;
  s.record(m.object());
  s.steps(1);
  // The walker's downward push hits the ground, which has no bearing on the order checked here.
  std::erase(s.events, "Player: hit Ground");
  EXPECT_EQ(s.events, (std::vector<std::string>{"Player: start", "Floor2Zone: enter Player",
                                                "Player: enter Floor2Zone"}));
}

TEST(Triggers, VolumeCarriedIntoAStillTriggerReachesBoth) {
  // A guard's volume (a trigger on a child, carried by code) into a trap lying still.
  PhysicsScene s;
  Object& trap = s.box("Trap", {5, 0.2f, 0}, {0.6f, 0.4f, 0.6f}, true);
  s.record(trap);
  Object& guard = s.world.create("Guard");
  Object& sense = s.box("Sense", {0, 1, 0}, {1, 2, 1}, true, &guard);
  s.record(sense);
  for (int i = 0; i < 50; ++i) {
    // Sense reaches 0.5 ahead of the guard, so it touches the trap's near side, x 4.7, at about
    // step 42. The last step leaves both centred on x 5, still overlapping, so no exit is due.
    guard.setPosition({0.1f * float(i + 1), 0, 0});
    s.steps(1);
  }
  EXPECT_EQ(s.count("Trap: enter Sense"), 1);
  EXPECT_EQ(s.count("Sense: enter Trap"), 1);
  EXPECT_EQ(s.count("Trap: exit Sense"), 0);
}

TEST(Triggers, CollisionTableAppliesToTriggersToo) {
  // The pair is given by layer names, which the fixture sets before it installs the module.
  PhysicsScene s(Json::parse(R"({"physics": {"ignoreLayerPairs": [["PlayerLayer", "Pick"]]}})"));
  Object& zone = s.box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  zone.setLayer(*s.world.layers().layerIndex("Pick"));
  s.record(zone);
  Object& a = s.box("Ignored", {0, 0, 0}, {1, 1, 1}, true);
  a.setLayer(*s.world.layers().layerIndex("PlayerLayer"));
  // Overlaps the zone as the other box does, so only the layer can account for a different result.
  s.box("Seen", {1, 0, 0}, {1, 1, 1}, true);
  s.steps(1);
  EXPECT_TRUE(s.happened("Zone: enter Seen"));
  EXPECT_FALSE(s.happened("Zone: enter Ignored"));
}

}  // namespace
}  // namespace tiptoe::test
