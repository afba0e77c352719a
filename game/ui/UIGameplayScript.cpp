#include "game/ui/UIGameplayScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/player/FirstPersonController.h"

namespace tiptoe::game {

Object* UIGameplayScript::controlObject(int number) const {
  return controlObjects[static_cast<std::size_t>(number - 1)].get();
}

void UIGameplayScript::setControlsActive(bool active, int except) const {
  for (int n = 1; n <= static_cast<int>(kControlCount); ++n) {
    if (n != except) controlObject(n)->setActive(active);
  }
}

void registerUIGameplayScript(TypeRegistry& registry) {
  registerType<UIGameplayScript>(registry, "UIGameplayScript", [](TypeBuilder<UIGameplayScript>& t) {
    using U = UIGameplayScript;
    constexpr FieldFlag scene = FieldFlag::Required;
    // Filled by the screen itself (the reward state, and what it finds at start).
    t.field("rewardKind", &U::rewardKind);
    t.field("mediationRetryCount", &U::mediationRetryCount);
    t.field("rewardRetryCount", &U::rewardRetryCount);
    t.field("cutsceneTasksPanel", &U::cutsceneTasksPanel);
    t.field("cutsceneAnimator", &U::cutsceneAnimator);
    // Set by the level designer.
    t.field("cutsceneTexts", &U::cutsceneTexts, scene);
    t.field("cutsceneCamera", &U::cutsceneCamera);
    t.field("trapIcon", &U::trapIcon, scene);
    t.field("trapCountText", &U::trapCountText, scene);
    t.field("ghostOfferObject1", &U::ghostOfferObject1);
    t.field("ghostOfferObject2", &U::ghostOfferObject2);
    t.field("rewardCamera", &U::rewardCamera);
    t.field("rewardedWindow", &U::rewardedWindow, scene);
    t.field("sensitivitySlider", &U::sensitivitySlider, scene);
    t.field("volumeSlider", &U::volumeSlider, scene);
    t.field("musicVolumeSlider", &U::musicVolumeSlider, scene);
    t.field("staminaSlider", &U::staminaSlider, scene);
    t.field("staminaBar", &U::staminaBar, scene);
    t.field("throwPowerSlider", &U::throwPowerSlider, scene);
    t.field("startTemplate", &U::startTemplate, scene);
    t.field("startTemplateAnchor", &U::startTemplateAnchor, scene);
    t.field("optionsWindow", &U::optionsWindow, scene);
    t.field("tasksWindow", &U::tasksWindow, scene);
    t.field("startBanner", &U::startBanner, scene);
    t.field("controlObjects", &U::controlObjects, scene);
    t.field("gameOverWindow", &U::gameOverWindow, scene);
    t.field("winWindow", &U::winWindow, scene);
    t.field("itemIcon", &U::itemIcon, scene);
    t.field("foodIcon", &U::foodIcon, scene);
    t.field("goldKeyIcon", &U::goldKeyIcon, scene);
    t.field("redKeyIcon", &U::redKeyIcon, scene);
    t.field("greenKeyIcon", &U::greenKeyIcon, scene);
    t.field("safeKeyIcon", &U::safeKeyIcon, scene);
    t.field("lockButtonObject", &U::lockButtonObject, scene);
    t.field("hideButtonObject", &U::hideButtonObject, scene);
    t.field("leaveBedButtonObject", &U::leaveBedButtonObject, scene);
    t.field("doorButtonObject", &U::doorButtonObject, scene);
    t.field("pickButton", &U::pickButton, scene);
    t.field("throwButton", &U::throwButton, scene);
    t.field("activateButtonObject", &U::activateButtonObject, scene);
    t.field("deactivateButtonObject", &U::deactivateButtonObject, scene);
    t.field("foodCountText", &U::foodCountText, scene);
    t.field("player", &U::player);
    // The player takes these button components from their objects at start.
    t.validate([](const U& u) {
      std::vector<std::string> problems;
      if (u.controlObjects.size() != U::kControlCount) {
        problems.push_back("controlObjects: needs exactly 6 control objects, has " +
                           std::to_string(u.controlObjects.size()));
      }
      for (std::size_t i = 0; i < u.controlObjects.size(); ++i) {
        if (!u.controlObjects[i]) problems.push_back("controlObjects: item " + std::to_string(i) + " is empty");
      }
      for (std::size_t i = 0; i < u.cutsceneTexts.size(); ++i) {
        if (!u.cutsceneTexts[i]) problems.push_back("cutsceneTexts: item " + std::to_string(i) + " is empty");
      }
      if (u.doorButtonObject && !u.doorButtonObject->getComponent<Button>())
        problems.push_back("doorButtonObject: \"" + u.doorButtonObject->path() + "\" has no Button");
      if (u.lockButtonObject && !u.lockButtonObject->getComponent<Button>())
        problems.push_back("lockButtonObject: \"" + u.lockButtonObject->path() + "\" has no Button");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
