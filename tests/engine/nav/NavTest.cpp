#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <optional>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationModule.h"
#include "engine/nav/NavigationService.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace tiptoe::test {
namespace {

/// A physics scene with navigation installed, and walkable static boxes.
struct NavScene : PhysicsScene {
  NavigationModule nav;
  NavScene() {
    registerNavTypes(types);
    nav.install(world, ModuleContext{Json::object(), {}, true});
  }
  ~NavScene() {
    world.clear();
    nav.uninstall(world);
  }
  NavigationService& service() { return *nav.service(); }
  Object& solid(const std::string& name, Vec3 min, Vec3 max) {
    Object& o = box(name, (min + max) * 0.5f, max - min);
    o.getComponent<BoxCollider>()->walkable = true;
    return o;
  }
  Object& floor(float size = 20.0f) { return solid("Floor", {-size / 2, -0.2f, -size / 2}, {size / 2, 0, size / 2}); }
  NavAgent& agent(Vec3 at, const std::string& name = "Guard") {
    Object& o = world.create(name);
    o.setPosition(at);
    auto& a = o.addComponent<NavAgent>();
    a.radius = 0.4f;
    a.speed = 3.0f;
    return a;
  }
  /// Runs frames of 1/60 s until the agent has stood still for half a second.
  int walkUntilStill(NavAgent& a, int maxFrames, std::vector<Vec3>* track = nullptr) {
    int still = 0;
    for (int f = 0; f < maxFrames; ++f) {
      world.runFrame(1.0 / 60.0);
      if (track) track->push_back(a.object().position());
      still = glm::length(a.velocity()) < 0.01f ? still + 1 : 0;
      if (still >= 30) return f;
    }
    return maxFrames;
  }
};

TEST(Navigation, AgentWalksAroundAWallAndStopsAtItsStoppingDistance) {
  for (float stopping : {0.0f, 1.5f}) {
    NavScene s;
    s.floor();
    s.solid("Wall", {-5, 0, -0.1f}, {5, 2.5f, 0.1f});
    ASSERT_TRUE(s.service().rebuild(s.world));
    NavAgent& a = s.agent({0, 0, -4});
    a.stoppingDistance = stopping;
    const Vec3 goal(0, 0, 4);
    a.setDestination(goal);
    std::vector<Vec3> track;
    const int frames = s.walkUntilStill(a, 1200, &track);
    ASSERT_LT(frames, 1200) << stopping;
    for (const Vec3& p : track) {
      if (std::fabs(p.z) < 0.3f) {
        EXPECT_GT(std::fabs(p.x), 5.0f) << "walked through the wall at " << p.x;
      }
    }
    const Vec3 end = a.object().position();
    if (stopping == 0.0f) {
      EXPECT_LT(glm::distance(end, goal), 0.05f) << "a floor point is reached, height included";
    } else {
      EXPECT_NEAR(glm::distance(end, goal), stopping, 0.15f);
    }
    EXPECT_NEAR(end.y, 0.0f, 0.01f) << "stands on the floor, not a cell above it";
    EXPECT_NEAR(a.remainingDistance(), stopping, 0.15f);
  }
}

TEST(Navigation, AgentReportsItsVelocityAndFacesWhereItGoes) {
  NavScene s;
  s.floor();
  ASSERT_TRUE(s.service().rebuild(s.world));
  NavAgent& a = s.agent({-8, 0, 0});
  a.angularSpeed = 360.0f;
  a.setDestination({8, 0, 0});
  for (int i = 0; i < 90; ++i) s.world.runFrame(1.0 / 60.0);
  EXPECT_NEAR(glm::length(a.velocity()), 3.0f, 0.1f);
  EXPECT_GT(glm::dot(a.object().forward(), kRight), 0.99f);
  a.setStopped(true);
  s.walkUntilStill(a, 120);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
  EXPECT_TRUE(a.hasDestination());
}

/// Counts the physics steps its world runs.
class StepCounter : public Component {
 public:
  int steps = 0;
  void physicsStep() override { ++steps; }
};

TEST(Navigation, TheCrowdMovesOncePerPhysicsStepWhateverTheFrameRate) {
  std::optional<Vec3> reference;
  for (const double fps : {30.0, 60.0, 144.0}) {
    NavScene s;
    s.floor();
    ASSERT_TRUE(s.service().rebuild(s.world));
    auto& counter = s.world.create("Counter").addComponent<StepCounter>();
    NavAgent& a = s.agent({-8, 0, 1});
    a.setDestination({8, 0, -1});
    const std::uint64_t before = s.service().steps();
    const int frames = static_cast<int>(std::lround(2.0 * fps));
    for (int i = 0; i < frames; ++i) s.world.runFrame(1.0 / fps);
    const auto crowdSteps = static_cast<int>(s.service().steps() - before);
    EXPECT_EQ(crowdSteps, counter.steps) << fps << " fps";
    EXPECT_NEAR(crowdSteps, 100, 1) << fps << " fps: 2 s at 50 steps a second";
    // The same steps make the same walk, however the frames fall.
    const Vec3 at = a.object().position();
    if (!reference) reference = at;
    EXPECT_LT(glm::distance(at, *reference), 1e-4f) << fps << " fps";
    EXPECT_GT(at.x, -3.0f) << fps << " fps: it walked";
  }
}

TEST(Navigation, StairsJoinTwoFloors) {
  NavScene s;
  s.floor();
  // The upper floor covers half of the lower one; the stairs climb to it in 15 steps.
  s.solid("Upper", {2, 2.8f, -10}, {10, 3.0f, 10});
  for (int i = 0; i < 15; ++i) {
    const float x0 = -2.5f + 0.3f * float(i);
    s.solid("Step" + std::to_string(i), {x0, 0, -10}, {x0 + 0.3f, 0.2f * float(i + 1), -8});
  }
  ASSERT_TRUE(s.service().rebuild(s.world));
  bool partial = true;
  const auto path = s.service().findPath({6, 0, 5}, {6, 3, 5}, &partial);
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(partial);
  NavAgent& a = s.agent({6, 0, 5});
  const Vec3 goal(6, 3, 5);
  a.setDestination(goal);
  ASSERT_LT(s.walkUntilStill(a, 3000), 3000);
  EXPECT_LT(glm::distance(a.object().position(), goal), 0.05f);
}

// A room holding stairs under an upper floor, laid out the way the level tool builds
// houses: the stairs run along the room's south wall and rise west, their high end
// half a metre from a 1.5 m doorway whose south half they face, so only the metre of
// the doorway north of their side leads into the room. The floor-1 part of the room
// must stay on the mesh, joined to the next room and, by the stairs, to the floor above.
TEST(Navigation, AStairsRoomUnderAnUpperFloorKeepsItsMeshAndJoinsTheFloors) {
  NavScene s;
  s.floor();
  // The wall between the west room and the stairs room, with its doorway at z -1 .. 0.5.
  s.solid("DividerSouth", {-0.25f, 0, -3.0f}, {0.25f, 2.8f, -1.0f});
  s.solid("DividerNorth", {-0.25f, 0, 0.5f}, {0.25f, 2.8f, 2.0f});
  s.solid("North", {0.25f, 0, 1.5f}, {5.0f, 2.8f, 2.0f});
  s.solid("South", {0.25f, 0, -3.0f}, {5.0f, 2.8f, -2.5f});
  s.solid("East", {4.75f, 0, -2.5f}, {5.0f, 2.8f, 1.5f});
  // Fifteen steps of 0.2 m from the foot at x 3.75 up to x 0.75, each a box from the floor.
  for (int i = 0; i < 15; ++i) {
    const float hi = 3.75f - 0.2f * float(i);
    s.solid("Step" + std::to_string(i + 1), {hi - 0.2f, 0, -2.5f}, {hi, 0.2f * float(i + 1), -0.5f});
  }
  // The upper floor over both rooms, open over the stairs.
  s.solid("UpperWest", {-5.0f, 2.8f, -3.0f}, {0.75f, 3.0f, 2.0f});
  s.solid("UpperNorth", {0.75f, 2.8f, -0.5f}, {5.0f, 3.0f, 2.0f});
  s.solid("UpperSouth", {0.75f, 2.8f, -3.0f}, {5.0f, 3.0f, -2.5f});
  s.solid("UpperEast", {3.75f, 2.8f, -2.5f}, {5.0f, 3.0f, -0.5f});
  ASSERT_TRUE(s.service().rebuild(s.world));

  const Vec3 westRoom(-3, 0, 0), stairsRoom(2.5f, 0, 0.5f), foot(4.3f, 0, -1.5f), upstairs(-3, 3, 0),
      overTheRoom(3, 3, 1);
  for (Vec3 p : {stairsRoom, foot}) {
    const auto on = s.service().nearestPoint(p, {0.1f, 0.3f, 0.1f});
    ASSERT_TRUE(on) << "no floor-1 mesh at " << p.x << ", " << p.z;
    EXPECT_NEAR(on->y, 0.0f, 0.25f);
  }
  const struct {
    Vec3 from, to;
    const char* what;
  } routes[] = {{westRoom, stairsRoom, "through the doorway beside the stairs"},
                {westRoom, foot, "to the foot of the stairs"},
                {stairsRoom, upstairs, "up the stairs"},
                {westRoom, overTheRoom, "from the next room to the floor over the stairs room"}};
  for (const auto& r : routes) {
    bool partial = true;
    const auto path = s.service().findPath(r.from, r.to, &partial);
    ASSERT_FALSE(path.empty()) << r.what;
    EXPECT_FALSE(partial) << r.what;
    EXPECT_LT(glm::distance(path.back(), r.to), 0.2f) << r.what;
  }

  // And a guard really walks it, through the doorway and up.
  NavAgent& a = s.agent(westRoom);
  a.setDestination(overTheRoom);
  ASSERT_LT(s.walkUntilStill(a, 3000), 3000);
  EXPECT_LT(glm::distance(a.object().position(), overTheRoom), 0.05f);
}

// How wide a gap an agent of radius 0.4 gets through: the voxels must not eat so much
// of it that a metre between two walls shuts, wherever on the grid the walls stand,
// while a gap narrower than the agent stays shut. Nor may it depend on where the
// level's geometry happens to begin (the floor's west edge here).
TEST(Navigation, AMetreWideGapStaysOpenWhereverItLies) {
  const struct {
    float width, left, floorWest;
    bool open;
  } cases[] = {{1.0f, 0.0f, -10, true},     {1.0f, 0.05f, -10, true},  {1.0f, 0.25f, -10, true},
               {1.0f, 3.7f, -10, true},     {1.5f, -2.3f, -10, true},  {0.98f, 0.0f, -10, true},
               {0.98f, 0.0f, -10.05f, true}, {0.98f, 0.0f, -10.13f, true}, {0.7f, 0.0f, -10, false},
               {0.7f, 0.15f, -10, false}};
  for (const auto& c : cases) {
    NavScene s;
    s.solid("Floor", {c.floorWest, -0.2f, -10}, {10, 0, 10});
    s.solid("WallLeft", {c.floorWest, 0, -0.25f}, {c.left, 2.5f, 0.25f});
    s.solid("WallRight", {c.left + c.width, 0, -0.25f}, {10, 2.5f, 0.25f});
    ASSERT_TRUE(s.service().rebuild(s.world));
    const float x = c.left + c.width / 2;
    bool partial = true;
    const auto path = s.service().findPath({x, 0, -3}, {x, 0, 3}, &partial);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(!partial, c.open) << c.width << " m gap from x " << c.left << ", floor from x " << c.floorWest;
  }
}

TEST(Navigation, TwoAgentsMeetingHeadOnInADoorwayBothGetThrough) {
  // A 1.5 m doorway leaves the mesh about 0.7 m wide for 0.4 m agents: too narrow for
  // two side by side, so one has to let the other pass.
  NavScene s;
  s.floor();
  s.solid("WallLeft", {-10, 0, -0.1f}, {-0.75f, 2.5f, 0.1f});
  s.solid("WallRight", {0.75f, 0, -0.1f}, {10, 2.5f, 0.1f});
  ASSERT_TRUE(s.service().rebuild(s.world));
  NavAgent& north = s.agent({0, 0, -4}, "GoingNorth");
  NavAgent& south = s.agent({0, 0, 4}, "GoingSouth");
  north.setDestination({0, 0, 4});
  south.setDestination({0, 0, -4});
  int frames = 0;
  for (; frames < 60 * 20; ++frames) {  // 8 m at 3 m/s: under 3 s unhindered
    s.world.runFrame(1.0 / 60.0);
    if (north.object().position().z > 3.5f && south.object().position().z < -3.5f) break;
  }
  EXPECT_LT(frames, 60 * 6) << "still held at z " << north.object().position().z << " and "
                             << south.object().position().z;
}

TEST(Navigation, AnArrivedAgentShovedOffItsStopWalksBackWhenSentThereAgain) {
  // A passage too narrow to walk round it: the passer-by is held up, stops heeding it
  // and pushes it along.
  NavScene s;
  s.floor();
  s.solid("WallLeft", {-0.95f, 0, -3}, {-0.75f, 2.5f, 3});
  s.solid("WallRight", {0.75f, 0, -3}, {0.95f, 2.5f, 3});
  ASSERT_TRUE(s.service().rebuild(s.world));
  NavAgent& standing = s.agent({0, 0, 0}, "Standing");
  const Vec3 stop(0, 0, 0.5f);
  standing.setDestination(stop);
  ASSERT_LT(s.walkUntilStill(standing, 600), 600);
  NavAgent& passing = s.agent({0, 0, -6}, "Passing");
  passing.setDestination({0, 0, 7});
  float shoved = 0.0f;
  for (int f = 0; f < 60 * 6; ++f) {
    s.world.runFrame(1.0 / 60.0);
    standing.setDestination(stop);  // what a guard does every frame it is not waiting
    shoved = std::max(shoved, glm::distance(standing.object().position(), stop));
  }
  ASSERT_GT(shoved, 0.3f) << "the passer-by pushed it";
  EXPECT_LT(glm::distance(standing.object().position(), stop), 0.1f) << "back on its stop";
}

TEST(Navigation, UnreachableDestinationLeadsToTheNearestReachablePoint) {
  NavScene s;
  s.floor();
  // A closed room: its inside is an island the agent cannot reach.
  s.solid("North", {2, 0, 2}, {6, 2.5f, 2.2f});
  s.solid("South", {2, 0, -2.2f}, {6, 2.5f, -2});
  s.solid("West", {1.8f, 0, -2.2f}, {2, 2.5f, 2.2f});
  s.solid("East", {6, 0, -2.2f}, {6.2f, 2.5f, 2.2f});
  ASSERT_TRUE(s.service().rebuild(s.world));
  bool partial = false;
  EXPECT_FALSE(s.service().findPath({-5, 0, 0}, {3, 0, 0}, &partial).empty());
  EXPECT_TRUE(partial);
  NavAgent& a = s.agent({-5, 0, 0});
  a.setDestination({3, 0, 0});
  ASSERT_LT(s.walkUntilStill(a, 1200), 1200);
  const Vec3 end = a.object().position();
  EXPECT_LT(end.x, 1.8f) << "outside the room";
  EXPECT_NEAR(end.x, 1.8f - 0.4f, 0.3f) << "right by its west wall";
  EXPECT_NEAR(end.z, 0.0f, 0.3f);
}

TEST(Navigation, DoorsDoNotCutTheMesh) {
  NavScene s;
  s.floor();
  s.solid("WallLeft", {-10, 0, -0.1f}, {-0.75f, 2.5f, 0.1f});
  s.solid("WallRight", {0.75f, 0, -0.1f}, {10, 2.5f, 0.1f});
  s.box("Door", {0, 1.1f, 0}, {1.5f, 2.2f, 0.1f});  // solid, not walkable
  ASSERT_TRUE(s.service().rebuild(s.world));
  bool partial = true;
  EXPECT_FALSE(s.service().findPath({0, 0, -4}, {0, 0, 4}, &partial).empty());
  EXPECT_FALSE(partial);
}

TEST(Navigation, AgentCarriesItsTriggerIntoATrapLyingStill) {
  NavScene s;
  s.floor();
  ASSERT_TRUE(s.service().rebuild(s.world));
  Object& trap = s.box("Trap", {0, 0.1f, 0}, {0.6f, 0.2f, 0.6f}, true);
  s.record(trap);
  NavAgent& a = s.agent({0, 0, -5});
  auto& sense = a.object().addComponent<CapsuleCollider>();
  sense.isTrigger = true;
  sense.center = {0, 1, 0};
  sense.radius = 0.4f;
  s.record(a.object());
  a.setDestination({0, 0, 5});
  for (int i = 0; i < 240; ++i) s.world.runFrame(1.0 / 60.0);
  EXPECT_EQ(s.count("Trap: enter Guard"), 1);
  EXPECT_EQ(s.count("Guard: enter Trap"), 1);
  EXPECT_EQ(s.count("Trap: exit Guard"), 1);
}

TEST(Navigation, MeshBuiltOffTheMainThreadIsUsable) {
  NavScene s;
  s.floor();
  NavAgent& a = s.agent({-5, 0, 0});
  a.setDestination({5, 0, 0});
  const NavGeometry geometry = collectNavGeometry(s.world);
  auto built = std::async(std::launch::async, [&] { return buildNavMesh(geometry, s.service().settings()); });
  for (int i = 0; i < 10; ++i) s.world.runFrame(1.0 / 60.0);
  EXPECT_EQ(a.object().position(), Vec3(-5, 0, 0)) << "no mesh yet: it waits";
  NavBuildResult result = built.get();
  ASSERT_TRUE(result.mesh) << result.error;
  s.service().setMesh(result.mesh);
  ASSERT_LT(s.walkUntilStill(a, 600), 600);
  EXPECT_LT(glm::distance(a.object().position(), Vec3(5, 0, 0)), 0.05f);
}

TEST(Navigation, BadInputIsLoggedAndNothingBreaks) {
  NavScene s;
  NavAgent& early = s.agent({0, 0, 0}, "Early");
  EXPECT_FALSE(s.service().rebuild(s.world));
  EXPECT_TRUE(s.log.contains("navigation: no navigation mesh for this scene: there is no walkable geometry"));
  early.setDestination({1, 0, 1});
  s.steps(5);
  EXPECT_EQ(early.object().position(), Vec3(0, 0, 0));

  s.floor(10);
  ASSERT_TRUE(s.service().rebuild(s.world));
  NavAgent& lost = s.agent({50, 0, 50}, "Lost");
  EXPECT_FALSE(lost.isOnMesh());
  EXPECT_TRUE(s.log.contains("NavAgent on \"Lost\" at (50.00, 0.00, 50.00) is not on the navigation mesh"));
  lost.setDestination({0, 0, 0});
  EXPECT_FALSE(lost.warp({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
  early.setDestination({0, 0, std::numeric_limits<float>::infinity()});
  EXPECT_TRUE(s.log.contains("NavAgent on \"Early\" was given a non-finite destination"));
  early.setDestination({0, 0, 80});
  EXPECT_TRUE(s.log.contains("destination (0.00, 0.00, 80.00) of \"Early\" is nowhere near the navigation mesh"));
  s.steps(30);
  EXPECT_EQ(lost.object().position(), Vec3(50, 0, 50));
  EXPECT_TRUE(lost.warp({2, 0, 2}));
  EXPECT_TRUE(lost.isOnMesh());

  NavBuildSettings bad;
  bad.cellSize = 0.0f;
  EXPECT_FALSE(buildNavMesh(collectNavGeometry(s.world), bad).mesh);
  NavGeometry nan;
  nan.triangles = {{0, 0, 0}, {1, 0, std::numeric_limits<float>::quiet_NaN()}, {1, 0, 1}};
  EXPECT_EQ(buildNavMesh(nan, {}).error, "the walkable geometry has a non-finite point");
}

}  // namespace
}  // namespace tiptoe::test
