#pragma once
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// The first scene's hand-over to the main menu: once the application has drawn
/// 180 frames (counted from its start, not the scene's) it loads "MainMenu". On a
/// slow machine the logo therefore stays longer, never shorter.
class Logo : public Component {
 public:
  static constexpr int kFrames = 180;

  void start() override;
  Sequence LogoWait();
};

void registerLogo(TypeRegistry& registry);

}  // namespace tiptoe::game
