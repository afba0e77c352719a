#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace tiptoe {

class Object;

/// A collider the character mover touched while moving.
struct MoverHit {
  Object* other = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 moveDirection{0.0f};
  float moveLength = 0.0f;
};

/// Bits for the per-frame hooks a component type overrides; only those components
/// join the matching tick list.
enum HookBits : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookLateUpdate = 1u << 1,
  kHookPhysicsStep = 1u << 2,
};

}  // namespace tiptoe
