/*
 * Forwards guards' trigger contacts to a door that is looked up once at start. It keeps no state
 * of its own beyond that reference, so each contact acts on the door directly.
 */
#include "game/actors/GuardsOpenDoors.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/TagsAndLayers.h"
#include "game/world/DoorsLogicScript.h"

namespace tiptoe::game {

// The trigger handlers use this result unchecked, so a door must already be on or below the object
// when start runs.
void GuardsOpenDoors::start() { door = getComponentInChildren<DoorsLogicScript>(); }

void GuardsOpenDoors::onTriggerEnter(Object& other) {
  if (other.tag() == tags::kEnemy) door->OpenDoor();
}

void GuardsOpenDoors::onTriggerExit(Object& other) {
  if (other.tag() == tags::kEnemy) door->CloseDoor();
}

void registerGuardsOpenDoors(TypeRegistry& registry) {
  registerType<GuardsOpenDoors>(registry, "GuardsOpenDoors", [](TypeBuilder<GuardsOpenDoors>& t) {
    t.state("door", &GuardsOpenDoors::door);
    t.partner(PartnerInfo::Kind::ComponentInChildren, "DoorsLogicScript");
    t.validate([](const GuardsOpenDoors& trigger) {
      std::vector<std::string> problems;
      bool volume = false;
      // One trigger among several colliders is enough; solid colliders alone are reported, since
      // they would not raise the enter and exit events.
      for (const Collider* c : trigger.object().getComponents<Collider>()) volume = volume || c->isTrigger;
      if (!volume) problems.push_back("needs a trigger volume on its object for guards to walk into");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
