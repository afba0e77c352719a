#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/view/NamedEnum.h"
#include "engine/view/Ray.h"

namespace tiptoe {

class Screen;
class TypeRegistry;
class World;

/// What a camera does to its picture before it draws.
enum class ClearFlags {
  SolidColor,  ///< clear to `backgroundColor` and clear depth
  DepthOnly,   ///< keep the colour drawn by earlier cameras, clear depth (a view drawn over another)
  Nothing,     ///< keep colour and depth
  Sky,         ///< clear depth; the scene's sky gradient fills what nothing else covers
};

/// A view into the world from its object's pose, looking along the object's
/// forward (+Z) with its up (+Y) and right (+X) as the picture's up and right.
///
/// Enabled cameras draw in ascending `depth`; a camera with a higher depth draws
/// over the ones below it. A camera with a `renderTarget` draws into an offscreen
/// picture of that name instead of the screen, for a UI image to show.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;   ///< vertical, degrees
  float nearClip = 0.3f;       ///< m
  float farClip = 1000.0f;     ///< m
  float depth = 0.0f;          ///< draw order, ascending
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;        ///< bit per layer; objects on layers outside it are not drawn
  std::string renderTarget;    ///< empty: the screen; else the name of an offscreen picture
  int targetWidth = 512;       ///< pixels of the offscreen picture
  int targetHeight = 512;
  bool fog = true;             ///< false: the scene's fog does not touch this view (a map seen from high up)

  /// The enabled camera on the first active object tagged "MainCamera", or null.
  static Camera* main(World& world);
  /// Every live camera, in draw order (depth, then creation order).
  static std::vector<Camera*> allInDrawOrder(World& world);

  /// Pixel size of the picture this camera draws: the target's, or the screen's.
  Vec2 pixelSize(const Screen& screen) const;
  float aspect(const Screen& screen) const;

  /// World to view space: +X right, +Y up, +Z forward from the camera.
  Mat4 viewMatrix() const;
  /// View space to OpenGL clip space (depth -1..1), for this aspect.
  Mat4 projectionMatrix(float aspect) const;

  /// The ray from the camera through a screen point in pixels (origin bottom-left);
  /// it starts on the near plane.
  Ray screenPointToRay(Vec2 pixel, const Screen& screen) const;
  /// A world point on screen: x, y in pixels (origin bottom-left), z the distance in
  /// front of the camera along its forward (negative: behind it).
  Vec3 worldToScreenPoint(Vec3 world, const Screen& screen) const;
};

void registerViewTypes(TypeRegistry& registry);

}  // namespace tiptoe

namespace tiptoe {

inline constexpr std::array<std::pair<ClearFlags, std::string_view>, 4> kClearFlagNames{{
    {ClearFlags::SolidColor, "SolidColor"},
    {ClearFlags::DepthOnly, "DepthOnly"},
    {ClearFlags::Nothing, "Nothing"},
    {ClearFlags::Sky, "Sky"},
}};
TIPTOE_NAMED_ENUM_CODEC(ClearFlags, kClearFlagNames);

}  // namespace tiptoe
