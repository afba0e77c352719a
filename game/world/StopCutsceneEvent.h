#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

class UIGameplayScript;

/// The scene's way to end the level-1 intro: an animation event at the end of the
/// intro camera's shots or a skip button calls StopSceneEvent by name.
class StopCutsceneEvent : public Component {
 public:
  Ref<UIGameplayScript> gameplayScreen;  ///< found at start on "Canvas"

  void start() override;
  void StopSceneEvent();
};

void registerStopCutsceneEvent(TypeRegistry& registry);

}  // namespace tiptoe::game
