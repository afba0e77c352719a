#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class AudioSource;
class Button;
class Object;
class Slider;
class Template;
class Toggle;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

struct GameSettings;

/// The main menu, the one script of "MainMenu". It writes the first-start defaults,
/// plays the menu music at the stored music volume, switches between the main,
/// options, help and level windows, unlocks the level buttons from the stored
/// progress, stores the language, and starts a level through the loading screen.
/// Coming back from a sub-window is where the menu asks for an interstitial.
class GeneralMenu : public Component {
 public:
  static constexpr int kLevelCount = 15;
  static constexpr int kLanguageCount = 10;

  /// The level the loading screen loads next; survives scene changes.
  static inline int selectedLevel = 0;

  std::shared_ptr<Template> menuTemplate;  ///< copied once when the menu starts
  Ref<Object> menuTemplateAnchor;          ///< where that copy goes
  Ref<Slider> musicSlider;                 ///< music volume, 0..1
  Ref<Toggle> muteToggle;                  ///< while on, holds the slider at 0
  Ref<Object> helpWindow;
  Ref<Object> levelSelectWindow;
  Ref<Object> optionsWindow;
  Ref<Object> mainWindow;
  /// Index i starts level i + 1; each button's first child is its unlocked marker.
  std::vector<Ref<Button>> levelButtons;
  /// One per language index; each button's first child is its selected marker.
  std::vector<Ref<Button>> languageButtons;
  /// Hidden when the settings name no other-apps address: a button that opens
  /// nothing only puzzles a player. Optional.
  Ref<Object> otherAppsButton;
  Ref<AudioSource> musicSource;  ///< the source on the menu's own object

  void wake() override;
  void update() override;

  void OpenStartGameWindow();
  void OpenGeneralMenu();
  void OpenOptionsWindow();
  void CloseOptionsWindow();
  void OpenHelpWindow();
  void CloseHelpWindow();
  void LoadLevel(int level);
  void SetLanguage(int index);
  void UpdateLanguage();
  void QuitGame();
  void VoteApp();
  void OtherApps();
  void CheckStartSettings();
  void UnlockLevelButtons();

  /// How many level buttons past the first `completed` unlocks: levels 1..c+1,
  /// all fifteen from 14 on, and nothing more for a value out of range.
  static int unlockedExtraLevels(int completed);

 private:
  static void setButton(Button& button, bool usable);
  std::string settingOf(std::string GameSettings::*address) const;
  void openSetting(std::string GameSettings::*address);
  void showBanner();
  void hideBanner();
  void requestInterstitial();
};

void registerGeneralMenu(TypeRegistry& registry);

}  // namespace tiptoe::game
