#include "game/player/PlayerSceneChecks.h"

#include "engine/core/Object.h"
#include "engine/meta/TypeRegistry.h"
#include "game/player/BedCamera.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"

namespace tiptoe::game {

namespace {
void checkAimedAt(const Object& o, ObjectFindings& found) {
  if (o.tag() == "Door" && !o.getComponent<DoorsLogicScript>()) {
    found.problems.push_back(
        "tagged \"Door\" but has no \"DoorsLogicScript\": the player's door button works the door on the object "
        "it aims at");
  }
  if (o.tag() == "Lock" && !o.getComponent<LocksScript>()) {
    found.problems.push_back(
        "tagged \"Lock\" but has no \"LocksScript\": the player's lock button opens the lock on the object it aims at");
  }
  if (o.name() == "Bed" && !o.getComponent<BedCamera>()) {
    found.problems.push_back("named \"Bed\" but has no \"BedCamera\": the player hides with the bed zone's camera");
  }
}
}  // namespace

void addPlayerSceneChecks(TypeRegistry& registry) { registry.addObjectCheck(checkAimedAt); }

}  // namespace tiptoe::game
