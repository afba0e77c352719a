#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/player/InputAdapters.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// Turns the player with the look pad: yaw on the body, pitch on the camera, each
/// towards a target rotation; the pitch is kept between MinimumX and MaximumX.
/// Sensitivities are degrees per frame for a look value of 20.
class PlayerLook : public Component {
 public:
  float XSensitivity = 25.0f;
  float YSensitivity = 16.0f;
  bool clampVerticalRotation = true;
  float MinimumX = -90.0f;  ///< degrees, looking up
  float MaximumX = 90.0f;   ///< degrees, looking down
  bool smooth = false;
  float smoothTime = 5.0f;  ///< turn rate towards the targets when smoothing, per second
  Quat m_CharacterTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  Quat m_CameraTargetRot{1.0f, 0.0f, 0.0f, 0.0f};

  void InitLook(const Object& character, const Object& camera);
  void ApplyLook(Object& character, Object& camera);
  /// The pitch of a rotation about the sideways axis, limited to MinimumX..MaximumX.
  Quat ClampPitch(Quat q) const;

 private:
  std::optional<LookInput> input_;
};

void registerPlayerLook(TypeRegistry& registry);

}  // namespace tiptoe::game
