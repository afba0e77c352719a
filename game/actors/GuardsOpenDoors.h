#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

class DoorsLogicScript;

/// A trigger volume around a door that lets guards through: every "Enemy" collider
/// walking in opens the door and every one walking out closes it. It does not count
/// them, so the first of two guards to leave closes the door on the second.
class GuardsOpenDoors : public Component {
 public:
  /// On this object or below it, the first found at start.
  Ref<DoorsLogicScript> door;

  void start() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;
};

void registerGuardsOpenDoors(TypeRegistry& registry);

}  // namespace tiptoe::game
