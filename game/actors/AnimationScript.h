#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// Decorative motion in the object's own space: a spin (fans, a weather vane), a
/// back-and-forth swing (a hanging lamp, a sign) and a size pulse (an alarm light),
/// each switched on by itself, all under one master switch.
class AnimationScript : public Component {
 public:
  bool animate = false;  ///< off: nothing moves, whatever the other switches say
  bool spin = false;
  bool swing = false;
  bool pulse = false;
  Vec3 spinAngles{0.0f};  ///< degrees a second about local x, y and z, before spinSpeed
  float spinSpeed = 0.0f;
  /// m along local forward every frame, not every second: the swing's reach follows the
  /// frame rate. Its sign flips at every second phase change.
  float swingStep = 0.0f;
  float swingTime = 0.0f;  ///< s between phase changes of the swing
  Vec3 scaleA{0.0f};       ///< one end of the pulse (local scale)
  Vec3 scaleB{0.0f};       ///< the other end; the first phase heads here
  float pulseSpeed = 0.0f; ///< share of the way to the target covered per second
  float pulseTime = 0.0f;  ///< s between switches of the target

  void update() override;

  bool swingingForward() const { return swingForward; }
  bool headingToScaleB() const { return towardScaleB; }

 private:
  friend void registerAnimationScript(TypeRegistry& registry);

  void Spin(float dt);
  void Swing(float dt);
  void Pulse(float dt);

  bool swingForward = true;
  float swingTimer = 0.0f;
  bool towardScaleB = true;
  float pulseTimer = 0.0f;
};

void registerAnimationScript(TypeRegistry& registry);

}  // namespace tiptoe::game
