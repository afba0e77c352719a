// The game's engine modules put together the way the host runs them.
#include <gtest/gtest.h>

#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationService.h"

namespace tiptoe::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TIPTOE_SOURCE_DIR) / "tests/engine/app/fixtures/walkable";

TEST(EngineModules, EachSceneGetsItsNavigationMeshBeforeItsAgentsWake) {
  ModuleList modules;
  addEngineModules(modules);
  GameSession session(modules, {.assets = kAssets});
  session.startScene("Yard");
  auto& nav = session.world().services().get<NavigationService>();
  ASSERT_NE(nav.mesh(), nullptr);

  Object* walker = session.world().findObject("Walker");
  ASSERT_NE(walker, nullptr);
  walker->getComponent<NavAgent>()->setDestination({5, 0, 0});
  for (int i = 0; i < 300; ++i) session.runFrame(1.0 / 60.0);
  EXPECT_NEAR(walker->position().x, 5.0f, 0.1f) << "the agent walked on the scene's mesh";

  session.scenes().loadNow("Empty");
  EXPECT_EQ(nav.mesh(), nullptr) << "a scene with nothing to walk on has no mesh";
}

}  // namespace
}  // namespace tiptoe::test
