/*
 * Asks FirstPersonController for the level number in the active scene's name and writes it to a
 * label whenever the component is enabled.
 */
#include "game/ui/LevelNumberText.h"

#include <string>

#include "engine/core/World.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/player/FirstPersonController.h"

namespace tiptoe::game {

void LevelNumberText::onEnable() {
  auto* label = getComponent<Label>();
  const auto* scenes = world().services().find<SceneManager>();
  if (!label || !scenes) return;
  const auto level = FirstPersonController::levelOfSceneName(scenes->activeSceneName());
  // A scene name that yields no number leaves the label's present text alone, as does a missing
  // label or scene manager.
  if (level) label->setText(std::to_string(*level));
}

void registerLevelNumberText(TypeRegistry& registry) {
  registerType<LevelNumberText>(registry, "LevelNumberText", [](TypeBuilder<LevelNumberText>& t) {
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "Label");
  });
}

}  // namespace tiptoe::game
