#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/view/NamedEnum.h"

namespace tiptoe {

/// The shapes the renderer builds in code. Each fills a box of `size` centred on the
/// object: a plane lies in the object's XZ plane facing +Y; a cylinder and a capsule
/// stand along +Y with the diameter size.x (a capsule's height includes its caps).
enum class PrimitiveShape { Box, Plane, Cylinder, Sphere, Capsule };

inline constexpr std::array<std::pair<PrimitiveShape, std::string_view>, 5> kPrimitiveShapeNames{{
    {PrimitiveShape::Box, "Box"},
    {PrimitiveShape::Plane, "Plane"},
    {PrimitiveShape::Cylinder, "Cylinder"},
    {PrimitiveShape::Sphere, "Sphere"},
    {PrimitiveShape::Capsule, "Capsule"},
}};
TIPTOE_NAMED_ENUM_CODEC(PrimitiveShape, kPrimitiveShapeNames);

/// How an object looks: a primitive shape of a size, scaled with the object, in a
/// colour, optionally textured. The colour multiplies the texture.
class MeshRenderer : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 size{1.0f, 1.0f, 1.0f};      ///< m, before the object's scale
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string texture;              ///< image path under the assets folder; empty: colour only
  Vec2 textureTiling{1.0f, 1.0f};   ///< repeats of the texture across each face
  bool lit = true;                  ///< off: the colour is drawn as is (markers, screens)
};

}  // namespace tiptoe
