#pragma once
#include "engine/core/Component.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// The dip of the camera when the player lands: an offset that sinks to
/// `bobAmount` and comes back to 0, each half in `bobDuration`.
class JumpBob : public Component {
 public:
  float bobDuration = 0.15f;  ///< s of game time for each half of the dip
  float bobAmount = 0.1f;     ///< m at the bottom of the dip

  /// How far the camera is lowered now (m, 0 at rest).
  float Offset() const { return offset_; }
  /// One dip, down and back, a frame at a time.
  Sequence DoBobCycle();

 private:
  float offset_ = 0.0f;
};

void registerJumpBob(TypeRegistry& registry);

}  // namespace tiptoe::game
