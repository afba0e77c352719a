#pragma once
#include "engine/core/Component.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// A hand-over screen: whatever scene carries it shows for 2.8 s of game time and
/// then gives way to the main menu.
class GeneralMenuLoad : public Component {
 public:
  static constexpr double kDelay = 2.8;

  void wake() override;
  void LoadMainMenu();
};

void registerGeneralMenuLoad(TypeRegistry& registry);

}  // namespace tiptoe::game
