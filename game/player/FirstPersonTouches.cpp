// What the player walks into: keys, quest items and their zones, the loot's home,
// food and traps, beds, and loose bodies it pushes.
#include <string>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Label.h"
#include "game/TagsAndLayers.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

namespace {
constexpr double kKeyRemovalDelay = 0.3;   ///< s from collecting a key to its removal
constexpr double kItemRemovalDelay = 0.4;  ///< s, for quest items
constexpr int kLootLevels = 0x8A0;         ///< bits 5, 7 and 11: levels won by bringing the loot home
constexpr float kPushShare = 0.1f;         ///< of the player's velocity, as an impulse on what it walks into

bool isLootLevel(int level) { return level >= 0 && level <= 11 && ((kLootLevels >> level) & 1) != 0; }
}  // namespace

void FirstPersonController::onTriggerEnter(Object& other) {
  const std::string& name = other.name();
  if (name == "Bed") enterBed(other);
  collectKey(other);

  if (name == "ItemForActivate" || name == "ItemForDisactivate" || name == "Loot") {
    if (name == "ItemForActivate") hasActivationItem = true;
    if (name == "ItemForDisactivate") hasDeactivationItem = true;
    if (name == "Loot") hasLoot = true;
    world().destroy(other, kItemRemovalDelay);
    gameplayScreen->itemIcon->setActive(true);
  }

  if (name == "ActivateObj" && !objectActivated && hasActivationItem) {
    gameplayScreen->activateButtonObject->setActive(true);
  }
  if (name == "DisActivateObj" && !objectDeactivated && hasDeactivationItem) {
    gameplayScreen->deactivateButtonObject->setActive(true);
  }

  if (name == "Home" && hasLoot && isLootLevel(levelNumber)) WinGame();

  if (other.tag() == tags::kFood) {
    ++foodCount;
    world().destroy(other);
    gameplayScreen->foodIcon->setActive(true);
    gameplayScreen->foodCountText->setText(std::to_string(foodCount));
  }
  if (other.tag() == tags::kTrap) {
    ++trapCount;
    world().destroy(other);
    gameplayScreen->trapIcon->setActive(true);
    gameplayScreen->trapCountText->setText(std::to_string(trapCount));
  }
}

void FirstPersonController::collectKey(Object& key) {
  Object* icon = nullptr;
  const std::string& name = key.name();
  if (name == "GoldKey") icon = gameplayScreen->goldKeyIcon.get();
  if (name == "RedKey") icon = gameplayScreen->redKeyIcon.get();
  if (name == "GreenKey") icon = gameplayScreen->greenKeyIcon.get();
  if (name == "SafeKey") icon = gameplayScreen->safeKeyIcon.get();
  if (!icon) return;
  world().destroy(key, kKeyRemovalDelay);
  icon->setActive(true);
}

void FirstPersonController::onTriggerExit(Object& other) {
  const std::string& name = other.name();
  if (name == "ActivateObj") gameplayScreen->activateButtonObject->setActive(false);
  if (name == "DisActivateObj") gameplayScreen->deactivateButtonObject->setActive(false);
  if (name == "Bed") exitBed();
}

void FirstPersonController::onMoverHit(const MoverHit& hit) {
  // Standing on something does not push it; walking into it does.
  if (characterController->collisionFlags() == kCollidedBelow) return;
  Rigidbody* body = hit.other ? hit.other->getComponent<Rigidbody>() : nullptr;
  if (!body || body->simulatesAsKinematic()) return;
  body->addForceAtPosition(characterController->velocity() * kPushShare, hit.point, ForceMode::Impulse);
}

}  // namespace tiptoe::game
