// Every shipped scene, built and woken as the game runs it, keeps the structure the
// game's components find their parts by, now that models bring parts of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/GameSession.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneList.h"
#include "engine/view/Camera.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ModelRenderer.h"
#include "game/actors/GuardsAI.h"
#include "game/player/BedCamera.h"
#include "game/player/FirstPersonController.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"
#include "game/world/WindowsScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

// Taken from the compile-time source path, so the test reads the source tree's assets whatever
// folder it is started from.
const std::filesystem::path kAssets = std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets";

// Pre-order: the object itself is visited first, then each child's whole subtree in child order.
void walk(Object& o, const std::function<void(Object&)>& visit) {
  visit(o);
  for (Object* c : o.children()) walk(*c, visit);
}

// Looks through the whole subtree, the object included, so a mesh nested several levels down
// counts as well as one on the object itself.
bool drawsSomething(Object& o) {
  bool found = false;
  walk(o, [&](Object& x) { found = found || x.getComponent<MeshRenderer>(); });
  return found;
}

class ShippedScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScene, KeepsThePartsItsComponentsFindByPlace) {
  ModuleList modules;
  addGameModules(modules);
  // The process id keeps test processes running side by side from sharing one preferences file.
  const auto prefs = std::filesystem::temp_directory_path() / ("tiptoe-structure-" + std::to_string(::getpid()) + ".json");
  GameSession session(modules, SessionConfig{kAssets, prefs, 7, true});
  session.startScene(GetParam());
  // One frame runs before anything is examined, so the checks see the scene as it stands in play
  // and not merely as it was built.
  session.runFrame(1.0 / 60.0);
  World& world = session.world();
  const LayerNames& layers = world.layers();
  const auto layer = [&](const Object& o) { return layers.layerName(o.layer()); };

  for (Object* o : world.allObjects()) {
    const std::string at = o->path();
    if (o->getComponent<FirstPersonController>()) {
      // ASSERT and not EXPECT: it ends the test body, so front() is never called on an empty list.
      ASSERT_FALSE(o->children().empty()) << at;
      EXPECT_EQ(o->children().front()->children().size(), 2u) << at << ": the camera holds the hold point and the hands";
    }
    if (o->getComponent<BedCamera>()) {
      ASSERT_FALSE(o->children().empty()) << at;
      EXPECT_TRUE(o->children().front()->getComponent<Camera>()) << at << ": a bed's first child is its camera";
    }
    if (o->getComponent<WindowsScript>()) {
      ASSERT_GE(o->children().size(), 2u) << at;
      EXPECT_TRUE(drawsSomething(*o->children()[0]) && drawsSomething(*o->children()[1])) << at << ": the two panes come first";
    }
    if (o->getComponent<DoorsLogicScript>()) {
      EXPECT_EQ(o->tag(), "Door") << at;
      EXPECT_EQ(layer(*o), "DoorMainLayer") << at;
      EXPECT_TRUE(o->getComponent<Collider>()) << at << ": the door has the collider the player aims at";
      // The walk starts at the door object, which has to be on DoorMainLayer, so a MeshRenderer on
      // that object itself would fail here; door meshes belong on its descendants.
      walk(*o, [&](Object& part) {
        // This return skips one part only. The walk still goes on to its children, and each of
        // them is tested for a LocksScript above it in turn, so a lock's meshes are free to use
        // another layer.
        if (part.getComponentInParent<LocksScript>()) return;
        if (part.getComponent<MeshRenderer>()) {
          EXPECT_EQ(layer(part), "DoorLayer") << part.path() << ": door geometry";
        }
      });
    }
    if (o->getComponent<GuardsAI>()) {
      const Collider* c = o->getComponent<Collider>();
      ASSERT_TRUE(c) << at;
      EXPECT_TRUE(c->isTrigger) << at;
      EXPECT_EQ(layer(*o), "PlayerLayer") << at;
    }
    if (const auto* m = o->getComponent<ModelRenderer>(); m && m->model) {
      EXPECT_TRUE(m->placed) << at;
      // The model's parts are the last children, after the object's own.
      const std::size_t parts = m->model->roots.size();
      // Also guards the loop below: the sizes are unsigned, so with fewer children than parts the
      // subtraction would wrap to a huge start index.
      ASSERT_GE(o->children().size(), parts) << at;
      // With 5 children and 2 model roots this visits indexes 3 and 4 and leaves 0 to 2, the
      // object's own, free to have colliders.
      for (std::size_t i = o->children().size() - parts; i < o->children().size(); ++i) {
        walk(*o->children()[i], [&](Object& part) {
          EXPECT_FALSE(part.getComponent<Collider>()) << part.path() << ": an imported part blocks sight and pick rays";
        });
      }
    }
  }
  // The error_code overload does not throw, so a file that was never written or is already gone
  // does not fail the test.
  std::error_code ec;
  std::filesystem::remove(prefs, ec);
}

// Evaluated while the tests are being registered, before any test body runs. A scene added to
// scenes.json gets its own test with no change here.
std::vector<std::string> shippedScenes() {
  return SceneList::load(kAssets / "scenes.json").names();
}

// GoogleTest accepts only letters, digits and underscores in these names, so scene names must keep
// to them; scene "2" becomes "Scene2".
INSTANTIATE_TEST_SUITE_P(All, ShippedScene, ::testing::ValuesIn(shippedScenes()),
                         [](const auto& info) { return "Scene" + info.param; });

}  // namespace
}  // namespace tiptoe::game::test
