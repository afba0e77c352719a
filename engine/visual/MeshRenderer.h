#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/view/NamedEnum.h"
#include "engine/visual/ModelAsset.h"
#include "engine/visual/SurfaceMaterial.h"

namespace tiptoe {

/// The shapes the renderer builds in code. Each fills a box of `size` centred on the
/// object: a plane lies in the object's XZ plane facing +Y; a cylinder and a capsule
/// stand along +Y with the diameter size.x (a capsule's height includes its caps).
enum class PrimitiveShape { Box, Plane, Cylinder, Sphere, Capsule, Model };

inline constexpr std::array<std::pair<PrimitiveShape, std::string_view>, 6> kPrimitiveShapeNames{{
    {PrimitiveShape::Box, "Box"},
    {PrimitiveShape::Plane, "Plane"},
    {PrimitiveShape::Cylinder, "Cylinder"},
    {PrimitiveShape::Sphere, "Sphere"},
    {PrimitiveShape::Capsule, "Capsule"},
    {PrimitiveShape::Model, "Model"},
}};
TIPTOE_NAMED_ENUM_CODEC(PrimitiveShape, kPrimitiveShapeNames);

/// How an object looks: a primitive shape of a size, scaled with the object, or a
/// mesh of a model (shape "Model", scaled by size), in a colour, optionally textured.
/// The colour multiplies the texture and a model's own colours. A box given materials
/// shows them in world space instead of its texture: `material` on every face, unless
/// `topMaterial` (faces looking up) or `bottomMaterial` (looking down) say otherwise.
class MeshRenderer : public Component {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 size{1.0f, 1.0f, 1.0f};      ///< m, before the object's scale
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string texture;              ///< image path under the assets folder; empty: colour only
  Vec2 textureTiling{1.0f, 1.0f};   ///< repeats of the texture across each face
  bool lit = true;                  ///< off: the colour is drawn as is (markers, screens)
  std::shared_ptr<ModelAsset> model;  ///< shape "Model": the model holding the mesh
  std::string mesh;                   ///< shape "Model": the mesh's name in it
  std::shared_ptr<SurfaceMaterial> material;
  std::shared_ptr<SurfaceMaterial> topMaterial;
  std::shared_ptr<SurfaceMaterial> bottomMaterial;
  /// 0 to 1: how strongly it glows as the thing the player aims at (not on material boxes).
  float highlight = 0.0f;
};

}  // namespace tiptoe
