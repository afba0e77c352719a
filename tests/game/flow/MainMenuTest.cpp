/*
 * Drives the start-up and menu scenes the way a player does and checks the outcome in the
 * preference store, the widgets and the active scene. A test usually builds its own MenuRun, fills
 * the store through the callback before any scene starts, starts a scene, then clicks widgets or
 * presses keys. Each click or key also runs the frames that handle it, so results can be read
 * right after it. The chosen level and the ad switch are statics shared by all runs; MenuRun's
 * constructor resets both, so a test sets them only after building its run.
 */
#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/flow/PreferenceKeys.h"
#include "tests/game/flow/MenuFixture.h"

namespace tiptoe::game::test {
namespace {

namespace keys = prefkeys;

// Level numbers count from 1 to 15, unlike the language indices below, which count from 0 to 9.
std::string levelButton(int level) { return "Canvas/LevelSelectWindow/Buttons/Level" + std::to_string(level); }
std::string languageButton(int index) { return "Canvas/OptionsWindow/Languages/Language" + std::to_string(index); }

// Marks the store as already started once. Without it the menu would treat the run as a first
// start, and its first-start values could replace what a test has stored.
void returning(PreferenceStore& prefs) { prefs.setInt(keys::kFirstTimeInGame, 1); }

TEST(MainMenu, AFreshStoreReachesTheMenuFromTheLogoWithTheFirstStartValues) {
  // The system language as the desktop reads it from the locale.
  struct Case {
    const char* lang;
    int index;
  };
  // Brazilian Portuguese expects index 0, the same as English, so a language without an index of
  // its own falls back to 0.
  for (const Case c : {Case{"ru_RU.UTF-8", 1}, Case{"en_GB.UTF-8", 0}, Case{"pt_BR.UTF-8", 0}, Case{"ko_KR.UTF-8", 8}}) {
    // Stands in for the process environment: only LANG gets an answer and every other name gets
    // null, so the locale of the machine running the test has no influence.
    const std::string code = languageFromEnvironment([&](const char* name) {
      return std::string_view(name) == "LANG" ? c.lang : nullptr;
    });
    MenuRun run(code);
    run.start("Logo");
    ASSERT_TRUE(run.runUntilScene("MainMenu")) << c.lang;
    // The logo asks at the application's frame 180; the menu replaces it at that frame's end.
    EXPECT_EQ(run.world().time().frameCount, 180u) << c.lang;
    // The scene name changes at the end of a frame, before the new menu's components have started.
    // One more frame lets them start and write the values read below.
    run.frame();
    PreferenceStore& p = run.prefs();
    EXPECT_EQ(p.getInt(keys::kFirstTimeInGame), 1);
    EXPECT_FLOAT_EQ(p.getFloat(keys::kSensitivity), 4.9f);
    EXPECT_FLOAT_EQ(p.getFloat(keys::kVolume), 1.0f);
    EXPECT_FLOAT_EQ(p.getFloat(keys::kMusicVolume), 1.0f);
    EXPECT_EQ(p.getInt(keys::kLanguage), c.index) << c.lang;
    EXPECT_EQ(p.getInt(keys::kCompletedLevels), 0);
    EXPECT_EQ(p.getInt(keys::kAdsRemoved), 0);
    GeneralMenu& menu = run.menu();
    EXPECT_FLOAT_EQ(menu.musicSlider->value(), 1.0f);
    EXPECT_TRUE(menu.musicSource->isPlaying()) << "the menu plays its music";
    EXPECT_TRUE(menu.mainWindow->activeSelf());
  }
}

TEST(MainMenu, ASecondStartKeepsWhatThePlayerChanged) {
  // A Russian system would give language 1, so the stored 4 surviving shows that the player's
  // choice wins over the system language.
  MenuRun run("ru", [](PreferenceStore& p) {
    returning(p);
    p.setFloat(keys::kSensitivity, 12.5f);
    p.setFloat(keys::kVolume, 0.4f);
    p.setFloat(keys::kMusicVolume, 0.3f);
    p.setInt(keys::kLanguage, 4);
  });
  run.start("MainMenu");
  run.frame();
  EXPECT_FLOAT_EQ(run.prefs().getFloat(keys::kSensitivity), 12.5f);
  EXPECT_FLOAT_EQ(run.prefs().getFloat(keys::kVolume), 0.4f);
  EXPECT_FLOAT_EQ(run.prefs().getFloat(keys::kMusicVolume), 0.3f);
  EXPECT_EQ(run.prefs().getInt(keys::kLanguage), 4);
  EXPECT_FLOAT_EQ(run.menu().musicSlider->value(), 0.3f);
  EXPECT_FLOAT_EQ(run.menu().musicSource->volume(), 0.3f);
}

TEST(MainMenu, StoredProgressUnlocksTheLevelButtons) {
  // Highest level usable for a stored "CompletedLevels"; out-of-range values open level 1 only.
  const std::pair<int, int> cases[] = {{0, 1}, {3, 4}, {13, 14}, {14, 15}, {15, 15}, {16, 1}, {-2, 1}, {1000, 1}};
  for (const auto& [stored, highest] : cases) {
    const int completed = stored;  // a lambda may not capture a structured binding on every compiler
    // The callback runs inside the constructor, so the progress is in the store before the menu
    // starts and decides which buttons to open.
    MenuRun run("en", [completed](PreferenceStore& p) {
      returning(p);
      p.setInt(keys::kCompletedLevels, completed);
    });
    run.start("MainMenu");
    for (int level = 1; level <= 15; ++level) {
      Object& b = run.object(levelButton(level));
      // One level past the completed ones is open: stored 3 opens 1 to 4 and locks 5 to 15. Stored
      // 15 still ends at 15, as there is no level 16, while 16 counts as out of range and leaves
      // only level 1.
      const bool open = level <= highest;
      EXPECT_EQ(b.getComponent<Button>()->interactable, open) << "completed " << completed << ", level " << level;
      // The button's first child is its marker, which has to stay first among the children for
      // this check; it is active exactly when the level is open.
      EXPECT_EQ(b.children().front()->activeSelf(), open) << "marker, completed " << completed << ", level " << level;
    }
  }
}

TEST(MainMenu, PlayWithoutProgressGoesStraightToLevelOnesLoadingScreen) {
  MenuRun run("en");
  run.start("MainMenu");
  // The handler is called directly because a click would also run a frame. This way the windows
  // can be checked between the request and the scene change, which comes with the next frame.
  run.menu().OpenStartGameWindow();
  EXPECT_FALSE(run.object("Canvas/LevelSelectWindow").activeSelf()) << "no level window on the way";
  EXPECT_TRUE(run.object("Canvas/MainWindow").activeSelf());
  run.frame();
  EXPECT_EQ(run.scene(), "Loading");
  // MenuRun set this static to 0, so the 1 can only come from this press of Play.
  EXPECT_EQ(GeneralMenu::selectedLevel, 1);
}

TEST(MainMenu, PlayWithProgressOpensTheLevelWindowAndALevelButtonStartsThatLevel) {
  MenuRun run("en", [](PreferenceStore& p) {
    returning(p);
    // Five completed levels open 1 to 6, which makes 6 the last open button and 9 a locked one.
    p.setInt(keys::kCompletedLevels, 5);
  });
  run.start("MainMenu");
  run.click("Canvas/MainWindow/PlayButton");
  EXPECT_TRUE(run.object("Canvas/LevelSelectWindow").activeSelf());
  EXPECT_FALSE(run.object("Canvas/MainWindow").activeSelf());
  run.click(levelButton(9));  // locked: nothing happens
  EXPECT_EQ(run.scene(), "MainMenu");
  run.click(levelButton(6));
  EXPECT_EQ(run.scene(), "Loading");
  EXPECT_EQ(GeneralMenu::selectedLevel, 6);
}

// Muting writes 0 to the stored music volume itself, so the earlier volume is not kept anywhere
// for unmuting to bring back.
TEST(MainMenu, MuteStoresSilenceAndTheSliderStaysDownAfterUnmuting) {
  MenuRun run("en");
  run.start("MainMenu");
  run.click("Canvas/MainWindow/OptionsButton");
  run.click("Canvas/OptionsWindow/MuteToggle");
  run.frame();
  EXPECT_FLOAT_EQ(run.prefs().getFloat(keys::kMusicVolume), 0.0f);
  EXPECT_FLOAT_EQ(run.menu().musicSource->volume(), 0.0f);
  run.click("Canvas/OptionsWindow/MuteToggle");
  // Several frames pass so that a volume restored late, by a later update, would show up as well.
  run.frames(3);
  EXPECT_FALSE(run.menu().muteToggle->isOn);
  EXPECT_FLOAT_EQ(run.menu().musicSlider->value(), 0.0f);
  EXPECT_FLOAT_EQ(run.prefs().getFloat(keys::kMusicVolume), 0.0f);

  // A restarted menu shows the toggle off and keeps the music silent.
  run.click("Canvas/OptionsWindow/MuteToggle");
  // The toggle has just been switched on again, so finding it off afterwards shows that the new
  // menu does not take over the old one's mute state. The silence comes from the stored volume of
  // 0.
  run.session().scenes().loadScene("MainMenu");
  // One frame brings the scene change and the next starts the new menu. The menu is looked up
  // again after that, since the old component went with its scene.
  run.frames(2);
  EXPECT_FALSE(run.menu().muteToggle->isOn);
  EXPECT_FLOAT_EQ(run.menu().musicSlider->value(), 0.0f);
  EXPECT_FLOAT_EQ(run.menu().musicSource->volume(), 0.0f);
}

TEST(MainMenu, ChoosingALanguageMarksOnlyItsButtonAndRetranslatesTheOptionsAtOnce) {
  MenuRun run("en");
  run.start("MainMenu");
  run.click("Canvas/MainWindow/OptionsButton");
  EXPECT_EQ(run.component<Label>("Canvas/OptionsWindow/Title").text, "Options");
  run.click(languageButton(3));
  EXPECT_EQ(run.prefs().getInt(keys::kLanguage), 3);
  // The chosen button can't be pressed again and shows its marker; the other nine are the reverse.
  for (int i = 0; i < 10; ++i) {
    Object& b = run.object(languageButton(i));
    EXPECT_EQ(b.getComponent<Button>()->interactable, i != 3) << i;
    EXPECT_EQ(b.children().front()->activeSelf(), i == 3) << i;
  }
  // The options window has stayed open since the click, so the visible texts must change without
  // being closed and reopened.
  EXPECT_EQ(run.component<Label>("Canvas/OptionsWindow/Title").text, "Optionen");
  EXPECT_EQ(run.component<Label>("Canvas/OptionsWindow/MusicLabel").text, "Musiklautstärke");

  // The main window, switched on again on the way back, speaks German too.
  run.click("Canvas/OptionsWindow/BackButton");
  EXPECT_EQ(run.component<Label>("Canvas/MainWindow/PlayButton").text, "Spielen");
}

TEST(MainMenu, AnOutOfRangeStoredLanguageMarksNoButtonAndKeepsTheTexts) {
  // These are the nearest values on either side of the valid range 0 to 9.
  for (const int stored : {10, -1}) {
    MenuRun run("en", [stored](PreferenceStore& p) {
      // Needed so that the first start does not write the system language over the stored value
      // under test.
      returning(p);
      p.setInt(keys::kLanguage, stored);
    });
    run.start("MainMenu");
    run.click("Canvas/MainWindow/OptionsButton");
    for (int i = 0; i < 10; ++i) {
      EXPECT_TRUE(run.object(languageButton(i)).getComponent<Button>()->interactable) << stored << " " << i;
      EXPECT_FALSE(run.object(languageButton(i)).children().front()->activeSelf()) << stored << " " << i;
    }
    EXPECT_EQ(run.component<Label>("Canvas/OptionsWindow/Title").text, "Options");
  }
}

TEST(MainMenu, EscapeAndThePadsBackButtonCloseTheSubWindows) {
  MenuRun run("en", [](PreferenceStore& p) {
    returning(p);
    // Some progress is required here: with none, Play goes straight to the loading screen and
    // there is no level window to close.
    p.setInt(keys::kCompletedLevels, 2);
  });
  run.start("MainMenu");
  // Each pass relies on the one before it having returned to the main window, where the next
  // button is.
  for (const char* window : {"OptionsButton", "HelpButton", "PlayButton"}) {
    run.click(std::string("Canvas/MainWindow/") + window);
    EXPECT_FALSE(run.object("Canvas/MainWindow").activeSelf()) << window;
    run.key("Escape");
    EXPECT_TRUE(run.object("Canvas/MainWindow").activeSelf()) << window;
  }
  run.click("Canvas/MainWindow/HelpButton");
  run.input().gamepadButton("B", true);
  // The press and the release each get a frame, so the input is seen going down and coming up
  // again.
  run.frame();
  run.input().gamepadButton("B", false);
  run.frame();
  EXPECT_TRUE(run.object("Canvas/MainWindow").activeSelf());
  EXPECT_FALSE(run.object("Canvas/HelpWindow").activeSelf());
}

TEST(MainMenu, TheKeyboardAloneReachesALevel) {
  MenuRun run("en", [](PreferenceStore& p) {
    returning(p);
    // Two completed levels open 1 to 3, so the third step to the right below meets the first
    // locked button.
    p.setInt(keys::kCompletedLevels, 2);
  });
  run.start("MainMenu");
  // The first arrow shows the highlight on Play; Return opens the levels; level 1 is
  // highlighted there, two steps right is level 3.
  run.key("Down");
  run.key("Return");
  ASSERT_TRUE(run.object("Canvas/LevelSelectWindow").activeSelf());
  run.key("Right");
  run.key("Right");
  run.key("Right");  // level 4 is locked: the highlight stays on 3
  run.key("Return");
  EXPECT_EQ(run.scene(), "Loading");
  EXPECT_EQ(GeneralMenu::selectedLevel, 3);
}

TEST(MainMenu, SubWindowsHideAndShowTheBannerAndComingBackRequestsAnInterstitial) {
  struct Step {
    // Either a widget's path to click or the word Escape for the key.
    const char* press;
    int bannerHidden;  ///< -1: left as it was
    int interstitials;  ///< requested so far
  };
  // Escape is the desktop's way back, the same as the back buttons.
  const Step steps[] = {{"Canvas/MainWindow/OptionsButton", 1, 0}, {"Canvas/OptionsWindow/BackButton", 0, 1},
                        {"Canvas/MainWindow/HelpButton", 1, 1},    {"Escape", 0, 2},
                        {"Canvas/MainWindow/PlayButton", -1, 2},   {"Canvas/LevelSelectWindow/BackButton", -1, 3},
                        {"Canvas/MainWindow/PlayButton", -1, 3},   {"Escape", -1, 4}};
  for (const bool switchedOff : {false, true}) {
    MenuRun run("en", [](PreferenceStore& p) {
      returning(p);
      p.setInt(keys::kCompletedLevels, 4);
    });
    // Starts at the logo, unlike the other menu tests, because the logo brings the ad manager
    // whose instance is used below.
    run.startAtMenu();
    // Has to follow the construction of the run, which sets the switch back to false.
    ADManage::adsSwitchedOff = switchedOff;
    ADManage& ads = *ADManage::instance;
    for (const Step& s : steps) {
      // The level window leaves the banner alone: a mark it cannot have set stays.
      if (s.bannerHidden < 0) ads.bannerHidden = 7;
      if (std::string(s.press) == "Escape") {
        run.key("Escape");
      } else {
        run.click(s.press);
      }
      // Switched off remotely, the banner is not shown again either.
      const int banner = s.bannerHidden < 0 ? 7 : switchedOff && s.bannerHidden == 0 ? 1 : s.bannerHidden;
      // Example: going back from the options expects 0 with ads on, but 1 when switched off, as
      // the banner stays hidden. A -1 row expects the mark 7 in both cases.
      EXPECT_EQ(ads.bannerHidden, banner) << s.press << (switchedOff ? ", switched off" : "");
      // The count runs from the start of the run and grows by one with each way back, reaching 4
      // after the four returns. Opening a window adds nothing.
      EXPECT_EQ(run.interstitials(), switchedOff ? 0 : s.interstitials) << s.press;
    }
  }
}

TEST(MainMenu, QuitRateAndOtherApps) {
  MenuRun run("en");
  run.start("MainMenu");
  EXPECT_TRUE(run.object("Canvas/MainWindow/MoreGamesButton").activeSelf());
  run.click("Canvas/MainWindow/RateButton");
  run.click("Canvas/MainWindow/MoreGamesButton");
  // MenuRun's opener records the addresses instead of starting a browser, in the order of the
  // clicks.
  EXPECT_EQ(run.opened, (std::vector<std::string>{"https://publisher.example/tiptoe", "https://publisher.example/games"}));
  run.click("Canvas/MainWindow/QuitButton");
  // Quitting only raises a request on the application, so the test can go on and read it.
  EXPECT_TRUE(run.session().app().quitRequested());
}

TEST(MainMenu, MoreGamesIsHiddenWhenTheSettingsNameNoAddress) {
  // This change runs on the run's own copy of the assets before the session reads the settings, so
  // the shipped file stays untouched.
  MenuRun run("en", {}, [](const std::filesystem::path& assets) {
    const auto file = assets / "settings.json";
    // The temporary input stream is closed at the end of this statement, before the same file is
    // opened for writing.
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(file));
    settings["otherAppsAddress"] = "";
    std::ofstream(file) << settings.dump();
  });
  run.start("MainMenu");
  EXPECT_FALSE(run.object("Canvas/MainWindow/MoreGamesButton").activeSelf());
  // The hidden button can't be clicked, so the handler is called directly to show that it opens
  // nothing without an address either.
  run.menu().OtherApps();
  EXPECT_TRUE(run.opened.empty());
  EXPECT_TRUE(run.object("Canvas/MainWindow/QuitButton").activeSelf());
}

}  // namespace
}  // namespace tiptoe::game::test
