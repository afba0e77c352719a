#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {

/// Sunlight: parallel rays along its object's forward. The renderer uses the first
/// live one it finds.
class DirectionalLight : public Component {
 public:
  Vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
};

}  // namespace tiptoe
