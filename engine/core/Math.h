#pragma once
// One math vocabulary for the whole engine and game: GLM.
//
// The world is left-handed like the scenes are authored: +X right, +Y up, +Z forward.
// Rotations are ordinary GLM quaternions; a positive turn about +Y swings forward
// towards right, a positive turn about +X tilts forward downwards. The renderer is
// the only place that converts to OpenGL's right-handed clip space.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace tiptoe {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (roll, pitch, yaw).
Quat eulerDegrees(Vec3 degrees);
/// The inverse of eulerDegrees, in degrees; yaw and roll in -180..180.
Vec3 toEulerDegrees(const Quat& q);
/// Rotation of `degrees` about `axis` (need not be normalised).
Quat angleAxisDegrees(float degrees, Vec3 axis);
/// Whether every component is finite.
bool isFinite(Vec3 v);

}  // namespace tiptoe
