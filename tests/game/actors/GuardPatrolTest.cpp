/*
 * Drives a guard through patrols, stuns, floor changes and scene checks in a headless level,
 * asserting on its state frame by frame. The level tests first fill a scene, then build a level
 * from it, because the level's constructor writes the scene out and loads it; objects added to the
 * scene later would not appear. From then on time passes only when a test runs frames, so
 * durations are read from the game clock before and after. MapCameraContr::playerFloor is static
 * and outlives a level, so the fixture resets it to 1 on construction and destruction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/TrapScript.h"
#include "tests/game/actors/GuardLevel.h"
#include "engine/scene/SceneError.h"
#include "tests/game/world/WorldFixture.h"

namespace tiptoe::game::test {
namespace {

// Tests count this exact text in the log to learn whether the stuck check sent a guard back to a
// patrol point, so it must match the guard's own message.
constexpr const char* kStuckLine = "Check Freeze work Stay";

/// A guard in a corner of the floor and the player in the far corner, more than
/// 30 m away and with nothing in between: the sight ray meets nothing at all.
GuardScene lonely(std::vector<std::string> patrol, Json fields = Json::object()) {
  GuardScene s;
  s.guard("Guard", {-15, 0, -15}, 0.0f, std::move(patrol), std::move(fields));
  // Thirty metres apart on both axes makes about 42.4 m in a straight line. playerAt sets the
  // object's position, not its feet, so the height has to be added here, while guard() takes the
  // feet.
  s.playerAt({15, GuardLevel::kPlayerHeight, 15});
  return s;
}

TEST(GuardPatrol, ASinglePointIsWalkedToWaitedAtAndDrawnAgain) {
  GuardScene scene = lonely({"P"});
  scene.point("P", {-15, 0, -9});
  // A volume of 0.4 differs from the fixture's default of 1, so the check on the audio source
  // further down can only pass if the stored preference reached it.
  GuardLevel level(scene, 7, 0.4f);
  GuardsAI& guard = level.guard();
  auto& audio = *level.object("Guard").getComponent<AudioSource>();
  auto& anim = *level.object("Guard").getComponent<Animator>();

  bool stepped = false;
  ASSERT_TRUE(level.until([&] {
    // The predicate also collects evidence: it runs before each frame and latches the flag,
    // because the step sound need not be playing in the frame where the guard arrives.
    stepped = stepped || (audio.isPlaying() && audio.clip() == guard.stepClip);
    return guard.waiting();
  }, 8.0));
  EXPECT_TRUE(stepped) << "footsteps while walking";
  EXPECT_LT(glm::distance(level.object("Guard").position(), level.object("P").position()), GuardsAI::kArrived);
  EXPECT_FLOAT_EQ(anim.GetFloat("WalkSpeed"), 0.0f);
  EXPECT_FLOAT_EQ(audio.volume(), 0.4f) << "the stored sound volume";

  std::vector<double> waits;
  // The loop above polled every frame, so this is the moment the first wait was seen to begin and
  // that wait is timed in full.
  double began = level.now();
  bool was = true;
  for (int i = 0; i < static_cast<int>(20.0 / GuardLevel::kFrame); ++i) {
    level.frame();
    // A change from waiting to walking closes a measurement, and the opposite change restarts the
    // clock. A wait still running when the loop ends is not recorded, so it cannot fail the lower
    // bound.
    if (was && !guard.waiting()) waits.push_back(level.now() - began);
    if (!was && guard.waiting()) began = level.now();
    was = guard.waiting();
    ASSERT_EQ(guard.patrolTarget(), 0);
    ASSERT_FALSE(guard.alerted());
  }
  // Three waits of at most 5.2 s take 15.6 s, which leaves over 4 s of the 20 s watched for
  // whatever lies between them.
  ASSERT_GE(waits.size(), 3u) << "waits again and again at its only point";
  for (double w : waits) {
    EXPECT_GE(w, 1.1 - 1e-6);
    // The end of a wait is only seen at a frame boundary, so it may appear up to one frame late;
    // the 1e-6 absorbs rounding in the clock.
    EXPECT_LE(w, 5.2 + GuardLevel::kFrame + 1e-6);
  }
}

TEST(GuardPatrol, WithoutPatrolPointsTheGuardStandsAndStillSees) {
  GuardScene scene = lonely({});
  GuardLevel level(scene);
  const Vec3 start = level.object("Guard").position();
  level.seconds(12.0);
  EXPECT_LT(glm::distance(level.object("Guard").position(), start), 0.05f);
  EXPECT_FALSE(level.agent().hasDestination());
  // This is 10 m straight ahead of a guard facing +Z, with nothing in between, so a single frame
  // must be enough for both the sighting and the chase.
  level.putPlayer({-15, 0, -5});
  level.frame();
  EXPECT_TRUE(level.guard().alerted());
  EXPECT_TRUE(level.guard().chasing());
}

// Builds a set trap: a trigger box whose centre is raised by half its 0.3 m height, so that it
// rests on the floor at `at`. The model paths start with the trap's own name, which keeps two
// differently named traps from sharing models. The closed model starts inactive and the open one
// active, the state that springing reverses.
Json trap(const std::string& name, Vec3 at) {
  return {{"name", name},
          {"tag", "activeTrap"},
          {"layer", "FloorColidersLayer"},
          {"position", {at.x, at.y, at.z}},
          {"components",
           Json::array({{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {1, 0.3, 1}}, {"center", {0, 0.15, 0}}}}},
                        {{"type", "TrapScript"}, {"fields", {{"openModel", name + "/Open"}, {"closedModel", name + "/Closed"}}}}})},
          {"children", Json::array({{{"name", "Open"}}, {{"name", "Closed"}, {"active", false}}})}};
}

TEST(GuardStun, ASprungTrapStunsAndAStuckGuardGetsItsPointAgain) {
  GuardScene scene = lonely({"P"});
  scene.point("P", {-15, 0, 5});
  // The guard walks from z = -15 to P at z = 5, so a trap at z = -10 with a 1 m box lies across
  // its path.
  scene.add(trap("Trap", {-15, 0, -10}));
  GuardLevel level(scene);
  GuardsAI& guard = level.guard();
  // Taken while the trap still exists, because level.object() throws once it is gone. The Ref
  // turns false when the object is destroyed, which is what the later check reads.
  Ref<Object> trapRef(&level.object("Trap"));
  ASSERT_TRUE(level.until([&] { return guard.dizzy(); }, 6.0));
  const double stunned = level.now();
  // The models must be looked up now, right after the stun, since the whole trap disappears 4 s
  // after springing.
  EXPECT_FALSE(level.object("Trap/Open").activeSelf());
  EXPECT_TRUE(level.object("Trap/Closed").activeSelf());
  EXPECT_FLOAT_EQ(level.agent().speed, 0.0f);
  EXPECT_TRUE(level.object("Guard").getComponent<Animator>()->GetBool("Dizzy"));

  ASSERT_TRUE(level.until([&] { return !guard.dizzy(); }, 8.0));
  const double dizzy = level.now() - stunned;
  EXPECT_GE(dizzy, 5.0 - 1e-6);
  EXPECT_LE(dizzy, 7.0 + GuardLevel::kFrame + 1e-6);
  // Even the shortest stun, 5 s, outlasts the trap's 4 s, so the trap must be gone whatever length
  // was drawn.
  EXPECT_FALSE(trapRef) << "the sprung trap is gone 4 s after springing";
  EXPECT_FALSE(level.object("Guard").getComponent<Animator>()->GetBool("Dizzy"));
  // Nothing set a speed since the stun: the ray meets nothing, so it stands.
  const double recovered = level.now();
  ASSERT_TRUE(level.until([&] { return level.log().count(kStuckLine) > 0; }, 9.0));
  // Both the recovery and the log line are noticed at frame boundaries, hence a tolerance of two
  // frames.
  EXPECT_NEAR(level.now() - recovered, GuardsAI::kStuckCheckDelay, 2 * GuardLevel::kFrame);
  EXPECT_EQ(level.log().count(kStuckLine), 1);
  EXPECT_FLOAT_EQ(level.agent().speed, GuardsAI::kPatrolSpeed);
  // P and the guard's start differ in z alone, so this coordinate is enough to recognise the
  // point.
  EXPECT_EQ(level.agent().destination().z, level.object("P").position().z);
  level.seconds(1.0);
  EXPECT_GT(glm::length(level.agent().velocity()), 1.0f) << "walks on";
}

/// A body tagged "Pick", far from everything, moving along +X at `speed`.
Rigidbody& looseItem(GuardLevel& level, float speed, bool gravity) {
  Object& item = level.world().create("Item");
  item.setTag("Pick");
  // Over 25 m from the guards in these tests, so the body never touches one by itself and the
  // tests decide when to call onTriggerEnter.
  item.setPosition({10, 5, -10});
  item.addComponent<BoxCollider>().size = Vec3(0.2f);
  auto& body = item.addComponent<Rigidbody>();
  body.useGravity = gravity;
  level.frame();  // the body joins the simulation at its first step
  // Set after the frame, so that no simulation step has changed the velocity when the caller reads
  // it. Running another frame first would let gravity alter the speed.
  body.setVelocity({speed, 0, 0});
  return body;
}

TEST(GuardStun, OnlyALooseItemFasterThanTheLimitStuns) {
  struct Case {
    float speed;
    bool gravity;
    bool stuns;
  };
  const float limit = GuardsAI::kThrowStunSpeed;
  // The limit itself must not stun, but the next representable float above it must, which pins the
  // comparison as strictly greater. The two cases at 10 show that speed alone is not enough:
  // without gravity the item counts as held.
  for (const Case c : {Case{limit, true, false}, Case{std::nextafter(limit, 10.0f), true, true},
                       Case{10.0f, false, false}, Case{10.0f, true, true}}) {
    GuardScene scene = lonely({});
    GuardLevel level(scene);
    level.seconds(0.2);
    Rigidbody& body = looseItem(level, c.speed, c.gravity);
    // The boundary cases are one float step apart, so the speed has to be exact, or the result
    // would say nothing about the limit.
    ASSERT_EQ(glm::length(body.velocity()), c.speed);
    // Calling the handler directly keeps the speed exact; a real flight would change it before
    // contact.
    level.guard().onTriggerEnter(body.object());
    EXPECT_EQ(level.guard().dizzy(), c.stuns) << c.speed << (c.gravity ? "" : " held");
  }
}

TEST(GuardStun, AThrownItemFlyingIntoTheGuardStunsItForThreeToFiveSeconds) {
  GuardScene scene = lonely({});
  GuardLevel level(scene);
  level.seconds(0.2);
  Object& item = level.world().create("Ball");
  item.setTag("Pick");
  item.setPosition({-19, 1.2f, -15});
  item.addComponent<SphereCollider>().radius = 0.1f;
  auto& body = item.addComponent<Rigidbody>();
  level.frame();
  // The ball has 4 m to cover at 9 m/s, roughly 0.44 s. It starts 1.2 m up with a slight upward
  // speed so that it is still in the air when it arrives; this time the physics has to deliver the
  // contact.
  body.setVelocity({9, 1, 0});
  ASSERT_TRUE(level.until([&] { return level.guard().dizzy(); }, 1.5));
  const double hit = level.now();
  ASSERT_TRUE(level.until([&] { return !level.guard().dizzy(); }, 6.0));
  EXPECT_GE(level.now() - hit, 3.0 - 1e-6);
  EXPECT_LE(level.now() - hit, 5.0 + GuardLevel::kFrame + 1e-6);
}

TEST(GuardStun, AStunDoesNotCancelTheAlertAndTheChaseResumes) {
  GuardScene scene;
  // Centred at z = 30 and 6 m deep, the island spans z from 27 to 33 with its top at height 0. The
  // guard can see the player there but cannot reach it, so no catch cuts the alert short.
  scene.box("Island", {0, -0.5f, 30}, {6, 1, 6}, "Default", true);
  scene.guard("Guard", {0, 0, 15});
  scene.playerAt({0, GuardLevel::kPlayerHeight, 30});
  GuardLevel level(scene);
  ASSERT_TRUE(level.until([&] { return level.guard().alerted(); }, 1.0));
  const double sighted = level.now();
  level.frame();
  Rigidbody& body = looseItem(level, 6.0f, true);
  level.guard().onTriggerEnter(body.object());
  ASSERT_TRUE(level.guard().dizzy());
  level.frames(10);
  EXPECT_TRUE(level.guard().alerted());
  EXPECT_FLOAT_EQ(level.agent().speed, 0.0f) << "stands while dizzy";
  // A stun from a thrown item lasts 5 s at most, well inside the 13.5 s alert, so the alert must
  // still be running when the guard recovers.
  ASSERT_TRUE(level.until([&] { return !level.guard().dizzy(); }, 6.0));
  level.frame();
  EXPECT_TRUE(level.guard().alerted()) << "the alert timer ran on";
  EXPECT_TRUE(level.guard().chasing());
  EXPECT_FLOAT_EQ(level.agent().speed, GuardsAI::kChaseSpeed);
  ASSERT_TRUE(level.until([&] { return !level.guard().alerted(); }, 14.0));
  // Measured from the first sighting, so time spent dizzy neither pauses nor restarts the alert.
  EXPECT_NEAR(level.now() - sighted, GuardsAI::kAlertTime, 1e-6);
}

TEST(GuardStun, TagsWithoutTheirPartsAreIgnoredAtRunTime) {
  GuardScene scene = lonely({});
  GuardLevel level(scene);
  level.seconds(0.2);
  const Vec3 at = level.object("Guard").position() + Vec3(0, 0.5f, 0);
  // A copy made at run time without a body, a trap without its script, and a plain
  // object retagged while it overlaps the guard.
  Object& pick = level.world().create("BareItem");
  pick.setTag("Pick");
  pick.setPosition(at);
  pick.addComponent<BoxCollider>().isTrigger = true;
  Object& fake = level.world().create("FakeTrap");
  fake.setTag("activeTrap");
  fake.setPosition(at);
  fake.addComponent<BoxCollider>().isTrigger = true;
  level.frames(3);
  Object& plain = level.world().create("Plain");
  // Starts 3 m to the side, so that it gets its tag and moves onto the guard only after it has
  // joined the world as an ordinary object.
  plain.setPosition(at + Vec3(3, 0, 0));
  plain.addComponent<BoxCollider>();
  level.frame();
  plain.setTag("activeTrap");
  plain.setPosition(at);
  level.frames(3);
  EXPECT_FALSE(level.guard().dizzy());
}

TEST(GuardMarkers, ShowAboveBelowOrNeitherAtTheMapIcon) {
  struct Case {
    int playerFloor;
    bool above;
    bool below;
  };
  GuardScene scene = lonely({}, {{"floorNumber", 2}});
  GuardLevel level(scene);
  // Read once for all cases, which works because this guard has no patrol and stays where it is.
  const Vec3 icon = level.object("Guard/MapIcon").position();
  for (const Case c : {Case{1, true, false}, Case{3, false, true}, Case{2, false, false}, Case{-4, true, false}}) {
    // Has to follow the level's construction, which sets the floor back to 1. With the guard on
    // floor 2, a player on 1 or -4 gets the marker above, one on 3 the marker below, and one on 2
    // neither.
    MapCameraContr::playerFloor = c.playerFloor;
    level.frame();
    EXPECT_EQ(level.object("Guard/MarkerAbove").activeSelf(), c.above) << c.playerFloor;
    EXPECT_EQ(level.object("Guard/MarkerBelow").activeSelf(), c.below) << c.playerFloor;
    if (c.above) {
      EXPECT_EQ(level.object("Guard/MarkerAbove").position(), icon);
    }
    if (c.below) {
      EXPECT_EQ(level.object("Guard/MarkerBelow").position(), icon);
    }
  }
  EXPECT_FALSE(level.object("Guard/CatchObject").activeSelf());
}

TEST(GuardMarkers, AGuardWalkingIntoAHigherFloorZoneShowsItsAboveMarker) {
  GuardScene scene = lonely({"P"});
  scene.point("P", {-15, 0, 0});
  scene.add({{"name", "Stairs"},
             {"template", "templates/FloorZone.json"},
             {"position", {-15, 0, -8}},
             {"overrides", Json::array({{{"type", "FloorsChange"}, {"fields", {{"floorNumber", 2}}}}})}});
  GuardLevel level(scene);
  EXPECT_FALSE(level.object("Guard/MarkerAbove").activeSelf());
  ASSERT_TRUE(level.until([&] { return level.guard().floorNumber == 2; }, 6.0));
  // One more frame lets the marker catch up, whichever of the floor change and the marker update
  // runs first.
  level.frame();
  // Two seconds of further walking take the guard on towards P, and the marker must not flicker
  // off in any of these frames.
  for (int i = 0; i < 120; ++i) {
    ASSERT_TRUE(level.object("Guard/MarkerAbove").activeSelf()) << i;
    level.frame();
  }
  EXPECT_EQ(level.guard().floorNumber, 2) << "leaving the zone keeps it";
  // A guard crossing the zone must not move the player's own floor.
  EXPECT_EQ(MapCameraContr::playerFloor, 1);
}

TEST(GuardChecks, ScenesRefuseTagsWithoutTheirPartsAndWarnOfHidingTriggers) {
  struct Case {
    const char* object;
    const char* problem;
    const char* warning;
  };
  // A null problem or warning means that none is expected. The bare trap yields both, since its
  // script is missing and its trigger box, given no layer, blocks sight as well. The same kind of
  // trigger on DoorLayer yields nothing, because guards look through that layer.
  const Case cases[] = {
      {R"({"name": "Cup", "tag": "Pick", "components": [{"type": "BoxCollider"}]})",
       "tagged \"Pick\" but has no \"Rigidbody\"", nullptr},
      {R"({"name": "Cup", "tag": "Pick", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]})", nullptr,
       nullptr},
      {R"({"name": "T", "tag": "activeTrap", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})",
       "tagged \"activeTrap\" but has no \"TrapScript\"", "blocks the guards' sight"},
      {R"({"name": "Zone", "layer": "Default", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})",
       nullptr, "object \"Zone\": a trigger volume on layer \"Default\" blocks the guards' sight"},
      {R"({"name": "Zone", "layer": "DoorLayer", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})",
       nullptr, nullptr},
      {R"({"name": "Wall", "components": [{"type": "BoxCollider"}]})", nullptr, nullptr},
      {R"({"name": "P", "tag": "Player", "layer": "PlayerLayer", "components": [{"type": "CharacterMover"}]})",
       nullptr, "no guard will ever see the player"},
  };
  WorldFixture f;
  for (const Case& c : cases) {
    const auto r = f.check(std::string(R"({"objects": [)") + c.object + "]}");
    // Exact counts make an unexpected extra message fail too, and stop the test before it indexes
    // an empty list.
    ASSERT_EQ(r.problems.size(), c.problem ? 1u : 0u) << c.object << "\n" << joinLines(r.problems);
    if (c.problem) {
      EXPECT_NE(r.problems[0].find(c.problem), std::string::npos) << r.problems[0];
    }
    ASSERT_EQ(r.warnings.size(), c.warning ? 1u : 0u) << c.object << "\n" << joinLines(r.warnings);
    if (c.warning) {
      EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
    }
  }
  // What we ship passes without a word.
  const auto shipped = f.check(R"({"objects": [
    {"name": "Guard", "template": "templates/Guard.json"},
    {"name": "Door", "template": "templates/Door.json"},
    {"name": "LockedDoor", "template": "templates/LockedDoor.json"},
    {"name": "Lock", "template": "templates/Lock.json"},
    {"name": "Zone", "template": "templates/FloorZone.json"}]})");
  EXPECT_TRUE(shipped.warnings.empty()) << joinLines(shipped.warnings);
}

}  // namespace
}  // namespace tiptoe::game::test

namespace tiptoe::game::test {
namespace {

TEST(GuardStun, AGuardWithoutPatrolPointsRecoversFromAStunWhereItStands) {
  GuardScene scene = lonely({});
  GuardLevel level(scene);
  level.seconds(0.2);
  Rigidbody& body = looseItem(level, 6.0f, true);
  level.guard().onTriggerEnter(body.object());
  ASSERT_TRUE(level.guard().dizzy());
  // The stuck check 8 s after the stun has no patrol point to send it to.
  level.seconds(5.0 + GuardsAI::kStuckCheckDelay + 0.5);
  // The time just run is the longest stun, 5 s, plus the check's delay and half a second to spare,
  // so the check has come due whatever stun length was drawn.
  EXPECT_FALSE(level.guard().dizzy());
  EXPECT_EQ(level.log().count(kStuckLine), 0);
  EXPECT_FALSE(level.agent().hasDestination());
}

}  // namespace
}  // namespace tiptoe::game::test
