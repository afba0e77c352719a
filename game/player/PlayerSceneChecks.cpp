/*
 * Adds one object check to the registry, which compares an object's tag, name and colliders with
 * the component the player needs on it. Each mismatch adds its own sentence to the findings, so
 * one object can collect several. The object is only read.
 */
#include "game/player/PlayerSceneChecks.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/TagsAndLayers.h"
#include "game/player/BedCamera.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"

namespace tiptoe::game {

namespace {
void checkAimedAt(const Object& o, ObjectFindings& found) {
  if (o.tag() == tags::kDoor && !o.getComponent<DoorsLogicScript>()) {
    found.problems.push_back(
        "tagged \"Door\" but has no \"DoorsLogicScript\": the player's door button works the door on the object "
        "it aims at");
  }
  if (o.tag() == tags::kLock && !o.getComponent<LocksScript>()) {
    found.problems.push_back(
        "tagged \"Lock\" but has no \"LocksScript\": the player's lock button opens the lock on the object it aims at");
  }
  // A bed as furniture may share the name; only a zone the player walks into counts.
  const auto colliders = o.getComponents<Collider>();
  // One trigger among solid colliders is enough to make a zone. With no colliders any_of gives
  // false, so such an object named "Bed" passes.
  const bool zone = std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger; });
  if (zone && o.name() == "Bed" && !o.getComponent<BedCamera>()) {
    found.problems.push_back("named \"Bed\" but has no \"BedCamera\": the player hides with the bed zone's camera");
  }
}
}  // namespace

void addPlayerSceneChecks(TypeRegistry& registry) { registry.addObjectCheck(checkAimedAt); }

}  // namespace tiptoe::game
