// The teaching level's intro: a camera moving through the house while captions type
// out, the controls away until the scene hands them back through StopCutScene.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/TextUnits.h"
#include "engine/view/Camera.h"
#include "game/flow/TextTranslator.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

Sequence UIGameplayScript::IntroCutsceneSequence() {
  cutsceneCamera = world().findObject("1LVLCutSceneCamera");
  cutsceneTasksPanel = world().findObject("TasksCutsceneUP");
  if (!cutsceneCamera || !cutsceneCamera->getComponent<Animator>() || !cutsceneTasksPanel) {
    // A level 1 built without its intro plays without one, controls and all.
    log().write("level 1 intro: the scene needs an active \"1LVLCutSceneCamera\" with an Animator and an active "
                "\"TasksCutsceneUP\"; playing on without the intro");
    co_return;
  }
  setControlsActive(false);
  for (const Ref<Object>& caption : cutsceneTexts) caption->setActive(false);
  co_await nextFrame();

  cutsceneAnimator = cutsceneCamera->getComponent<Animator>();
  player->playerCamera->getComponent<Camera>()->setEnabled(false);
  cutsceneCamera->setActive(true);
  for (captionIndex = 0; captionIndex < static_cast<int>(cutsceneTexts.size()); ++captionIndex) {
    Object& caption = *cutsceneTexts[static_cast<std::size_t>(captionIndex)];
    caption.setActive(true);
    const auto* typing = caption.getComponentInChildren<TextTranslator>();
    const std::size_t length = text_units::length(typing->typedText);
    co_await wait(kCaptionCharTime * static_cast<double>(length) + kCaptionHold);
    // The shot of the fifth caption holds on through the sixth: the controller's
    // shot 5 is never asked for.
    if (captionIndex != 4) cutsceneAnimator->SetInt(kCameraShotParameter, captionIndex + 1);
    caption.setActive(false);
  }
  // The intro camera holds its last shot until the scene calls StopCutScene.
}

void UIGameplayScript::StopCutScene() {
  setControlsActive(true);
  // A relay pressed on a level without the intro (or twice) finds some of these gone.
  for (const Ref<Object>& o : {startBanner, cutsceneTasksPanel, cutsceneCamera}) {
    if (o) o->setActive(false);
  }
  player->playerCamera->getComponent<Camera>()->setEnabled(true);
}

}  // namespace tiptoe::game
