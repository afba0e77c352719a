/*
 * Collects look input in two target rotations, yaw for the character and pitch for the camera, and
 * turns the objects to them at once or by easing. InitLook has to run before ApplyLook: it takes
 * the starting rotations and creates the input that ApplyLook reads without a check. The targets
 * are kept apart from the objects' rotations, so input still adds up in full while easing lags
 * behind.
 */
#include "game/player/PlayerLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::game {

void PlayerLook::InitLook(const Object& character, const Object& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
  input_.emplace(world());
}

void PlayerLook::ApplyLook(Object& character, Object& camera) {
  const float yaw = input_->GetAxis(LookInput::kHorizontal) * XSensitivity / 20.0f;
  const float pitch = input_->GetAxis(LookInput::kVertical) * YSensitivity / 20.0f;
  m_CharacterTargetRot = m_CharacterTargetRot * angleAxisDegrees(yaw, kUp);
  // The minus makes positive vertical input lower the angle, towards MinimumX.
  m_CameraTargetRot = m_CameraTargetRot * angleAxisDegrees(-pitch, kRight);
  if (clampVerticalRotation) m_CameraTargetRot = ClampPitch(m_CameraTargetRot);
  if (smooth) {
    // The share of the remaining turn made this frame: smoothTime 5 and a frame of 0.02 s give
    // 0.1, a tenth of the way.
    const float t = smoothTime * time().frameDelta;
    character.setLocalRotation(glm::slerp(character.localRotation(), m_CharacterTargetRot, t));
    camera.setLocalRotation(glm::slerp(camera.localRotation(), m_CameraTargetRot, t));
  } else {
    character.setLocalRotation(m_CharacterTargetRot);
    camera.setLocalRotation(m_CameraTargetRot);
  }
}

// Dividing by w leaves x as the tangent of half the pitch, which is why the angle is doubled after
// atan and halved before tan. With a limit of 90, a pitch of 120 has x = tan 60 = 1.73 and comes
// back as tan 45 = 1.
Quat PlayerLook::ClampPitch(Quat q) const {
  q.x /= q.w;
  q.y /= q.w;
  q.z /= q.w;
  q.w = 1.0f;
  const float angle = std::clamp(glm::degrees(2.0f * std::atan(q.x)), MinimumX, MaximumX);
  q.x = std::tan(glm::radians(0.5f * angle));
  // Our transforms take unit quaternions only; the direction of turn is the same.
  return glm::normalize(q);
}

void registerPlayerLook(TypeRegistry& registry) {
  registerType<PlayerLook>(registry, "PlayerLook", [](TypeBuilder<PlayerLook>& t) {
    t.field("XSensitivity", &PlayerLook::XSensitivity);
    t.field("YSensitivity", &PlayerLook::YSensitivity);
    t.field("clampVerticalRotation", &PlayerLook::clampVerticalRotation);
    t.field("MinimumX", &PlayerLook::MinimumX);
    t.field("MaximumX", &PlayerLook::MaximumX);
    t.field("smooth", &PlayerLook::smooth);
    t.field("smoothTime", &PlayerLook::smoothTime);
    t.validate([](const PlayerLook& l) {
      std::vector<std::string> problems;
      // The bounds stay strictly inside 180 because ClampPitch takes the tangent of half the
      // limit, and the tangent of 90 degrees is not finite.
      if (!(l.MinimumX > -180.0f && l.MinimumX <= l.MaximumX && l.MaximumX < 180.0f))
        problems.push_back("MinimumX, MaximumX: need -180 < MinimumX <= MaximumX < 180");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
