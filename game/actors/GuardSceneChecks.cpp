#include "game/actors/GuardSceneChecks.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/meta/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/TrapScript.h"

namespace tiptoe::game {

namespace {

void checkTaggedParts(const Object& o, ObjectFindings& found) {
  if (o.tag() == "Pick" && !o.getComponent<Rigidbody>()) {
    found.problems.push_back(
        "tagged \"Pick\" but has no \"Rigidbody\": guards tell a thrown item from a held one by its body");
  }
  if (o.tag() == "activeTrap" && !o.getComponent<TrapScript>()) {
    found.problems.push_back("tagged \"activeTrap\" but has no \"TrapScript\" for a guard to spring");
  }
}

void checkTriggerLayer(const Object& o, ObjectFindings& found) {
  const auto colliders = o.getComponents<Collider>();
  if (std::none_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger; })) return;
  const std::string& layer = o.world().layers().layerName(o.layer());
  if (std::find(std::begin(kSightPassLayers), std::end(kSightPassLayers), layer) != std::end(kSightPassLayers)) return;
  found.warnings.push_back("a trigger volume on layer \"" + layer +
                           "\" blocks the guards' sight; put it on \"DoorLayer\", \"PlayerLayer\" or "
                           "\"FloorColidersLayer\" unless it should hide the player");
}

}  // namespace

void addGuardSceneChecks(TypeRegistry& registry) {
  registry.addObjectCheck(checkTaggedParts);
  registry.addObjectCheck(checkTriggerLayer);
}

}  // namespace tiptoe::game
