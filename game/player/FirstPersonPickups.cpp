// What the player walks into: keys, quest items and their zones, the loot's home,
// food and traps; the quest actions, eating, placing traps, and pushing loose bodies.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

namespace {
constexpr double kKeyRemovalDelay = 0.3;   ///< s from collecting a key to its removal
constexpr double kItemRemovalDelay = 0.4;  ///< s, for quest items
constexpr double kActivationLength = 8.0;  ///< s from using the activation item to the win
constexpr int kLootLevels = 0x8A0;         ///< bits 5, 7 and 11: levels won by bringing the loot home
constexpr int kLastLevel = 15;
constexpr float kFoodStamina = 50.0f;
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

  if (other.tag() == "Food") {
    ++foodCount;
    world().destroy(other);
    gameplayScreen->foodIcon->setActive(true);
    gameplayScreen->foodCountText->setText(std::to_string(foodCount));
  }
  if (other.tag() == "Trap") {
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

// ---- quest items ----

void FirstPersonController::ActivateObject() {
  // The button is offered only with the item and only once; a stray call does nothing.
  if (objectActivated || !hasActivationItem) return;
  objectActivated = true;
  startSequence(ActivationSequence());
  gameplayScreen->activateButtonObject->setActive(false);
}

Sequence FirstPersonController::ActivationSequence() {
  activationObject->setActive(true);
  gameplayScreen->itemIcon->setActive(false);
  co_await wait(kActivationLength);
  if (levelNumber == kLastLevel) {
    startSequence(FinaleSequence());
  } else {
    WinGame();
  }
}

void FirstPersonController::DisActivateObject() {
  if (objectDeactivated || !hasDeactivationItem) return;
  objectDeactivated = true;
  if (deactivationObject) deactivationObject->setActive(false);
  gameplayScreen->deactivateButtonObject->setActive(false);
  switch (levelNumber) {
    case 2:
    case 8:
      WinGame();
      activationObject->setActive(true);
      break;
    case 3:
    case 9:
      WinGame();
      break;
    default:
      break;
  }
}

// ---- food and traps ----

void FirstPersonController::EatFood() {
  if (foodCount >= 1) {
    --foodCount;
    stamina += kFoodStamina;  // the next frame caps it at the maximum
    audioSource->PlayOneShot(eatClip);
  }
  Label& text = *gameplayScreen->foodCountText;
  text.setText(std::to_string(foodCount));
  if (foodCount <= 0) {
    gameplayScreen->foodIcon->setActive(false);
    text.setText("");
  }
}

void FirstPersonController::SetTrap() {
  if (trapCount < 1) return;
  --trapCount;
  if (trapTemplate) trapTemplate->instantiate(world(), holdPoint->position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  audioSource->PlayOneShot(throwClip);
  Label& text = *gameplayScreen->trapCountText;
  text.setText(std::to_string(trapCount));
  if (trapCount <= 0) {
    gameplayScreen->trapIcon->setActive(false);
    text.setText("");
  }
}

// ---- pushing ----

void FirstPersonController::onMoverHit(const MoverHit& hit) {
  // Standing on something does not push it; walking into it does.
  if (characterController->collisionFlags() == kCollidedBelow) return;
  Rigidbody* body = hit.other ? hit.other->getComponent<Rigidbody>() : nullptr;
  if (!body || body->simulatesAsKinematic()) return;
  body->addForceAtPosition(characterController->velocity() * kPushShare, hit.point, ForceMode::Impulse);
}

}  // namespace tiptoe::game
