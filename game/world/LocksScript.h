#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Object;
class Rigidbody;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

class DoorsLogicScript;

/// A padlock the player opens with the matching key. Opening drops it: it comes off
/// whatever holds it, falls under physics and is gone a little later. A door lock
/// unlocks the door it hangs on; a standalone lock brings two more parts (a chain, a
/// latch) down with it.
class LocksScript : public Component {
 public:
  /// A standalone lock with partA and partB; otherwise a door lock.
  bool standalone = false;
  Ref<Object> partA;  ///< falls with a standalone lock; carries a Rigidbody
  Ref<Object> partB;  ///< the same
  /// The key that opens it: 0 gold, 1 red, 2 green, 3 safe key.
  int keyType = 0;
  /// Opening this lock wins the level.
  bool winsLevel = false;

  void start() override;
  void OpenLock();

  /// s from opening to removal of the lock and its parts.
  static constexpr double kRemovalDelay = 4.7;

  DoorsLogicScript* door() const { return door_.get(); }

 private:
  friend void registerLocksScript(TypeRegistry& registry);

  Ref<DoorsLogicScript> door_;
  Ref<Rigidbody> body_;
};

void registerLocksScript(TypeRegistry& registry);

}  // namespace tiptoe::game
