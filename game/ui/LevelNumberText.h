#pragma once
#include "engine/core/Component.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// Puts the level's number into the label on its object wherever the text says
/// "{level}", each time the object is shown. It sits after the label's translation,
/// so every language places the number where its sentence wants it.
class LevelNumberText : public Component {
 public:
  static constexpr const char* kPlaceholder = "{level}";

  void onEnable() override;
};

void registerLevelNumberText(TypeRegistry& registry);

}  // namespace tiptoe::game
