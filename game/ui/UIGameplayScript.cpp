/*
 * Runs the gameplay screen: it prepares windows, icons and buttons when the level starts, then
 * answers presses by opening windows, stopping or resuming time and loading scenes. start looks up
 * the player and the reward camera, and later operations use both without a check, so it has to
 * come first. The options and tasks windows set the time scale to 0, and closing them or leaving
 * the level sets it back to 1. Timed and window-closing ad breaks go through commercialMoment,
 * which obeys the remote switch. The registration at the end ties operations and fields to names
 * and checks what the scene filled in.
 */
#include "game/ui/UIGameplayScript.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/AppServices.h"
#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/TagsAndLayers.h"
#include "game/ads/ADManage.h"
#include "game/config/GameSettings.h"
#include "game/flow/TextTranslator.h"
#include "game/flow/GeneralMenu.h"
#include "game/player/FirstPersonController.h"

namespace tiptoe::game {

void UIGameplayScript::wake() {
  startTemplate->instantiate(world(), startTemplateAnchor->position(), startTemplateAnchor->rotation());
}

void UIGameplayScript::start() {
  ADManage::instance->HideBanner();  // no banner during play
  // Requested at the start so that a video has time to load before the player presses an offer.
  LoadRewardVundaAd();
  // Each of these two calls also starts the first load of its own unit, if the mediation service
  // exists.
  InitializeRewardedAds1();
  InitializeRewardedAds2();
  trapIcon->setActive(false);
  player = world().findWithTag(tags::kPlayer)->getComponent<FirstPersonController>();
  // Looked up before it is hidden below; GrantRewardWindow and CloseRewardedWindow reach the
  // camera through this reference.
  rewardCamera = world().findObject("RewardCamera");
  rewardedWindow->setActive(false);
  rewardCamera->setActive(false);
  // The operation is given by name, so the string has to match the one registered below. It runs
  // first after kFirstCommercial, then every kCommercialPeriod.
  schedule("Show", kFirstCommercial, kCommercialPeriod);
  hideAtStart();
  foodCountText->setText(std::to_string(player->foodCount));
  // The level is optional: a scene name without a number compares unequal to 1 and takes the
  // branch without an intro.
  const auto level = FirstPersonController::levelOfSceneName(world().services().get<SceneManager>().activeSceneName());
  // On level 1 the banner stays up through the intro, which takes it down when it ends.
  if (level == 1) {
    startSequence(IntroCutsceneSequence());
  } else {
    world().destroy(*startBanner, kStartBannerLife);
  }
}

// The references are used untested because each of these fields is registered as Required. The
// last three stand outside the loop: pickButton refers to a component, so its object has to be
// fetched first.
void UIGameplayScript::hideAtStart() {
  for (const Ref<Object>& o : {optionsWindow, tasksWindow, leaveBedButtonObject, hideButtonObject, foodIcon,
                               gameOverWindow, winWindow, doorButtonObject, itemIcon, goldKeyIcon, redKeyIcon,
                               greenKeyIcon, safeKeyIcon, lockButtonObject}) {
    o->setActive(false);
  }
  pickButton->object().setActive(false);
  activateButtonObject->setActive(false);
  deactivateButtonObject->setActive(false);
}

void UIGameplayScript::OpenOptionsWindow() {
  optionsWindow->setActive(true);
  player->UpdateSensitOptions();
  // Scaled time stands still until CloseOptionsWindow, or an operation that leaves the level, sets
  // the scale back to 1.
  world().setTimeScale(0.0f);
}

void UIGameplayScript::CloseOptionsWindow() {
  optionsWindow->setActive(false);
  player->UpdateSensitOptions();
  world().setTimeScale(1.0f);
  commercialMoment();
}

void UIGameplayScript::OpenCurrentTasksWindow() {
  // Showing the window also makes LevelTasks rebuild its lines, so they match the player's
  // progress at this moment.
  tasksWindow->setActive(true);
  world().setTimeScale(0.0f);
}

void UIGameplayScript::CloseTasks() {
  tasksWindow->setActive(false);
  // Time resumes before the ad break, so play is not left stopped if the switch suppresses the ad.
  world().setTimeScale(1.0f);
  commercialMoment();
}

void UIGameplayScript::ContinueGame() {
  world().setTimeScale(1.0f);
  // Asked for even when the remote switch is off: that switch is for interstitials
  // and banners only.
  ADManage::instance->ShowRewardedVideo();
  // The last level and the teaching level both lead back to the menu.
  if (player->levelNumber == 15 || player->levelNumber == 1) {
    loadScene("MainMenu");
    return;
  }
  // A static member, so the choice outlives this screen; it is set before the scene change is
  // asked for. Finishing level 7 leaves 8 here, while levels 1 and 15 have already returned and
  // leave it unchanged.
  GeneralMenu::selectedLevel = player->levelNumber + 1;
  loadScene("Loading");
}

void UIGameplayScript::RestartGame() {
  world().setTimeScale(1.0f);
  commercialMoment();
  auto& scenes = world().services().get<SceneManager>();
  // Reloads by index, so the same scene comes back whatever its name is.
  scenes.loadScene(scenes.activeSceneIndex());
}

void UIGameplayScript::ExitToMenu() {
  // Brings back the banner that start hid for the length of play.
  ADManage::instance->ShowBanner();
  world().setTimeScale(1.0f);
  commercialMoment();
  loadScene("MainMenu");
}

void UIGameplayScript::RateAppLink() {
  const auto* settings = world().services().find<GameSettings>();
  // Missing settings and an empty page end the same way: a line in the log and no attempt to open
  // anything.
  const std::string page = settings ? settings->storePage : std::string();
  if (page.empty()) {
    log().write("RateAppLink: no store page is set (\"storePage\" in the settings)");
    return;
  }
  world().services().get<AppServices>().openUrl(page);
}

// Undoes GrantRewardWindow. Neither of them touches the time scale.
void UIGameplayScript::CloseRewardedWindow() {
  rewardedWindow->setActive(false);
  rewardCamera->setActive(false);
}

// Asks for the ad whatever the remote switch says; callers that must respect the switch go through
// commercialMoment.
void UIGameplayScript::ShowCommercial() { ADManage::instance->ShowSimpleAd(); }

// The target of the repeating schedule set in start. The switch is read at each run, so a change
// takes effect from the next one.
void UIGameplayScript::Show() { commercialMoment(); }

void UIGameplayScript::commercialMoment() {
  if (!ADManage::adsSwitchedOff) ShowCommercial();
}

void UIGameplayScript::loadScene(std::string_view name) { world().services().get<SceneManager>().loadScene(name); }

// Controls are numbered from 1: number 1 is index 0 and number 6 is index 5. Callers must stay
// within 1 to kControlCount, since 0 would wrap round to a huge index.
Object* UIGameplayScript::controlObject(int number) const {
  return controlObjects[static_cast<std::size_t>(number - 1)].get();
}

// The control numbered except keeps its present state; a number outside 1 to kControlCount spares
// none. The method can be const because it changes the objects, not the screen's own fields.
void UIGameplayScript::setControlsActive(bool active, int except) const {
  for (int n = 1; n <= static_cast<int>(kControlCount); ++n) {
    if (n != except) controlObject(n)->setActive(active);
  }
}

void registerUIGameplayScript(TypeRegistry& registry) {
  registerType<UIGameplayScript>(registry, "UIGameplayScript", [](TypeBuilder<UIGameplayScript>& t) {
    using U = UIGameplayScript;
    // These partners are what start looks up and uses without a null test, so a scene lacking one
    // of them can't run the screen.
    t.partner(PartnerInfo::Kind::ObjectTagged, std::string(tags::kPlayer));
    t.partner(PartnerInfo::Kind::ComponentOnNamed, "Player", "FirstPersonController");
    t.partner(PartnerInfo::Kind::ObjectNamed, "RewardCamera");
    // The names matter beyond this list: Show, LoadRewardVundaAd, LoadWindowRewardAd and
    // LoadGhostRewardAd are passed to schedule as strings, so a rename has to be made in both
    // places.
    t.op("OpenOptionsWindow", &U::OpenOptionsWindow);
    t.op("CloseOptionsWindow", &U::CloseOptionsWindow);
    t.op("OpenCurrentTasksWindow", &U::OpenCurrentTasksWindow);
    t.op("CloseTasks", &U::CloseTasks);
    t.op("ContinueGame", &U::ContinueGame);
    t.op("RestartGame", &U::RestartGame);
    t.op("ExitToMenu", &U::ExitToMenu);
    t.op("RateAppLink", &U::RateAppLink);
    t.op("CloseRewardedWindow", &U::CloseRewardedWindow);
    t.op("IntroCutsceneSequence", &U::IntroCutsceneSequence);
    t.op("StopCutScene", &U::StopCutScene);
    t.op("ShowCommercial", &U::ShowCommercial);
    t.op("Show", &U::Show);
    t.op("WatchRewardVideo", &U::WatchRewardVideo);
    t.op("WatchRewardGhostMode", &U::WatchRewardGhostMode);
    t.op("ShowRewardAd", &U::ShowRewardAd);
    t.op("LoadRewardVundaAd", &U::LoadRewardVundaAd);
    t.op("GrantRewardWindow", &U::GrantRewardWindow);
    t.op("GrantGhostMode", &U::GrantGhostMode);
    t.op("InitializeRewardedAds1", &U::InitializeRewardedAds1);
    t.op("InitializeRewardedAds2", &U::InitializeRewardedAds2);
    t.op("LoadWindowRewardAd", &U::LoadWindowRewardAd);
    t.op("LoadGhostRewardAd", &U::LoadGhostRewardAd);
    // The placement and the two units are static members shared by all screens, so they are
    // exposed through getters instead of member pointers.
    t.state<std::string>("rewardVideoPlacement", [](const U&) { return U::rewardVideoPlacement; });
    t.state<std::string>("windowRewardUnit", [](const U&) { return U::windowRewardUnit; });
    t.state<std::string>("ghostRewardUnit", [](const U&) { return U::ghostRewardUnit; });
    // Marks the references that the code uses untested; fields without it are either filled at run
    // time or allowed to be empty.
    constexpr FieldFlag scene = FieldFlag::Required;
    // Filled by the screen itself (the reward state, and what it finds at start).
    t.field("rewardKind", &U::rewardKind);
    t.field("mediationRetryCount", &U::mediationRetryCount);
    t.field("rewardRetryCount", &U::rewardRetryCount);
    t.field("cutsceneTasksPanel", &U::cutsceneTasksPanel);
    t.field("cutsceneAnimator", &U::cutsceneAnimator);
    // Set by the level designer.
    // Only the teaching level has an intro, so only it lists captions.
    t.field("cutsceneTexts", &U::cutsceneTexts);
    // IntroCutsceneSequence overwrites this with its own lookup by name.
    t.field("cutsceneCamera", &U::cutsceneCamera);
    t.field("trapIcon", &U::trapIcon, scene);
    t.field("trapCountText", &U::trapCountText, scene);
    // This field and the next two may stay empty, as GrantGhostMode tests each before using it.
    t.field("ghostOfferObject1", &U::ghostOfferObject1);
    t.field("ghostOfferObject2", &U::ghostOfferObject2);
    t.field("ghostModeNote", &U::ghostModeNote);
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
    // Overwritten in start by the controller found on the tagged player.
    t.field("player", &U::player);
    t.state("captionIndex", &U::captionIndex);
    // The player takes these button components from their objects at start.
    t.validate([](const U& u) {
      // Problems are gathered instead of stopping at the first, so one run reports everything that
      // has to be put right.
      std::vector<std::string> problems;
      // controlObject indexes the list without a range check: with five entries, asking for
      // control 6 would read past the end.
      if (u.controlObjects.size() != U::kControlCount) {
        problems.push_back("controlObjects: needs exactly 6 control objects, has " +
                           std::to_string(u.controlObjects.size()));
      }
      for (std::size_t i = 0; i < u.controlObjects.size(); ++i) {
        // The message counts from 0, so "item 0" is control number 1. Empty entries matter because
        // setControlsActive dereferences the ones it visits.
        if (!u.controlObjects[i]) problems.push_back("controlObjects: item " + std::to_string(i) + " is empty");
      }
      // An empty list passes; the entries that do exist are dereferenced by the intro without a
      // test.
      for (std::size_t i = 0; i < u.cutsceneTexts.size(); ++i) {
        const Ref<Object>& caption = u.cutsceneTexts[i];
        if (!caption) {
          problems.push_back("cutsceneTexts: item " + std::to_string(i) + " is empty");
        } else if (!caption->getComponentInChildren<TextTranslator>()) {
          // The intro times each caption by the text its translator types.
          problems.push_back("cutsceneTexts: \"" + caption->path() + "\" has no TextTranslator on itself or a child");
        }
      }
      // An empty reference is passed over here, since the Required flag already covers it; only an
      // object lacking its Button is reported.
      if (u.doorButtonObject && !u.doorButtonObject->getComponent<Button>())
        problems.push_back("doorButtonObject: \"" + u.doorButtonObject->path() + "\" has no Button");
      if (u.lockButtonObject && !u.lockButtonObject->getComponent<Button>())
        problems.push_back("lockButtonObject: \"" + u.lockButtonObject->path() + "\" has no Button");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
