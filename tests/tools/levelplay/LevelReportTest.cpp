// The level report's close passes on a bare floor with one guard: a guard walking away from
// a player standing behind it passes close once; the same with a wall between is no pass
// and no approach; a guard walking at the player sees them, which is no pass either.
#include <gtest/gtest.h>

#include "engine/app/EngineModules.h"
#include "game/GameModule.h"
#include "tests/game/support/LevelFixture.h"
#include "tools/levelplay/LevelReport.h"
#include "tools/levelplay/LevelRun.h"

namespace tiptoe::levelplay {
namespace {

using game::test::FixtureAssets;
using Json = nlohmann::json;

struct Case {
  const char* what;
  float guardZ;     ///< the guard starts here on the player's line, the player at z 0
  float guardYaw;   ///< 0 faces +z, away from the player
  float pointZ;     ///< its one patrol point
  bool wall;        ///< a wall across the line at z 1
  int passes;
  bool seen;
  bool approached;  ///< some frame had the guard in clear line, unnoticed
};

RouteReport watch(const Case& c) {
  FixtureAssets assets;
  Json scene = FixtureAssets::levelScene();
  // A floor the guard can walk: a navigation mesh over 30 m of it.
  for (Json& o : scene["objects"]) {
    if (o["name"] == "Floor") o["components"][0]["fields"] = Json::parse(R"({"size": [30, 1, 30], "walkable": true})");
  }
  scene["objects"].push_back(Json::parse(R"({"name": "Point", "position": [0, 0, 0]})"));
  scene["objects"].back()["position"][2] = c.pointZ;
  Json guard = Json::parse(R"({"name": "Guard", "template": "templates/Guard.json",
      "overrides": [{"type": "GuardsAI", "fields": {"patrolPoints": ["Point"]}}]})");
  guard["position"] = Json::array({0, 0, c.guardZ});
  guard["rotation"] = Json::array({0, c.guardYaw, 0});
  scene["objects"].push_back(guard);
  if (c.wall) {
    scene["objects"].push_back(Json::parse(R"({"name": "Wall", "position": [0, 1.5, 1],
        "components": [{"type": "BoxCollider", "fields": {"size": [12, 3, 0.2]}}]})"));
  }
  assets.writeScene("3", scene);
  ModuleList modules;
  addEngineModules(modules);
  modules.add<game::GameModule>();
  LevelRun run(modules, {assets.root(), "3", 7, 60.0});
  ReportWatcher watcher(run);
  for (int frame = 0; frame < 6 * 60; ++frame) {
    run.step();
    watcher.sample();
  }
  return watcher.report();
}

TEST(LevelReport, CountsAGuardPassingCloseUnseenOnlyWithAClearLine) {
  const Case cases[] = {
      // Close by, the player's height counts in the viewing angle: 3.5 m off it is 165 degrees.
      {"walking away from the player's back", 3.5f, 0.0f, 13.0f, false, 1, false, true},
      {"the same behind a wall", 3.5f, 0.0f, 13.0f, true, 0, false, false},
      {"walking at the player", 8.0f, 180.0f, 1.0f, false, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteReport r = watch(c);
    EXPECT_EQ(r.closePasses, c.passes);
    EXPECT_EQ(r.seen, c.seen);
    EXPECT_EQ(r.closestUnseen >= 0.0, c.approached) << r.closestUnseen;
    if (c.approached) {
      EXPECT_LT(r.closestUnseen, 3.7);  // 3.5 m along the floor, the player 0.92 m up
    }
  }
}

}  // namespace
}  // namespace tiptoe::levelplay
