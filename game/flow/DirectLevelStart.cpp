#include "game/flow/DirectLevelStart.h"

#include <memory>

#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/FirstStart.h"
#include "game/player/FirstPersonController.h"

namespace tiptoe::game {

void DirectLevelStart::install(World& world) {
  auto* scenes = world.services().find<SceneManager>();
  if (!scenes) return;
  auto first = std::make_shared<bool>(true);
  scenes->addBuiltHook([first](World& w, const SceneData& scene, const std::vector<Object*>&) {
    if (!*first) return;
    *first = false;
    prepare(w, scene.name.c_str());
  });
}

bool DirectLevelStart::prepare(World& world, const char* sceneName) {
  if (!FirstPersonController::levelOfSceneName(sceneName)) return false;
  auto* prefs = world.services().find<PreferenceStore>();
  if (!prefs) return true;
  auto* app = world.services().find<AppServices>();
  applyFirstStartDefaults(*prefs, app ? app->systemLanguage() : std::string());
  return true;
}

}  // namespace tiptoe::game
