#pragma once
// The tags and layers the game's code compares, spelled once. Scenes name them in
// assets/project.json; a rename there must be made here too.
#include <string_view>

namespace tiptoe::game {

namespace tags {
inline constexpr std::string_view kPlayer = "Player";          ///< the one player object
inline constexpr std::string_view kEnemy = "Enemy";            ///< a guard's body
inline constexpr std::string_view kPick = "Pick";              ///< an item the player can take and throw
inline constexpr std::string_view kActiveTrap = "activeTrap";  ///< a set trap a guard steps into
inline constexpr std::string_view kTrap = "Trap";              ///< a trap lying ready to be picked up
inline constexpr std::string_view kFood = "Food";              ///< something the player eats on touch
inline constexpr std::string_view kDoor = "Door";              ///< a door the player opens and closes
inline constexpr std::string_view kLock = "Lock";              ///< a lock opened with its key
}  // namespace tags

namespace layers {
inline constexpr std::string_view kDoorMain = "DoorMainLayer";  ///< what the door look-ray hits
inline constexpr std::string_view kLock = "LockLayer";          ///< what the lock look-ray hits
inline constexpr std::string_view kDoor = "DoorLayer";
inline constexpr std::string_view kPlayer = "PlayerLayer";
inline constexpr std::string_view kFloorColliders = "FloorColidersLayer";
/// A guard's sight ray passes these: door triggers, the player's own trigger volumes
/// and the floor zones would otherwise block every look at the player.
inline constexpr std::string_view kSightPass[] = {kDoor, kPlayer, kFloorColliders};
}  // namespace layers

}  // namespace tiptoe::game
