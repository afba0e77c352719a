#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/visual/ModelAsset.h"

namespace tiptoe {

/// Places a model: when its object first wakes, every node of the model becomes a
/// child object (after the children the object already has, so the order scenes rely
/// on stays), and each node with a mesh gets a MeshRenderer drawing it. The parts are
/// plain objects an animation controller can move by path ("Hips/Torso/ArmL"); they
/// get no colliders, so they block no sight or pick ray.
class ModelRenderer : public Component {
 public:
  std::shared_ptr<ModelAsset> model;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< multiplies every part's colours
  bool lit = true;
  bool placed = false;  ///< the parts exist; set by wake, so a copy does not place them twice

  void wake() override;
};

}  // namespace tiptoe
