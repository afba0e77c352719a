/*
 * Checks the map's three parts in a headless world: the camera that hovers over the player, the
 * zones that set a floor number, and the generator that switches off random map items. The
 * player's floor is a static of the camera class, so it passes from one world to the next and the
 * tests that change it put it back to 1. Zone tests move a tagged walker and run a few frames so
 * that the overlap can be noticed. Item tests compare the result with a second random generator
 * given the same seed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/physics/CharacterMover.h"
#include "game/actors/GuardsAI.h"
#include "game/world/FloorsChange.h"
#include "game/world/MapCameraContr.h"
#include "game/world/MapItemsGenerator.h"
#include "tests/game/world/WorldFixture.h"

namespace tiptoe::game::test {
namespace {

/// Moves its object by `step` in every frame update, so a late update sees the
/// position of the same frame.
struct Walker : Component {
  Vec3 step{0.0f};
  void update() override { object().setPosition(object().position() + step); }
};

TEST(MapCamera, HoversExactlyHeightAboveThePlayerAndKeepsItsRotation) {
  struct Case {
    float height;
    Vec3 start;
    Vec3 step;
    Quat rotation;
  };
  const Case cases[] = {
      {110.0f, {0, 0, 0}, {0.1f, 0, 0.05f}, angleAxisDegrees(90.0f, kRight)},
      {7.5f, {-3, 4.2f, 12}, {0, -0.02f, 0.3f}, angleAxisDegrees(90.0f, kRight) * angleAxisDegrees(30.0f, kUp)},
      {0.0f, {5, 1, -5}, {-0.2f, 0.01f, 0}, Quat(1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    WorldFixture f;
    Object& player = f.world().create("Player");
    player.setPosition(c.start);
    player.addComponent<Walker>().step = c.step;
    Object& cam = f.world().create("MapCamera");
    cam.setRotation(c.rotation);
    cam.addComponent<MapCameraContr>().height = c.height;
    // Compared after each frame and without tolerance: a camera that moved before the player did
    // would trail by one step, for instance 0.1 along x in the first case.
    for (int i = 0; i < 30; ++i) {
      f.frame();
      const Vec3 want = player.position() + Vec3(0, c.height, 0);
      ASSERT_EQ(cam.position(), want) << "height " << c.height << ", frame " << i;
    }
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::fabs(glm::dot(cam.rotation(), c.rotation)), 1.0f - 1e-6f) << "the map never turns";
  }
}

// The decoy carries the tag "Player" and stands at (50, 0, 50). The camera must end over the
// object of that name instead, at y 2 + 10 = 12.
TEST(MapCamera, FindsThePlayerByNameNotByTag) {
  WorldFixture f;
  Object& tagged = f.world().create("Someone");
  tagged.setTag("Player");
  tagged.setPosition({50, 0, 50});
  Object& named = f.world().create("Player");
  named.setPosition({1, 2, 3});
  Object& cam = f.world().create("MapCamera");
  cam.addComponent<MapCameraContr>().height = 10.0f;
  f.frame();
  EXPECT_EQ(cam.position(), Vec3(1, 12, 3));
}

struct FloorZones : ::testing::Test {
  // playerFloor is static and outlives each world, so it is set both before and after a test;
  // otherwise the order of the tests would change their results.
  FloorZones() { MapCameraContr::playerFloor = 1; }
  ~FloorZones() override { MapCameraContr::playerFloor = 1; }

  Object& zone(Vec3 at, int floor) {
    Object& z = f.place("FloorZone", at);
    // The copy has already woken when its number is set, so a zone must use the value it holds
    // when something enters, not one remembered from waking.
    z.getComponent<FloorsChange>()->floorNumber = floor;
    return z;
  }
  Object& walker(const std::string& tag, Vec3 at) {
    Object& o = f.world().create("Walker" + tag);
    o.setTag(tag);
    o.setPosition(at);
    o.addComponent<CharacterMover>().height = 1.8f;
    return o;
  }
  WorldFixture f;
};

TEST_F(FloorZones, ThePlayerTakesTheFloorOfEachZoneItEntersAndKeepsItOutside) {
  zone({0, 0, 0}, 2);
  zone({20, 0, 0}, -1);
  Object& player = walker("Player", {-10, 0.9f, 0});
  f.frames(3);
  EXPECT_EQ(MapCameraContr::playerFloor, 1);
  player.setPosition({0, 0.9f, 0});
  f.frames(3);
  EXPECT_EQ(MapCameraContr::playerFloor, 2);
  player.setPosition({10, 0.9f, 0});
  // x 10 lies between the two zones, so the 2 read here can only be left over from the first.
  f.frames(3);
  EXPECT_EQ(MapCameraContr::playerFloor, 2) << "leaving a zone keeps its floor";
  player.setPosition({20, 0.9f, 0});
  f.frames(3);
  EXPECT_EQ(MapCameraContr::playerFloor, -1) << "any whole number is a floor";
}

TEST_F(FloorZones, AGuardColliderWritesTheFloorOfTheGuardAboveItAndLeavesThePlayersAlone) {
  zone({0, 0, 0}, 3);
  // The brain sits on the parent; it never starts here (no level around it), which
  // is all this zone needs.
  Object& guard = f.world().create("Guard");
  auto& brain = guard.addComponent<GuardsAI>();
  brain.setEnabled(false);
  Object& body = walker("Enemy", {-10, 0.9f, 0});
  // The collider that meets the zone sits on the child, while the brain is on the parent, so the
  // zone has to look upward from the body that entered.
  body.setParent(&guard);
  Object& stranger = walker("Untagged", {-10, 0.9f, 0});
  f.frames(2);
  body.setPosition({0, 0.9f, 0});
  stranger.setPosition({0, 0.9f, 0});
  f.frames(3);
  EXPECT_EQ(brain.floorNumber, 3);
  EXPECT_EQ(MapCameraContr::playerFloor, 1);
}

// The walker never crosses the zone's border here; overlapping it from the first frame must count
// as entering.
TEST_F(FloorZones, APlayerStartingInsideAZoneGetsItsFloor) {
  zone({0, 0, 0}, 4);
  walker("Player", {0, 0.9f, 0});
  f.frames(2);
  EXPECT_EQ(MapCameraContr::playerFloor, 4);
}

TEST(PlayerFloor, OutlivesTheSceneItWasSetIn) {
  // The process id keeps test runs going on at the same time from sharing one preference file.
  const auto prefs = std::filesystem::temp_directory_path() / ("tiptoe-floor-" + std::to_string(::getpid()) + ".json");
  WorldFixture f(0, prefs);
  // The logo scene holds no player of its own (and hands over to the menu only at
  // the application's frame 180, far beyond this test).
  f.session().startScene("Logo");
  MapCameraContr::playerFloor = 3;
  f.session().scenes().loadNow("Logo");
  Object& player = f.world().create("Player");
  player.setPosition({0, 0, 0});
  f.world().create("MapCamera").addComponent<MapCameraContr>();
  f.frames(2);
  EXPECT_EQ(MapCameraContr::playerFloor, 3) << "a new level inherits the last floor until a zone says otherwise";
  // This test does not use the FloorZones fixture, so it has to reset the static floor itself.
  MapCameraContr::playerFloor = 1;
  std::filesystem::remove(prefs);
}

// ---- map items ----

struct Thinning {
  std::vector<Object*> items;
  MapItemsGenerator* generator = nullptr;
};

Thinning makeItems(WorldFixture& f, int n, const std::vector<int>& startOff = {}) {
  Thinning t;
  // Created unfinished so that the generator does not wake before its list is filled and the items
  // in startOff are switched off; finishConstruction lets it go on.
  Object& holder = f.world().createUnfinished("MapItems");
  t.generator = &holder.addComponent<MapItemsGenerator>();
  for (int i = 0; i < n; ++i) {
    Object& item = f.world().create("Item" + std::to_string(i));
    t.items.push_back(&item);
    t.generator->mapItems.emplace_back(&item);
  }
  for (int i : startOff) t.items[static_cast<std::size_t>(i)]->setActive(false);
  f.world().finishConstruction(holder);
  return t;
}

TEST(MapItems, TenItemsEndWithExactlyTheFourteenSeededPicksSwitchedOff) {
  for (std::uint64_t seed : {1u, 7u, 42u, 2024u}) {
    WorldFixture f;
    f.world().random().seed(seed);
    // A second generator with the same seed foretells the picks. Picks may repeat, and a repeat
    // hides nothing new, so the 14 draws from 10 items leave a number of items on that depends on
    // the seed.
    Random same(seed);
    std::vector<bool> expectOn(10, true);
    for (int k = 0; k < 14; ++k) expectOn[static_cast<std::size_t>(same.below(10))] = false;
    // An item already off stays off and costs no pick of its own.
    expectOn[3] = false;
    Thinning t = makeItems(f, 10, {3});
    f.frame();
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(t.items[static_cast<std::size_t>(i)]->activeSelf(), expectOn[static_cast<std::size_t>(i)])
          << "seed " << seed << ", item " << i;
    }
    // Exactly 14 draws were made: the next one matches the copy's next one.
    EXPECT_EQ(f.world().random().below(1000), same.below(1000)) << "seed " << seed;
  }
}

// With one item each draw can only give index 0, so it is hidden whatever the seed. With an empty
// list the world's next number still equals the first one of a fresh generator, which shows that
// nothing was drawn.
TEST(MapItems, OneItemAlwaysEndsHiddenAndAnEmptyListDrawsNothing) {
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    WorldFixture f;
    f.world().random().seed(seed);
    Thinning t = makeItems(f, 1);
    f.frame();
    EXPECT_FALSE(t.items[0]->activeSelf()) << "seed " << seed;
  }
  WorldFixture f;
  f.world().random().seed(5);
  Random same(5);
  makeItems(f, 0);
  f.frame();
  EXPECT_EQ(f.world().random().below(1000), same.below(1000));
}

TEST(MapItems, AnEmptyEntryIsRefusedByTheScene) {
  WorldFixture f;
  const auto report = f.check(R"({"objects": [
    {"name": "A"},
    {"name": "Gen", "components": [{"type": "MapItemsGenerator", "fields": {"mapItems": ["A", null]}}]}
  ]})");
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("\"mapItems\": entry 1 is empty"), std::string::npos) << report.problems[0];
  EXPECT_NE(report.problems[0].find("Gen"), std::string::npos) << "names the object";
}

}  // namespace
}  // namespace tiptoe::game::test
