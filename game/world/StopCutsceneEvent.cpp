/*
 * Relays a named operation to the gameplay screen, which start looks up once; StopSceneEvent uses
 * the result unchecked, so start has to come first.
 */
#include "game/world/StopCutsceneEvent.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

void StopCutsceneEvent::start() {
  gameplayScreen = world().findObject("Canvas")->getComponent<UIGameplayScript>();
}

void StopCutsceneEvent::StopSceneEvent() { gameplayScreen->StopCutScene(); }

void registerStopCutsceneEvent(TypeRegistry& registry) {
  registerType<StopCutsceneEvent>(registry, "StopCutsceneEvent", [](TypeBuilder<StopCutsceneEvent>& t) {
    t.state("gameplayScreen", &StopCutsceneEvent::gameplayScreen);
    t.partner(PartnerInfo::Kind::ComponentOnNamed, "Canvas", "UIGameplayScript");
    // Scenes call the operation by this string, so changing it would break their events and
    // buttons.
    t.op("StopSceneEvent", &StopCutsceneEvent::StopSceneEvent);
  });
}

}  // namespace tiptoe::game
