// Winning and losing a level, on the player.
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/LevelProgress.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

namespace {
constexpr double kWinWindowDelay = 5.0;      ///< s from the win to its window
constexpr double kLongWinWindowDelay = 12.0; ///< s, on levels whose win plays a longer scene
constexpr double kFinaleLength = 10.0;       ///< s of the last level's finale before the win
constexpr double kGameOverWindowDelay = 3.5; ///< s from the catch to the game-over window
constexpr int kLongWinLevels = 0x454;        ///< bits 2, 4, 6 and 10
constexpr int kFinaleKeptControl = 5;        ///< the control the finale leaves as it was
}  // namespace

void FirstPersonController::WinGame() {
  levelWon = true;
  raiseCompletedLevels(prefs(), levelNumber);
  if (levelNumber >= 0 && levelNumber <= 10 && ((kLongWinLevels >> levelNumber) & 1) != 0) {
    startSequence(LongWinWindowSequence());
  } else {
    startSequence(WinWindowSequence());
  }
}

Sequence FirstPersonController::WinWindowSequence() {
  co_await wait(kWinWindowDelay);
  gameplayScreen->winWindow->setActive(true);
}

Sequence FirstPersonController::LongWinWindowSequence() {
  co_await wait(kLongWinWindowDelay);
  gameplayScreen->winWindow->setActive(true);
}

Sequence FirstPersonController::FinaleSequence() {
  levelWon = true;
  finaleObject->setActive(true);
  gameplayScreen->setControlsActive(false, kFinaleKeptControl);
  co_await wait(kFinaleLength);
  WinGame();
}

void FirstPersonController::GameOver() { startSequence(GameOverSequence()); }

Sequence FirstPersonController::GameOverSequence() {
  levelLost = true;
  emptyHandsObject->setActive(false);
  gameplayScreen->setControlsActive(false);
  if (Object* item = itemInHand()) item->setActive(false);
  audioSource->PlayOneShot(gameOverClip);
  co_await wait(kGameOverWindowDelay);
  gameplayScreen->gameOverWindow->setActive(true);
}

}  // namespace tiptoe::game
