// The quest actions: using the activation item, which wins after a while (or opens the
// finale on the last level), and the deactivation that wins some levels at once.
#include "engine/core/World.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

namespace {
constexpr double kActivationLength = 8.0;  ///< s from using the activation item to the win
constexpr int kLastLevel = 15;
}  // namespace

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

}  // namespace tiptoe::game
