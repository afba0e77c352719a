// The recorder's restart: after a catch the plan goes on in the level loaded again, with the
// new scene's guards and no more leave to be seen; a restart before any catch is refused.
#include <gtest/gtest.h>

#include "engine/app/EngineModules.h"
#include "game/GameModule.h"
#include "game/player/FirstPersonController.h"
#include "tests/game/support/LevelFixture.h"
#include "tools/levelplay/LevelRun.h"
#include "tools/levelplay/RouteRecorder.h"

namespace tiptoe::levelplay {
namespace {

using game::test::FixtureAssets;
using Json = nlohmann::json;

struct Case {
  const char* what;
  const char* plan;
  bool ok;
  const char* error;  ///< a part of the error when not ok
};

TEST(RouteRecorder, RestartGoesOnInTheLevelLoadedAgain) {
  const Case cases[] = {
      {"caught, restarted and caught again", "allow seen\nwait 8\nrestart\nallow seen\nwait 8\n", true, ""},
      {"after the restart the guard may not see the player", "allow seen\nwait 8\nrestart\nwait 2\n", false,
       "line 4: Guard saw the player"},
      {"no catch to restart from", "restart\n", false, "line 1: restart: the level has not been lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureAssets assets;
    Json scene = FixtureAssets::levelScene();
    for (Json& o : scene["objects"]) {
      if (o["name"] == "Floor") o["components"][0]["fields"] = Json::parse(R"({"size": [30, 1, 30], "walkable": true})");
    }
    // A guard 8 m off, facing the player: it sees them at once, runs over and catches them.
    scene["objects"].push_back(Json::parse(R"({"name": "Guard", "template": "templates/Guard.json",
        "position": [0, 0, 8], "rotation": [0, 180, 0]})"));
    assets.writeScene("3", scene);
    ModuleList modules;
    addEngineModules(modules);
    modules.add<game::GameModule>();
    LevelRun run(modules, {assets.root(), "3", 7, 60.0});
    const RecordResult r = recordRoute(run, c.plan, "plan");
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (!c.ok) {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      continue;
    }
    EXPECT_NE(r.script.find("click Canvas/GameOverWindow/RestartButton"), std::string::npos) << r.script;
    ASSERT_TRUE(run.onLevel());
    EXPECT_TRUE(run.player().levelLost) << "the level loaded again was lost too";
    EXPECT_EQ(run.guards().size(), 1u);
  }
}

}  // namespace
}  // namespace tiptoe::levelplay
