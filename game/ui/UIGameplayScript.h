#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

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

/// The in-level screen, on the UI root named "Canvas".
///
/// It is the register of the level's on-screen widgets, which the player and the
/// screen itself read and switch directly. The six control objects are counted 1 to
/// 6 in the order the intro switches them back on; hiding, losing and the intro hide
/// all six, the last level's finale all but the fifth.
///
/// Its own logic: the options and tasks windows pause the game (time scale 0) and
/// resume it when either closes (it keeps no note of which is open); the win and
/// game-over windows leave time running. Next level, restart and exit set the time
/// scale back to 1 before they change scene. Interstitials come when a window
/// closes, on restart and exit, and every 300 s of play after the first 120 s,
/// unless the remote switch turned them off for the run.
class UIGameplayScript : public Component, public AdLoadListener, public AdShowListener {
 public:
  static constexpr std::size_t kControlCount = 6;
  static constexpr double kFirstCommercial = 120.0;   ///< s of game time to the first timed interstitial
  static constexpr double kCommercialPeriod = 300.0;  ///< s of game time between the later ones
  static constexpr double kStartBannerLife = 6.0;     ///< s the start banner stays (but on level 1)
  static constexpr double kCaptionCharTime = 0.1;     ///< s an intro caption stays per typed character
  static constexpr double kCaptionHold = 4.0;         ///< s it stays on once typed
  static constexpr const char* kCameraShotParameter = "CameraAnimation";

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
  Ref<Object> ghostModeNote;      ///< may stay empty; shown once ghost mode is on, so the player knows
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
  int captionIndex = 0;  ///< the intro caption showing

  void wake() override;
  void start() override;

  // Bound to the screen's buttons.
  void OpenOptionsWindow();
  void CloseOptionsWindow();
  void OpenCurrentTasksWindow();
  void CloseTasks();
  /// The win window's next-level button.
  void ContinueGame();
  void RestartGame();
  void ExitToMenu();
  /// Opens the store page (a setting) in the browser.
  void RateAppLink();
  void CloseRewardedWindow();

  // The teaching level's intro (UIGameplayIntro.cpp).
  /// Started by the screen on level 1: controls away, the intro camera through its
  /// shots, one caption at a time.
  Sequence IntroCutsceneSequence();
  /// Hands the level back to the player; the scene calls it through the cutscene relay.
  /// It leaves the intro's sequence running, so the scene keeps the captions under an
  /// object this switches off.
  void StopCutScene();

  void ShowCommercial();
  /// The timed interstitial, scheduled at start.
  void Show();

  // The rewarded offers (UIGameplayRewards.cpp): a rewarded video of the screen's own
  // on the primary network, the mediation SDK as fallback.
  /// One copy for all screens: the primary placement and the two mediation units.
  static inline std::string rewardVideoPlacement = "Android_rewardedVideo";
  static inline std::string windowRewardUnit;
  static inline std::string ghostRewardUnit;

  void WatchRewardVideo();
  void WatchRewardGhostMode();
  void ShowRewardAd();
  void LoadRewardVundaAd();
  void GrantRewardWindow();
  void GrantGhostMode();
  void InitializeRewardedAds1();
  void InitializeRewardedAds2();
  void LoadWindowRewardAd();
  void LoadGhostRewardAd();

  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) override;
  void OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, AdShowState state) override;

  /// Control object `number`, counted 1 to 6.
  Object* controlObject(int number) const;
  /// Switches all six controls, or all but the one numbered `except`.
  void setControlsActive(bool active, int except = 0) const;

 private:
  /// An interstitial, unless the remote switch turned them off for the run.
  void commercialMoment();
  void hideAtStart();
  void loadScene(std::string_view name);
  bool adsRemoved() const;
  /// The mediation handlers of one rewarded unit, the window's or (`ghost`) ghost mode's.
  void initializeMediationUnit(const std::string& unit, bool ghost);
};

void registerUIGameplayScript(TypeRegistry& registry);

}  // namespace tiptoe::game
