/*
 * Hooks into scene building so that the first scene of a run gets an ad manager if it has none
 * and, when it is a level, the first-start preferences.
 */
#include "game/flow/DirectLevelStart.h"

#include <memory>

#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/ADManage.h"
#include "game/flow/FirstStart.h"
#include "game/player/FirstPersonController.h"

namespace tiptoe::game {

void DirectLevelStart::install(World& world) {
  auto* scenes = world.services().find<SceneManager>();
  if (!scenes) return;
  // Shared, so the flag outlives install and copies of the hook see the same value.
  auto first = std::make_shared<bool>(true);
  scenes->addBuiltHook([first](World& w, const SceneData& scene, const std::vector<Object*>& objects) {
    if (!*first) return;
    *first = false;
    bringAdManager(w, objects);
    prepare(w, scene.name.c_str());
  });
}

void DirectLevelStart::bringAdManager(World& world, const std::vector<Object*>& sceneObjects) {
  for (const Object* o : sceneObjects) {
    if (o->getComponent<ADManage>()) return;
  }
  world.create(kAdManagerName).addComponent<ADManage>();
}

bool DirectLevelStart::prepare(World& world, const char* sceneName) {
  if (!FirstPersonController::levelOfSceneName(sceneName)) return false;
  auto* prefs = world.services().find<PreferenceStore>();
  // Still true: the result says whether the scene is a level, not whether defaults were written.
  if (!prefs) return true;
  auto* app = world.services().find<AppServices>();
  applyFirstStartDefaults(*prefs, app ? app->systemLanguage() : std::string());
  return true;
}

}  // namespace tiptoe::game
