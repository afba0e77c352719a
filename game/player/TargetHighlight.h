#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

class FirstPersonController;

/// Makes what the player can act on right now glow softly: the item the pick button
/// would take, the door or lock its button would work, the bed the hide button would
/// use. It only follows the offers the controller already makes, so what glows is
/// always what a button press would reach. Sits next to the FirstPersonController.
class TargetHighlight : public Component {
 public:
  float strength = 1.0f;    ///< peak glow, 0 to 1
  float pulseSpeed = 4.0f;  ///< radians a second of the slow pulse
  std::vector<Ref<Object>> targets;  ///< what glows this frame
  Ref<FirstPersonController> controller;  ///< on the same object, taken at start

  void start() override;
  void lateUpdate() override;

 private:
  void setGlow(Object& target, float amount);
};

void registerTargetHighlight(TypeRegistry& registry);

}  // namespace tiptoe::game
