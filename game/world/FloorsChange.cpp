/*
 * Hands a zone's floor number to whoever enters, told apart by tag: a guard keeps it in its own
 * field, while the player's goes into a static of the map camera class.
 */
#include "game/world/FloorsChange.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "game/TagsAndLayers.h"
#include "game/actors/GuardsAI.h"
#include "game/world/MapCameraContr.h"

namespace tiptoe::game {

void FloorsChange::onTriggerEnter(Object& other) {
  // An enemy-tagged object with no GuardsAI on or above it is passed over.
  if (other.tag() == tags::kEnemy) {
    // A guard's collider may sit below the object that carries its brain.
    if (GuardsAI* guard = other.getComponentInParent<GuardsAI>()) guard->floorNumber = floorNumber;
  }
  if (other.tag() == tags::kPlayer) MapCameraContr::playerFloor = floorNumber;
}

void registerFloorsChange(TypeRegistry& registry) {
  registerType<FloorsChange>(registry, "FloorsChange", [](TypeBuilder<FloorsChange>& t) {
    t.field("floorNumber", &FloorsChange::floorNumber);
  });
}

}  // namespace tiptoe::game
