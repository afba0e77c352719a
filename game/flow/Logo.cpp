/*
 * Holds the logo until the application's frame count reaches kFrames, then loads the main menu.
 */
#include "game/flow/Logo.h"

#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"

namespace tiptoe::game {

void Logo::start() { startSequence(LogoWait()); }

// The count is tested before waiting, so with 180 frames already counted it moves on without
// waiting.
Sequence Logo::LogoWait() {
  auto& app = world().services().get<AppServices>();
  while (app.frameCount() < kFrames) co_await nextFrame();
  world().services().get<SceneManager>().loadScene("MainMenu");
}

void registerLogo(TypeRegistry& registry) {
  registerType<Logo>(registry, "Logo", [](TypeBuilder<Logo>&) {});
}

}  // namespace tiptoe::game
