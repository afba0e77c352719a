#pragma once
#include <string_view>

namespace tiptoe {
class InputService;
class World;
}  // namespace tiptoe

namespace tiptoe::game {

/// The game's one way to the movement controls: the on-screen joystick and jump
/// button (keyboard and gamepad on the desktop). Axes are smoothed and about -1..1.
class MovementInput {
 public:
  static constexpr const char* kHorizontal = "Horizontal";  ///< strafe, positive right
  static constexpr const char* kVertical = "Vertical";      ///< forward, positive ahead
  static constexpr const char* kJump = "Jump";

  explicit MovementInput(World& world);
  float GetAxis(std::string_view name) const;
  /// True only in the frame the button went down.
  bool GetButtonDown(std::string_view name) const;

 private:
  InputService* input_;
};

/// The game's one way to the touch look pad. Values have no fixed range: callers
/// scale them by their sensitivity. With no pad registered the engine's own named
/// axes (mouse, right stick) answer.
class LookInput {
 public:
  static constexpr const char* kHorizontal = "Horizontal1";  ///< yaw, positive turns right
  static constexpr const char* kVertical = "Vertical1";      ///< pitch, positive looks up

  explicit LookInput(World& world);
  float GetAxis(std::string_view name) const;

 private:
  InputService* input_;
};

}  // namespace tiptoe::game
