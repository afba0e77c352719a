#pragma once

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// What the scenes must get right for guards, checked on every object a scene or
/// template builds:
///  - an object tagged "Pick" carries a Rigidbody (a guard tells a thrown item from a
///    held one by its gravity), and one tagged "activeTrap" carries a TrapScript;
///    either refuses the scene;
///  - a trigger volume on a layer the sight ray does not pass hides the player from
///    every guard looking through it: a warning, since a designer may want that;
///  - the player's colliders on a layer the sight ray passes make the player
///    invisible to guards: a warning.
void addGuardSceneChecks(TypeRegistry& registry);

}  // namespace tiptoe::game
