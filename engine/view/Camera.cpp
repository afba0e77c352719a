/*
 * Picks the cameras that draw and converts between world space, view space and pixels. Both point
 * conversions measure the picture with pixelSize, so a camera with a render target works in that
 * target's pixels and not the screen's. Matrices are built from the object's pose and the public
 * fields on each call; nothing is cached, so a change shows at once.
 */
#include "engine/view/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/view/Screen.h"

namespace tiptoe {

Camera* Camera::main(World& world) {
  for (Object* o : world.findAllWithTag("MainCamera")) {
    for (Camera* c : o->getComponents<Camera>()) {
      if (c->isLive()) return c;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::allInDrawOrder(World& world) {
  std::vector<Camera*> cameras;
  for (Object* o : world.allObjects()) {
    // Cameras on inactive objects never enter the list, so callers need no check of their own.
    if (!o->activeInHierarchy()) continue;
    for (Camera* c : o->getComponents<Camera>()) {
      if (c->isLive()) cameras.push_back(c);
    }
  }
  // Stable: equal depths keep creation order, so the later camera draws on top.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Vec2 Camera::pixelSize(const Screen& screen) const {
  if (!renderTarget.empty()) {
    // Raised to at least 1, because code can set these fields without passing validate, and aspect
    // divides by the height.
    return {static_cast<float>(std::max(1, targetWidth)), static_cast<float>(std::max(1, targetHeight))};
  }
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

float Camera::aspect(const Screen& screen) const {
  const Vec2 size = pixelSize(screen);
  return size.x / size.y;
}

Mat4 Camera::viewMatrix() const {
  // The camera's pose without its scale: a scaled parent must not squash the view.
  const Mat4 pose = glm::translate(Mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
  // The pose maps view to world, so its inverse maps world to view.
  return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
  // View space is left-handed (+Z forward), OpenGL's clip depth runs -1..1.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearClip, farClip);
}

Ray Camera::screenPointToRay(Vec2 pixel, const Screen& screen) const {
  const Vec2 size = pixelSize(screen);
  // Pixels become -1..1 with the centre at 0: on a 1280 x 720 screen, (640, 360) gives (0, 0) and
  // (1280, 720) gives (1, 1).
  const Vec2 ndc = pixel / size * 2.0f - 1.0f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // z is exactly 1, so scaling by nearClip below lands on the near plane. Normalize only after
  // that, or rays away from the centre would start short of it.
  const Vec3 viewDir{ndc.x * tanHalf * (size.x / size.y), ndc.y * tanHalf, 1.0f};
  const Quat rot = object().rotation();
  Ray ray;
  ray.origin = object().position() + rot * (viewDir * nearClip);
  ray.direction = glm::normalize(rot * viewDir);
  return ray;
}

Vec3 Camera::worldToScreenPoint(Vec3 world, const Screen& screen) const {
  const Vec2 size = pixelSize(screen);
  const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix(size.x / size.y) * view;
  // clip.w equals view.z here, so for a point behind the camera x and y come out mirrored. Check
  // the sign of the returned z before using them.
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, view.z};
}

void registerViewTypes(TypeRegistry& registry) {
  registerType<Camera>(registry, "Camera", [](TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("depth", &Camera::depth);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("renderTarget", &Camera::renderTarget);
    t.field("targetWidth", &Camera::targetWidth);
    t.field("targetHeight", &Camera::targetHeight);
    t.field("fog", &Camera::fog);
    t.validate([](const Camera& c) {
      std::vector<std::string> problems;
      // Written as a negated range so that a NaN, which fails every comparison, is reported too.
      if (!(c.fieldOfView > 0.0f && c.fieldOfView < 180.0f)) problems.push_back("fieldOfView must lie between 0 and 180 degrees");
      if (!(c.nearClip > 0.0f && c.farClip > c.nearClip)) problems.push_back("nearClip must be above 0 and below farClip");
      if (!c.renderTarget.empty() && (c.targetWidth < 1 || c.targetHeight < 1))
        problems.push_back("targetWidth and targetHeight must be at least 1 for a render target");
      return problems;
    });
  });
}

}  // namespace tiptoe
