/*
 * Waits kDelay after waking, then loads the main menu scene.
 */
#include "game/flow/GeneralMenuLoad.h"

#include "engine/core/World.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"

namespace tiptoe::game {

// The scheduled name is the one LoadMainMenu is registered under below, so both strings must
// change together.
void GeneralMenuLoad::wake() { schedule("LoadMainMenu", kDelay); }

void GeneralMenuLoad::LoadMainMenu() { world().services().get<SceneManager>().loadScene("MainMenu"); }

void registerGeneralMenuLoad(TypeRegistry& registry) {
  registerType<GeneralMenuLoad>(registry, "GeneralMenuLoad", [](TypeBuilder<GeneralMenuLoad>& t) {
    t.op("LoadMainMenu", &GeneralMenuLoad::LoadMainMenu);
  });
}

}  // namespace tiptoe::game
