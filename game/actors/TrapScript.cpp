/*
 * Swaps a trap's set look for its sprung one, schedules the object's removal, and registers the
 * trap's fields and operation by name.
 */
#include "game/actors/TrapScript.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace tiptoe::game {

void TrapScript::CloseTrap() {
  openModel->setActive(false);
  closedModel->setActive(true);
  world().destroy(object(), kRemovalDelay);
}

void registerTrapScript(TypeRegistry& registry) {
  registerType<TrapScript>(registry, "TrapScript", [](TypeBuilder<TrapScript>& t) {
    // Required, because CloseTrap uses both models without a null check.
    t.field("openModel", &TrapScript::openModel, FieldFlag::Required);
    t.field("closedModel", &TrapScript::closedModel, FieldFlag::Required);
    t.op("CloseTrap", &TrapScript::CloseTrap);
  });
}

}  // namespace tiptoe::game
