#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Object;
class TypeRegistry;
}

namespace tiptoe::game {

/// A set trap. A guard that walks into it springs it: the trap shows its closed look
/// and is removed a little later. It does nothing by itself.
class TrapScript : public Component {
 public:
  Ref<Object> openModel;    ///< the look while set
  Ref<Object> closedModel;  ///< the look once sprung

  /// Springs the trap. Springing it again schedules another removal; the first one
  /// still removes it on time.
  void CloseTrap();

  static constexpr double kRemovalDelay = 4.0;  ///< s from springing to removal
};

void registerTrapScript(TypeRegistry& registry);

}  // namespace tiptoe::game
