#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Animator;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// A door that opens and closes. It keeps the open state and drives the door's
/// animation controller through its bool "OpenDoor"; the swing itself is the
/// controller's clip. The player, guards and locks operate it; it decides nothing.
class DoorsLogicScript : public Component {
 public:
  /// The door is open; the player's door button toggles on it.
  bool isOpen = false;
  /// The player is offered the door button. A locked door starts without it and its
  /// lock grants it; guards open a door either way.
  bool usable = true;

  void start() override;
  void OpenDoor();
  void CloseDoor();

  static constexpr const char* kOpenParameter = "OpenDoor";

 private:
  friend void registerDoorsLogicScript(TypeRegistry& registry);

  Ref<Animator> doorAnimator_;
};

void registerDoorsLogicScript(TypeRegistry& registry);

}  // namespace tiptoe::game
