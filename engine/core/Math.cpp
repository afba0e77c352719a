/*
 * Converts between Euler degrees and quaternions, with yaw outermost and roll innermost in both
 * directions.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace tiptoe {

Quat eulerDegrees(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat yaw = glm::angleAxis(r.y, kUp);
  const Quat pitch = glm::angleAxis(r.x, kRight);
  const Quat roll = glm::angleAxis(r.z, kForward);
  return yaw * pitch * roll;
}

Vec3 toEulerDegrees(const Quat& q) {
  // Inverse of yaw * pitch * roll (Y, X, Z intrinsic).
  const Mat4 m = glm::mat4_cast(glm::normalize(q));
  // Rounding can push the value just past 1, where asin would return NaN.
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  const float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near straight up or down (beyond about 89.2 degrees) yaw and roll turn about the same axis,
    // so yaw takes the whole turn and roll stays 0.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return glm::degrees(Vec3{pitch, yaw, roll});
}

Quat angleAxisDegrees(float degrees, Vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace tiptoe
