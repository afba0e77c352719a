#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Animator;
class Button;
class Label;
class Object;
class Slider;
class Template;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

class FirstPersonController;

/// The level's on-screen widgets, on the UI root named "Canvas". The player and the
/// screen itself read and switch them directly; the register has no operations.
///
/// The six control objects are counted 1 to 6 in the order the intro switches them
/// back on; hiding, losing and the intro hide all six, the last level's finale all
/// but the fifth.
class UIGameplayScript : public Component {
 public:
  static constexpr std::size_t kControlCount = 6;

  int rewardKind = 0;           ///< the running rewarded video is for: 0 reward window, 1 ghost mode
  int mediationRetryCount = 0;  ///< fallback network's rewarded loads failed in a row
  int rewardRetryCount = 0;     ///< primary network's rewarded loads failed in a row
  Ref<Object> cutsceneTasksPanel;       ///< found by name "TasksCutsceneUP"
  Ref<Animator> cutsceneAnimator;       ///< found on cutsceneCamera
  std::vector<Ref<Object>> cutsceneTexts;  ///< intro captions, one at a time
  Ref<Object> cutsceneCamera;           ///< found by name "1LVLCutSceneCamera"
  Ref<Object> trapIcon;
  Ref<Label> trapCountText;
  Ref<Object> ghostOfferObject1;  ///< may stay empty
  Ref<Object> ghostOfferObject2;  ///< may stay empty
  Ref<Object> rewardCamera;       ///< found by name "RewardCamera"
  Ref<Object> rewardedWindow;
  Ref<Slider> sensitivitySlider;  ///< options: look sensitivity
  Ref<Slider> volumeSlider;       ///< options: sound volume
  Ref<Slider> musicVolumeSlider;  ///< options: music volume
  Ref<Slider> staminaSlider;
  Ref<Object> staminaBar;         ///< the stamina meter's object
  Ref<Slider> throwPowerSlider;
  std::shared_ptr<Template> startTemplate;  ///< copied when the screen is created
  Ref<Object> startTemplateAnchor;          ///< where that copy goes
  Ref<Object> optionsWindow;
  Ref<Object> tasksWindow;
  Ref<Object> startBanner;
  std::vector<Ref<Object>> controlObjects;  ///< exactly six, in intro order
  Ref<Object> gameOverWindow;
  Ref<Object> winWindow;
  Ref<Object> itemIcon;
  Ref<Object> foodIcon;
  Ref<Object> goldKeyIcon;
  Ref<Object> redKeyIcon;
  Ref<Object> greenKeyIcon;
  Ref<Object> safeKeyIcon;
  Ref<Object> lockButtonObject;
  Ref<Object> hideButtonObject;
  Ref<Object> leaveBedButtonObject;
  Ref<Object> doorButtonObject;
  Ref<Button> pickButton;
  Ref<Button> throwButton;
  Ref<Object> activateButtonObject;
  Ref<Object> deactivateButtonObject;
  Ref<Label> foodCountText;
  Ref<FirstPersonController> player;  ///< found at start

  /// Control object `number`, counted 1 to 6.
  Object* controlObject(int number) const;
  /// Switches all six controls, or all but the one numbered `except`.
  void setControlsActive(bool active, int except = 0) const;
};

void registerUIGameplayScript(TypeRegistry& registry);

}  // namespace tiptoe::game
