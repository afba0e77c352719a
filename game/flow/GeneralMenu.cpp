/*
 * Runs the main menu from the preference store: waking sets up sound, windows and buttons from
 * stored values, and each update then copies the slider's value to both the store and the music
 * source. The window handlers activate one window object and deactivate another. Starting a level
 * passes its number through the static selectedLevel and leaves for the "Loading" scene. The ad
 * manager and the settings are looked up at each use, and without them the ad calls and page
 * openings do nothing. Registration names the fields and operations and checks the two button
 * lists.
 */
#include "game/flow/GeneralMenu.h"

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADManage.h"
#include "game/config/GameSettings.h"
#include "game/flow/FirstStart.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

namespace {

PreferenceStore& prefsOf(const Component& c) { return c.world().services().get<PreferenceStore>(); }

// A button without children simply has no marker to switch; calling front() on an empty list would
// be undefined.
void setMarker(Button& button, bool shown) {
  const auto& children = button.object().children();
  if (!children.empty()) children.front()->setActive(shown);
}

}  // namespace

// The count doubles as the last button index to unlock, because button 0 (level 1) needs no
// unlocking. With 3 completed it returns 3, so buttons 1 to 3 open levels 2 to 4. Both 14 and 15
// return 14, since no level follows the fifteenth, while -1 or 16 returns 0.
int GeneralMenu::unlockedExtraLevels(int completed) {
  if (completed >= 0 && completed <= kLevelCount - 1) return completed;
  if (completed == kLevelCount) return kLevelCount - 1;
  return 0;
}

void GeneralMenu::setButton(Button& button, bool usable) {
  button.interactable = usable;
  setMarker(button, usable);
}

void GeneralMenu::wake() {
  world().setTimeScale(1.0f);
  if (auto* audio = world().services().find<AudioSystem>()) audio->setListenerVolume(1.0f);
  menuTemplate->instantiate(world(), menuTemplateAnchor->position(), menuTemplateAnchor->rotation());
  musicSource = getComponent<AudioSource>();
  // Must come after musicSource is fetched, because it sets the volume on that source.
  CheckStartSettings();
  // Starts at 1 so that level 1 keeps the state the scene gave it. Locking comes before
  // UnlockLevelButtons, which only enables buttons and would otherwise have its work undone.
  for (std::size_t i = 1; i < levelButtons.size(); ++i) setButton(*levelButtons[i], false);
  // Language buttons stay off until UpdateLanguage runs, which happens at the latest when the
  // options window opens.
  for (const Ref<Button>& b : languageButtons) setButton(*b, false);
  UnlockLevelButtons();
  if (otherAppsButton) otherAppsButton->setActive(!settingOf(&GameSettings::otherAppsAddress).empty());
}

void GeneralMenu::CheckStartSettings() {
  auto* app = world().services().find<AppServices>();
  if (applyFirstStartDefaults(prefsOf(*this), app ? app->systemLanguage() : std::string())) {
    musicSource->setVolume(1.0f);
  }
  // Clearing the toggle keeps the first update from forcing the slider, and with it the stored
  // volume, to 0.
  muteToggle->isOn = false;
  musicSource->setVolume(prefsOf(*this).getFloat(prefkeys::kMusicVolume));
  // The slider has to hold the stored volume before the first update, which writes the slider's
  // value back to the store.
  musicSlider->setValue(prefsOf(*this).getFloat(prefkeys::kMusicVolume));
  optionsWindow->setActive(false);
  levelSelectWindow->setActive(false);
  helpWindow->setActive(false);
  mainWindow->setActive(true);
}

void GeneralMenu::UnlockLevelButtons() {
  const int extra = unlockedExtraLevels(prefsOf(*this).getInt(prefkeys::kCompletedLevels));
  // The size check keeps the index inside a list that holds fewer buttons than the progress would
  // unlock.
  for (int i = 1; i <= extra && i < static_cast<int>(levelButtons.size()); ++i) setButton(*levelButtons[i], true);
}

void GeneralMenu::update() {
  // Muting works through the slider, so the 0 is also what gets stored and sent to the source
  // below.
  if (muteToggle->isOn) musicSlider->setValue(0.0f);
  const float volume = musicSlider->value();
  prefsOf(*this).setFloat(prefkeys::kMusicVolume, volume);
  musicSource->setVolume(volume);
}

void GeneralMenu::OpenStartGameWindow() {
  // With no level won there is nothing to choose from, so the player goes straight to level 1
  // without seeing the level window.
  if (prefsOf(*this).getInt(prefkeys::kCompletedLevels) <= 0) {
    LoadLevel(1);
    return;
  }
  mainWindow->setActive(false);
  levelSelectWindow->setActive(true);
}

void GeneralMenu::OpenGeneralMenu() {
  mainWindow->setActive(true);
  levelSelectWindow->setActive(false);
  requestInterstitial();
}

void GeneralMenu::OpenOptionsWindow() {
  optionsWindow->setActive(true);
  mainWindow->setActive(false);
  hideBanner();
  // Marks the stored language, as waking left every language button off and unmarked.
  UpdateLanguage();
}

void GeneralMenu::CloseOptionsWindow() {
  optionsWindow->setActive(false);
  mainWindow->setActive(true);
  UpdateLanguage();
  showBanner();
  requestInterstitial();
}

void GeneralMenu::OpenHelpWindow() {
  helpWindow->setActive(true);
  mainWindow->setActive(false);
  hideBanner();
}

void GeneralMenu::CloseHelpWindow() {
  helpWindow->setActive(false);
  mainWindow->setActive(true);
  showBanner();
  requestInterstitial();
}

void GeneralMenu::LoadLevel(int level) {
  // Set before the scene change because the loading screen reads it to name the level's scene. It
  // is static, so it does not depend on this component still existing by then.
  selectedLevel = level;
  world().services().get<SceneManager>().loadScene("Loading");
}

void GeneralMenu::SetLanguage(int index) {
  // Stored first, since UpdateLanguage reads the choice back from the store instead of taking it
  // as an argument.
  prefsOf(*this).setInt(prefkeys::kLanguage, index);
  UpdateLanguage();
  // Every translated text re-reads the language when it is enabled again.
  optionsWindow->setActive(false);
  optionsWindow->setActive(true);
}

// Resets every button before marking one, so the previous choice needs no tracking. Here the
// marked button is the one that cannot be pressed, the reverse of setButton, where marker and
// usability go together.
void GeneralMenu::UpdateLanguage() {
  for (const Ref<Button>& b : languageButtons) {
    b->interactable = true;
    setMarker(*b, false);
  }
  const int language = prefsOf(*this).getInt(prefkeys::kLanguage);
  // An index without a button returns after the reset, leaving all the languages selectable and
  // none marked.
  if (language < 0 || language >= static_cast<int>(languageButtons.size())) return;
  Button& chosen = *languageButtons[static_cast<std::size_t>(language)];
  chosen.interactable = false;
  setMarker(chosen, true);
}

void GeneralMenu::QuitGame() { world().services().get<AppServices>().quit(); }

void GeneralMenu::VoteApp() { openSetting(&GameSettings::storePage); }

void GeneralMenu::OtherApps() { openSetting(&GameSettings::otherAppsAddress); }

// The pointer to member lets one lookup serve both addresses. Missing settings read as an empty
// address, so callers handle both cases with one test.
std::string GeneralMenu::settingOf(std::string GameSettings::*address) const {
  const auto* settings = world().services().find<GameSettings>();
  return settings ? settings->*address : std::string();
}

void GeneralMenu::openSetting(std::string GameSettings::*address) {
  // No address (the other-apps one is empty unless the publisher has one) opens nothing.
  const std::string url = settingOf(address);
  if (!url.empty()) world().services().get<AppServices>().openUrl(url);
}

// The ad manager comes with the logo scene and stays; a menu started on its own (a
// designer's --scene MainMenu) has none, and then shows no ads rather than failing.

void GeneralMenu::showBanner() {
  if (ADManage::instance) ADManage::instance->ShowBanner();
}

void GeneralMenu::hideBanner() {
  if (ADManage::instance) ADManage::instance->HideBanner();
}

void GeneralMenu::requestInterstitial() {
  if (ADManage::instance && !ADManage::adsSwitchedOff) ADManage::instance->ShowSimpleAd();
}

void registerGeneralMenu(TypeRegistry& registry) {
  registerType<GeneralMenu>(registry, "GeneralMenu", [](TypeBuilder<GeneralMenu>& t) {
    using M = GeneralMenu;
    // Fields carrying this flag are used without a null check in the methods above;
    // otherAppsButton goes without it because waking tests it first.
    constexpr FieldFlag scene = FieldFlag::Required;
    t.field("menuTemplate", &M::menuTemplate, scene);
    t.field("menuTemplateAnchor", &M::menuTemplateAnchor, scene);
    t.field("musicSlider", &M::musicSlider, scene);
    t.field("muteToggle", &M::muteToggle, scene);
    t.field("helpWindow", &M::helpWindow, scene);
    t.field("levelSelectWindow", &M::levelSelectWindow, scene);
    t.field("optionsWindow", &M::optionsWindow, scene);
    t.field("mainWindow", &M::mainWindow, scene);
    t.field("levelButtons", &M::levelButtons, scene);
    t.field("languageButtons", &M::languageButtons, scene);
    t.field("otherAppsButton", &M::otherAppsButton);
    t.state("musicSource", &M::musicSource);
    // A static member has no pointer to member, so a small function reads it instead.
    t.state<int>("selectedLevel", [](const M&) { return M::selectedLevel; });
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "AudioSource");
    t.op("OpenStartGameWindow", &M::OpenStartGameWindow);
    t.op("OpenGeneralMenu", &M::OpenGeneralMenu);
    t.op("OpenOptionsWindow", &M::OpenOptionsWindow);
    t.op("CloseOptionsWindow", &M::CloseOptionsWindow);
    t.op("OpenHelpWindow", &M::OpenHelpWindow);
    t.op("CloseHelpWindow", &M::CloseHelpWindow);
    t.op("LoadLevel", &M::LoadLevel);
    t.op("SetLanguage", &M::SetLanguage);
    t.op("UpdateLanguage", &M::UpdateLanguage);
    t.op("QuitGame", &M::QuitGame);
    t.op("VoteApp", &M::VoteApp);
    t.op("OtherApps", &M::OtherApps);
    t.op("CheckStartSettings", &M::CheckStartSettings);
    t.op("UnlockLevelButtons", &M::UnlockLevelButtons);
    // Gathers all the problems in one pass instead of stopping at the first. Empty items matter
    // because the loops over these lists dereference each button unchecked.
    t.validate([](const M& m) {
      std::vector<std::string> problems;
      if (m.levelButtons.size() != M::kLevelCount) {
        // The number is spelled out in the text, here and in the language message, so a change to
        // kLevelCount or kLanguageCount must be repeated there.
        problems.push_back("levelButtons: needs exactly 15 buttons, has " + std::to_string(m.levelButtons.size()));
      }
      if (m.languageButtons.size() != M::kLanguageCount) {
        problems.push_back("languageButtons: needs exactly 10 buttons, has " + std::to_string(m.languageButtons.size()));
      }
      for (std::size_t i = 0; i < m.levelButtons.size(); ++i) {
        if (!m.levelButtons[i]) problems.push_back("levelButtons: item " + std::to_string(i) + " is empty");
      }
      for (std::size_t i = 0; i < m.languageButtons.size(); ++i) {
        if (!m.languageButtons[i]) problems.push_back("languageButtons: item " + std::to_string(i) + " is empty");
      }
      return problems;
    });
  });
}

}  // namespace tiptoe::game
