#pragma once

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// What the scenes must get right for the player's view ray and zones, checked on
/// every object a scene or template builds: an object tagged "Door" carries the
/// DoorsLogicScript the door ray takes from it, one tagged "Lock" its LocksScript, and
/// a trigger volume named "Bed" the BedCamera the player hides with.
void addPlayerSceneChecks(TypeRegistry& registry);

}  // namespace tiptoe::game
