#pragma once
#include "engine/core/Math.h"

namespace tiptoe {

/// A half-line in world space: `origin` plus t x `direction` for t >= 0. The
/// direction is of unit length when a camera makes it.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};

  Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace tiptoe
