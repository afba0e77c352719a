// The game's engine modules put together the way the host runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationService.h"
#include "engine/scene/SceneError.h"

namespace tiptoe::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TIPTOE_SOURCE_DIR) / "tests/engine/app/fixtures/walkable";

TEST(EngineModules, EachSceneGetsItsNavigationMeshBeforeItsAgentsWake) {
  ModuleList modules;
  addEngineModules(modules);
  // The module list is declared before the session and is therefore destroyed after it, so the
  // session never outlives the modules it was given.
  GameSession session(modules, {.assets = kAssets});
  session.startScene("Yard");
  // This reference is used again after the second scene load, so the service has to stay the same
  // object while its mesh changes.
  auto& nav = session.world().services().get<NavigationService>();
  ASSERT_NE(nav.mesh(), nullptr);

  Object* walker = session.world().findObject("Walker");
  ASSERT_NE(walker, nullptr);
  walker->getComponent<NavAgent>()->setDestination({5, 0, 0});
  // 300 frames of 1/60 s give the walker five seconds to reach x = 5.
  for (int i = 0; i < 300; ++i) session.runFrame(1.0 / 60.0);
  EXPECT_NEAR(walker->position().x, 5.0f, 0.1f) << "the agent walked on the scene's mesh";

  session.scenes().loadNow("Empty");
  EXPECT_EQ(nav.mesh(), nullptr) << "a scene with nothing to walk on has no mesh";
}

// A module that refuses its project section makes a broken project file, reported with the
// file's name, never an exception that ends the process.
TEST(EngineModules, AProjectValueAModuleRefusesIsABrokenProjectFile) {
  // The cases rewrite project.json, so they work on a copy. The process id keeps test runs going
  // on at the same time apart, and the removal clears leftovers from an earlier process with the
  // same id.
  const auto assets = std::filesystem::temp_directory_path() / ("tiptoe-bad-project-" + std::to_string(::getpid()));
  std::filesystem::remove_all(assets);
  std::filesystem::copy(kAssets, assets, std::filesystem::copy_options::recursive);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("ui": {"canvas": [0, -5]})", "ui.canvas"},
      {R"("input": {"mouseLookScale": "fast"})", "input.mouseLookScale"},
  };
  for (const auto& [section, message] : cases) {
    SCOPED_TRACE(section);
    // Reads the untouched fixture rather than the copy, so the bad section of the previous case is
    // gone and exactly one problem remains to be reported.
    nlohmann::json project = nlohmann::json::parse(std::ifstream(kAssets / "project.json"));
    // update replaces a whole top-level section; it does not merge the keys inside it.
    project.update(nlohmann::json::parse("{" + section + "}"));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // session reads it.
    std::ofstream(assets / "project.json") << project.dump();
    ModuleList modules;
    addEngineModules(modules);
    try {
      GameSession session(modules, {.assets = assets});
      ADD_FAILURE() << "the session started";
    } catch (const SceneError& e) {
      ASSERT_EQ(e.problems().size(), 1u);
      EXPECT_NE(e.problems()[0].find((assets / "project.json").string() + ": "), std::string::npos) << e.problems()[0];
      EXPECT_NE(e.problems()[0].find(message), std::string::npos) << e.problems()[0];
    }
  }
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace tiptoe::test
