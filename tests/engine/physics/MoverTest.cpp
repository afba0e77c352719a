/*
 * Drives a character capsule through floors, steps, slopes, walls, ceilings, other movers and
 * loose bodies, and checks where it ends up and which contacts it reports. Most tests settle the
 * mover for two steps, then call a helper that makes one move per physics step. Collision flags
 * and velocity describe the latest move, while recorded hits build up over the moves. Movers do
 * the blocking and sliding themselves; pushing a body is left to a component that answers the hit
 * callback.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace tiptoe::test {
namespace {

// Must match the fixture's physics step: the helper moves velocity x kDt and then steps once, so
// 50 rounds at 3 m/s cover 3 m in 1 s.
constexpr float kDt = 0.02f;

/// Moves at `velocity` (with a stick-to-ground push) for `n` physics steps.
std::uint32_t walk(PhysicsScene& s, CharacterMover& m, Vec3 velocity, int n) {
  std::uint32_t flags = 0;
  for (int i = 0; i < n; ++i) {
    // The extra 2 m/s downward is 0.04 m a step, enough to touch the floor again on each move and
    // so report ground. Only the last move's flags are returned, and n = 0 gives 0.
    flags = m.Move((velocity + Vec3(0, -2.0f, 0)) * kDt);
    s.steps(1);
  }
  return flags;
}

// The object's position is the capsule's centre, so the feet are half the height below it.
float feet(const CharacterMover& m) { return m.object().position().y - m.height * 0.5f; }

TEST(Mover, StandsGroundedAndFallsWhenNothingIsBelow) {
  PhysicsScene s;
  s.ground();
  CharacterMover& m = s.mover({0, 0, 0});
  // Equality rather than a bit test, so a false side contact with the floor would also fail.
  EXPECT_EQ(walk(s, m, {0, 0, 0}, 5), kCollidedBelow);
  EXPECT_TRUE(m.isGrounded());
  EXPECT_NEAR(feet(m), 0.0f, 0.02f) << "it keeps its skin above the floor, no sinking";
  CharacterMover& air = s.mover({5, 3, 0}, "Air");
  EXPECT_EQ(walk(s, air, {0, 0, 0}, 1), kCollidedNone);
  EXPECT_FALSE(air.isGrounded());
  EXPECT_LT(feet(air), 3.0f);
}

TEST(Mover, ClimbsStepsAndWalkableSlopesButNotLedgesOrSteepSlopes) {
  struct Case {
    const char* what;
    float riseAt3m;  // ground height under the mover after walking past x = 3
    bool climbs;
  };
  // Obstacles start at x = 1 and the mover walks 3 m along +x.
  const Case cases[] = {{"step 0.25", 0.25f, true},
                        {"ledge 0.5", 0.5f, false},
                        {"slope 30", std::tan(glm::radians(30.0f)) * 2.0f, true},
                        {"slope 60", 0.0f, false}};
  for (const Case& c : cases) {
    PhysicsScene s;
    s.ground();
    const std::string what = c.what;
    if (what == "step 0.25") s.box("Step", {3, 0.125f, 0}, {4, 0.25f, 4});
    if (what == "ledge 0.5") s.box("Ledge", {3, 0.25f, 0}, {4, 0.5f, 4});
    // rfind with position 0 can match only at the start of the string, which makes this a
    // starts-with test.
    if (what.rfind("slope", 0) == 0) {
      const float deg = what == "slope 30" ? 30.0f : 60.0f;
      // A long thin board tilted about z, its lower edge at x = 1 on the ground.
      Object& board = s.box("Slope", {0, 0, 0}, {20, 0.2f, 4});
      const Quat tilt = angleAxisDegrees(deg, {0, 0, 1});
      board.setRotation(tilt);
      // The left end of the board's top face, in world axes but relative to its centre.
      // Subtracting it from (1, 0, 0) puts that edge on the ground at x = 1. At 30 degrees it is
      // about (-8.71, -4.91), so the centre goes to (9.71, 4.91).
      const Vec3 lowEdgeTop = tilt * Vec3(-10, 0.1f, 0);
      board.setPosition(Vec3(1, 0, 0) - lowEdgeTop);
    }
    CharacterMover& m = s.mover({0, 0, 0});
    walk(s, m, {0, 0, 0}, 2);
    walk(s, m, {3, 0, 0}, 50);  // 3 m
    const float x = m.object().position().x;
    if (c.climbs) {
      EXPECT_GT(x, 2.5f) << c.what;
      EXPECT_TRUE(m.isGrounded()) << c.what;
      // On the slope the height is taken from the x actually reached, since climbing may end short
      // of 3 m. At x = 2.8 the feet should be at tan 30 x 1.8, about 1.04 m.
      const float expectFeet = what == "slope 30" ? std::tan(glm::radians(30.0f)) * (x - 1.0f) : c.riseAt3m;
      EXPECT_NEAR(feet(m), expectFeet, 0.08f) << c.what;
    } else {
      EXPECT_LT(x, 1.0f) << c.what << ": stopped in front";
      EXPECT_NEAR(feet(m), 0.0f, 0.05f) << c.what;
      EXPECT_TRUE(m.collisionFlags() & kCollidedSides) << c.what;
    }
  }
}

TEST(Mover, WallStopsItAndItSlidesAlong) {
  PhysicsScene s;
  s.ground();
  s.box("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});  // face at z = 1.9
  CharacterMover& m = s.mover({0, 0, 0});
  // The recorder must be attached before the walk, or the wall contacts looked up below would not
  // be in its list.
  s.record(m.object());
  walk(s, m, {0, 0, 0}, 2);
  const std::uint32_t flags = walk(s, m, {0, 0, 4}, 50);
  EXPECT_NEAR(m.object().position().z, 1.9f - 0.4f, 0.03f) << "stopped a skin away";
  EXPECT_EQ(flags, kCollidedSides | kCollidedBelow);
  // Velocity is what the move achieved, not what was asked: 4 m/s was requested into the wall and
  // none of it remains.
  EXPECT_NEAR(m.velocity().z, 0.0f, 1e-3f);
  walk(s, m, {3, 0, 3}, 50);  // diagonally into the wall for 1 s
  EXPECT_NEAR(m.object().position().x, 3.0f, 0.1f) << "slides along at its sideways speed";
  EXPECT_NEAR(m.object().position().z, 1.5f, 0.03f);
  EXPECT_NEAR(m.velocity().x, 3.0f, 0.1f);
  // Each move reports the wall (and the ground) with the contact point on its face.
  const auto& hits = m.object().getComponent<Recorder>()->hits;
  // The list also holds ground hits, so the first entry cannot be assumed to be the wall.
  auto wallHit = std::find_if(hits.begin(), hits.end(), [](const MoverHit& h) { return h.other->name() == "Wall"; });
  ASSERT_NE(wallHit, hits.end());
  EXPECT_NEAR(wallHit->point.z, 1.9f, 0.02f);
  EXPECT_NEAR(wallHit->normal.z, -1.0f, 1e-3f);
}

TEST(Mover, SlidesAlongASlantedWallFarFromTheOrigin) {
  // Far out a position's last bit outweighs a slide's drift off the wall: the slide
  // must still be taken as along the wall, not into it.
  for (const Vec3 at : {Vec3(0.0f), Vec3(300.0f, 0.0f, -450.0f)}) {
    PhysicsScene s;
    s.box("Ground", at + Vec3(0, -0.5f, 0), {100, 1, 100});
    // The layout is built facing +z, turned 33 degrees and then shifted, so no wall normal lines
    // up with an axis. Progress is therefore measured by projecting onto the wall's own direction.
    const Quat turn = angleAxisDegrees(33.0f, kUp);
    Object& wall = s.box("Wall", at + turn * Vec3(0, 1.5f, 2), {40, 3, 0.2f});
    wall.setRotation(turn);
    CharacterMover& m = s.mover(at);
    walk(s, m, {0, 0, 0}, 2);
    walk(s, m, turn * Vec3(0, 0, 4), 40);  // up against it
    const Vec3 along = turn * Vec3(1, 0, 0);
    const float before = glm::dot(m.object().position() - at, along);
    // Each step asks for 0.06 m along the wall and 0.003 m into it. If the small inward part
    // counted as a blocking hit, the slide would stall well short of 3 m.
    walk(s, m, turn * Vec3(3, 0, 0.15f), 50);  // along it, leaning in a little, for 1 s
    const float slid = glm::dot(m.object().position() - at, along) - before;
    EXPECT_NEAR(slid, 3.0f, 0.1f) << "at " << at.x << ", " << at.z;
  }
}

TEST(Mover, CastsFindItAndWhatHangsUnderItWhereItMoved) {
  PhysicsScene s;
  s.ground();
  CharacterMover& m = s.mover({0, 0, 0});
  Object& lamp = s.box("Lamp", {0, 1.5f, 0}, {0.2f, 0.2f, 0.2f}, true, &m.object());
  // A layer of its own lets a mask single out the lamp, although it hangs inside the mover's
  // capsule.
  lamp.setLayer(9);
  walk(s, m, {0, 0, 0}, 2);
  // No step follows, so the casts below must see both the capsule and its child at x = 1 straight
  // after the move.
  m.Move({1.0f, 0.0f, 0.0f});
  // The mover is never given a layer here, so its mask relies on objects starting on layer 0.
  const std::uint32_t lampOnly = 1u << 9, moverOnly = 1u << 0;
  auto lampHit = s.physics().raycast({1, 1.5f, -5}, kForward, 10.0f, lampOnly);
  ASSERT_TRUE(lampHit) << "the lamp went along";
  EXPECT_EQ(lampHit->object, &lamp);
  EXPECT_FALSE(s.physics().raycast({0, 1.5f, -5}, kForward, 10.0f, lampOnly)) << "nothing left at the old place";
  auto moverHit = s.physics().raycast({1, 1.0f, -5}, kForward, 10.0f, moverOnly);
  ASSERT_TRUE(moverHit);
  EXPECT_EQ(moverHit->object, &m.object());
  EXPECT_NEAR(moverHit->point.z, -0.4f, 0.01f);
}

TEST(Mover, CeilingGivesAboveAndStopsTheRise) {
  PhysicsScene s;
  s.ground();
  s.box("Ceiling", {0, 2.75f, 0}, {10, 0.5f, 10});  // underside at 2.5
  CharacterMover& m = s.mover({0, 0, 0});
  walk(s, m, {0, 0, 0}, 2);
  // Called directly because the walking helper would add its downward push. The move asks for more
  // rise than the headroom, and the flags must hold the ceiling alone, with no ground contact left
  // over.
  const std::uint32_t flags = m.Move({0, 1.0f, 0});
  EXPECT_EQ(flags, kCollidedAbove);
  EXPECT_NEAR(feet(m) + m.height, 2.5f, 0.03f);
}

/// Pushes loose bodies it walks into, as the player does.
class Pusher : public Component {
 public:
  int pushes = 0;
  void onMoverHit(const MoverHit& hit) override {
    auto* rb = hit.other->getComponent<Rigidbody>();
    // Bodies that simulate as kinematic are left alone and not counted, so the counter tells only
    // of impulses really applied.
    if (!rb || rb->simulatesAsKinematic()) return;
    // The mover must be on the same object as this component. A velocity of 5 m/s gives an impulse
    // of 0.5, which adds 1 m/s to a 0.5 kg body.
    rb->addForceAtPosition(getComponent<CharacterMover>()->velocity() * 0.1f, hit.point, ForceMode::Impulse);
    ++pushes;
  }
};

TEST(Mover, CollisionTableKeepsItFromPushingTheItemItCarries) {
  // The second run is the control: without the ignored pair the same item must block, which proves
  // that the table entry makes the difference.
  for (bool ignorePair : {true, false}) {
    const Json project = ignorePair ? Json::parse(R"({"physics": {"ignoreLayerPairs": [["PlayerLayer", "Pick"]]}})")
                                    : Json::object();
    PhysicsScene s(project);
    s.ground();
    CharacterMover& m = s.mover({0, 0, 0});
    m.object().setLayer(*s.world.layers().layerIndex("PlayerLayer"));
    m.object().addComponent<Pusher>();
    walk(s, m, {0, 0, 0}, 2);
    // The carried item hangs in front of the capsule, inside what it sweeps through.
    Object& item = s.box("Bottle", {0, 1.2f, 0.6f}, {0.3f, 0.3f, 0.3f}, false, &m.object());
    item.setLayer(*s.world.layers().layerIndex("Pick"));
    auto& rb = item.addComponent<Rigidbody>();
    rb.mass = 0.0f;
    rb.useGravity = false;
    // Attached after settling, so the list covers only moves made with the item in place.
    s.record(m.object());
    walk(s, m, {0, 0, 3}, 25);
    if (ignorePair) {
      EXPECT_NEAR(m.object().position().z, 1.5f, 0.05f) << "walks on with the item in hand";
      EXPECT_FALSE(s.happened("Player: hit Bottle"));
    } else {
      EXPECT_LT(m.object().position().z, 1.3f) << "without the table entry the item holds it back";
      EXPECT_TRUE(s.happened("Player: hit Bottle"));
    }
    // Holds in both runs: blocked or not, the item must keep its offset and not be shoved along
    // the carrier.
    EXPECT_NEAR(item.localPosition().z, 0.6f, 1e-4f);
  }
}

// One way only: a mover passing a layer walks through a mover on it, which still stops
// at the first.
TEST(Mover, PassLayersLetItWalkThroughWhileTheOthersStillStopAtIt) {
  PhysicsScene s;
  s.ground();
  const int guardLayer = *s.world.layers().layerIndex("Pick");
  CharacterMover& player = s.mover({0, 0, 0}, "Player");
  // The field is a bit mask, so the layer index has to be shifted. It is set on the player alone,
  // and the guard gets no matching entry.
  player.passLayers = 1 << guardLayer;
  CharacterMover& guard = s.mover({0, 0, 3}, "Guard");
  guard.object().setLayer(guardLayer);
  walk(s, player, {0, 0, 0}, 2);
  walk(s, guard, {0, 0, 0}, 2);
  walk(s, player, {0, 0, 3}, 100);
  // One hundred steps at 3 m/s are 6 m. A player stopped by the guard would still be short of z =
  // 3.
  EXPECT_GT(player.object().position().z, 5.5f) << "it walked through the guard";
  CharacterMover& other = s.mover({0, 0, 10}, "Other");
  other.object().setLayer(guardLayer);
  walk(s, other, {0, 0, 0}, 2);
  walk(s, other, {0, 0, -3}, 50);
  EXPECT_GT(other.object().position().z, player.object().position().z + 0.7f) << "the guard's layer still stops at it";
}

TEST(Mover, WalkingIntoALooseCratePushesIt) {
  PhysicsScene s;
  s.ground();
  CharacterMover& m = s.mover({0, 0, 0});
  auto& pusher = m.object().addComponent<Pusher>();
  Object& crate = s.box("Crate", {0, 0.25f, 1.5f}, {0.5f, 0.5f, 0.5f});
  crate.addComponent<Rigidbody>().mass = 0.5f;
  // The gap from the capsule's front at 0.4 to the crate's near face at 1.25 is 0.85 m, closed in
  // about nine steps of 0.1 m, which leaves the rest of the 20 for pushing.
  walk(s, m, {0, 0, 5}, 20);
  EXPECT_GT(pusher.pushes, 0);
  EXPECT_GT(crate.position().z, 1.6f);
}

}  // namespace
}  // namespace tiptoe::test
