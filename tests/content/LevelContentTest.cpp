// The shipped levels as a designer needs them to hold: every guard's patrol can be
// walked on the navigation mesh, point to point and back to the start, and each level
// holds the pieces its goal and its floors rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/GameSession.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "game/actors/GuardsAI.h"
#include "game/world/FloorsChange.h"
#include "game/world/MapCameraContr.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets";

class ShippedLevel : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    addGameModules(modules_);
    prefs_ = std::filesystem::temp_directory_path() / ("tiptoe-content-" + std::to_string(::getpid()) + ".json");
    session_ = std::make_unique<GameSession>(modules_, SessionConfig{kAssets, prefs_, 7, true});
    session_->startScene(GetParam());
  }
  World& world() { return session_->world(); }
  NavigationService& nav() { return *world().services().find<NavigationService>(); }

  void TearDown() override {
    session_.reset();
    std::error_code ec;
    std::filesystem::remove(prefs_, ec);
  }

  ModuleList modules_;
  std::filesystem::path prefs_;
  std::unique_ptr<GameSession> session_;
};

TEST_P(ShippedLevel, EveryPatrolLegIsWalkable) {
  ASSERT_TRUE(nav().mesh());
  std::vector<GuardsAI*> guards;
  for (Object* o : world().allObjects()) {
    if (auto* g = o->getComponent<GuardsAI>()) guards.push_back(g);
  }
  ASSERT_GE(guards.size(), 3u);
  std::vector<int> floors;
  for (GuardsAI* g : guards) {
    ASSERT_FALSE(g->patrolPoints.empty()) << g->object().name();
    std::vector<Vec3> stops{g->object().position()};
    for (const auto& p : g->patrolPoints) stops.push_back(p->position());
    stops.push_back(g->patrolPoints.front()->position());
    for (std::size_t i = 1; i < stops.size(); ++i) {
      bool partial = true;
      const auto path = nav().findPath(stops[i - 1], stops[i], &partial);
      ASSERT_FALSE(path.empty()) << g->object().name() << " leg " << i;
      EXPECT_FALSE(partial) << g->object().name() << " cannot walk leg " << i << " from (" << stops[i - 1].x << ", "
                            << stops[i - 1].y << ", " << stops[i - 1].z << ") to (" << stops[i].x << ", " << stops[i].y
                            << ", " << stops[i].z << "); the path ends at (" << path.back().x << ", " << path.back().y << ", "
                            << path.back().z << ")";
      // Patrol points count as reached within half a metre; the mesh must come that close
      // (it lies a few centimetres above the floor, so only the horizontal part counts).
      const Vec3 miss = path.back() - stops[i];
      EXPECT_LT(std::hypot(miss.x, miss.z), GuardsAI::kArrived - 0.05f)
          << g->object().name() << " leg " << i << " ends off the point";
    }
  }
}

TEST_P(ShippedLevel, HasTwoFloorsWithZonesAndAMapCamera) {
  std::vector<int> zoneFloors;
  int mapCameras = 0;
  for (Object* o : world().allObjects()) {
    if (auto* z = o->getComponent<FloorsChange>()) zoneFloors.push_back(z->floorNumber);
    if (o->getComponent<MapCameraContr>()) ++mapCameras;
  }
  EXPECT_NE(std::find(zoneFloors.begin(), zoneFloors.end(), 1), zoneFloors.end());
  EXPECT_NE(std::find(zoneFloors.begin(), zoneFloors.end(), 2), zoneFloors.end());
  EXPECT_EQ(mapCameras, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Values("2", "4", "5"));

}  // namespace
}  // namespace tiptoe::game::test
