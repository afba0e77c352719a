/*
 * Inspects single objects by tag, layer and components for set-ups that would break guard
 * behaviour. Each check adds text to the findings it is given: missing components go in as
 * problems, doubtful layers as warnings.
 */
#include "game/actors/GuardSceneChecks.h"

#include <algorithm>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/TagsAndLayers.h"
#include "game/actors/TrapScript.h"

namespace tiptoe::game {

namespace {

// GuardsAI::onTriggerEnter silently ignores an object that lacks these components, so the mistake
// would otherwise show only as a guard that is not stunned.
void checkTaggedParts(const Object& o, ObjectFindings& found) {
  if (o.tag() == tags::kPick && !o.getComponent<Rigidbody>()) {
    found.problems.push_back(
        "tagged \"Pick\" but has no \"Rigidbody\": guards tell a thrown item from a held one by its body");
  }
  if (o.tag() == tags::kActiveTrap && !o.getComponent<TrapScript>()) {
    found.problems.push_back("tagged \"activeTrap\" but has no \"TrapScript\" for a guard to spring");
  }
}

// Looks the layer up by name in the same kSightPass list from which GuardsAI builds its ray mask,
// so the checks follow any change to that list.
bool sightPasses(const Object& o) {
  const std::string& layer = o.world().layers().layerName(o.layer());
  return std::find(std::begin(layers::kSightPass), std::end(layers::kSightPass), layer) != std::end(layers::kSightPass);
}

void checkPlayerLayer(const Object& o, ObjectFindings& found) {
  if (o.tag() != tags::kPlayer || o.getComponents<Collider>().empty() || !sightPasses(o)) return;
  found.warnings.push_back("the player's colliders are on layer \"" + o.world().layers().layerName(o.layer()) +
                           "\", which the guards' sight ray passes: no guard will ever see the player");
}

void checkTriggerLayer(const Object& o, ObjectFindings& found) {
  const auto colliders = o.getComponents<Collider>();
  // Leaves objects without colliders as well, since none_of is true for an empty list. One trigger
  // among several colliders is enough to go on.
  if (std::none_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger; })) return;
  if (sightPasses(o)) return;
  const std::string& layer = o.world().layers().layerName(o.layer());
  found.warnings.push_back("a trigger volume on layer \"" + layer +
                           "\" blocks the guards' sight; put it on \"DoorLayer\", \"PlayerLayer\" or "
                           "\"FloorColidersLayer\" unless it should hide the player");
}

}  // namespace

void addGuardSceneChecks(TypeRegistry& registry) {
  registry.addObjectCheck(checkTaggedParts);
  registry.addObjectCheck(checkTriggerLayer);
  registry.addObjectCheck(checkPlayerLayer);
}

}  // namespace tiptoe::game
