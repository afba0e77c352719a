// Hiding in a bed: the bed's camera takes over the view and the controls go away.
#include "engine/core/World.h"
#include "game/player/BedCamera.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

void FirstPersonController::enterBed(Object& bed) {
  gameplayScreen->hideButtonObject->setActive(true);
  currentBed = bed.getComponent<BedCamera>();
}

void FirstPersonController::exitBed() {
  // Hidden, the player stays in the bed whatever the zones say.
  if (isHidden) return;
  gameplayScreen->hideButtonObject->setActive(false);
  currentBed = nullptr;
}

void FirstPersonController::Hide() {
  BedCamera* bed = currentBed.get();
  if (!bed) return;
  world().setTimeScale(1.0f);
  emptyHandsObject->setActive(false);
  bed->ActivateHideCamera();
  isHidden = true;
  gameplayScreen->setControlsActive(false);
  gameplayScreen->leaveBedButtonObject->setActive(true);
  gameplayScreen->hideButtonObject->setActive(false);
}

void FirstPersonController::UnHide() {
  BedCamera* bed = currentBed.get();
  if (!bed) return;
  world().setTimeScale(1.0f);
  emptyHandsObject->setActive(true);
  bed->DisActivateHideCamera();
  isHidden = false;
  gameplayScreen->leaveBedButtonObject->setActive(false);
  gameplayScreen->setControlsActive(true);
}

}  // namespace tiptoe::game
