#pragma once
#include "engine/core/Component.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// Shows the level's number, read from the scene's name, in the label on its object
/// each time the object is shown. A number needs no translation: the words around it
/// are labels of their own.
class LevelNumberText : public Component {
 public:
  void onEnable() override;
};

void registerLevelNumberText(TypeRegistry& registry);

}  // namespace tiptoe::game
