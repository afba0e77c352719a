// Using what the player carries: eating food for stamina and setting traps.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

namespace {
constexpr float kFoodStamina = 50.0f;
}  // namespace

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

}  // namespace tiptoe::game
