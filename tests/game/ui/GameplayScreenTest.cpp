// The gameplay screen's own logic: its windows and the pause that goes with them, the
// start banner, and the scene changes of restart, next level and exit, driven through
// the shipped screen's buttons as a player presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/ADManage.h"
#include "game/config/GameSettings.h"
#include "game/flow/GeneralMenu.h"
#include "game/flow/SoundsScript.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/actors/GuardLevel.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

const char* const kOptionsButton = "Canvas/Controls/OptionsButton";
const char* const kTasksButton = "Canvas/Controls/OptionsButton/TasksButton";
const char* const kResume = "Canvas/OptionsWindow/ResumeButton";
const char* const kCloseTasks = "Canvas/TasksWindow/CloseButton";
const char* const kInterstitial = "Showing Ad: Interstitial_Android";

/// The level's scene list with the menu and the loading screen, which are empty here.
class ScreenLevel : public Level {
 public:
  explicit ScreenLevel(const std::string& scene = "4", const Json* content = nullptr)
      : Level(scene, {}, {scene, "MainMenu", "Loading"}, content) {
    assets().writeScene("MainMenu", Json{{"objects", Json::array()}});
    assets().writeScene("Loading", Json{{"objects", Json::array()}});
  }
  void click(const std::string& path) {
    input().queueWidgetPress(WidgetPress::Click, path);
    frame();
  }
  void key(const std::string& name) {
    input().keyDown(name);
    input().keyUp(name);
    frame();
  }
  void pad(const std::string& name) {
    input().gamepadButton(name, true);
    input().gamepadButton(name, false);
    frame();
  }
  // player() and screen() are the first scene's: a scene change discards them.
  float timeScale() { return world().time().timeScale; }
  std::string sceneName() { return session().scenes().activeSceneName(); }
  bool shown(const Ref<Object>& o) { return o && o->activeInHierarchy(); }
};

TEST(GameplayWindows, OptionsAndTasksPauseAndClosingEitherResumesWithoutTrackingTheOther) {
  ScreenLevel level;
  UIGameplayScript& screen = level.screen();
  level.seconds(0.5);
  level.click(kOptionsButton);
  EXPECT_TRUE(level.shown(screen.optionsWindow));
  EXPECT_EQ(level.timeScale(), 0.0f);
  level.click(kTasksButton);
  EXPECT_TRUE(level.shown(screen.tasksWindow));
  EXPECT_TRUE(level.shown(screen.optionsWindow)) << "opening one leaves the other open";
  level.click(kResume);
  EXPECT_FALSE(level.shown(screen.optionsWindow));
  EXPECT_TRUE(level.shown(screen.tasksWindow));
  EXPECT_EQ(level.timeScale(), 1.0f) << "closing either window resumes, even with the other still open";
  level.click(kCloseTasks);
  EXPECT_FALSE(level.shown(screen.tasksWindow));
  EXPECT_EQ(level.timeScale(), 1.0f);
}

TEST(GameplayWindows, OptionsWindowWritesTheSlidersBackWhenItOpensAndCloses) {
  ScreenLevel level;
  level.seconds(0.2);
  level.click(kOptionsButton);
  level.screen().sensitivitySlider->setValue(12.0f);
  level.click(kResume);
  EXPECT_FLOAT_EQ(level.prefs().getFloat("Sensitivity"), 12.0f);
}

TEST(GameplayWindows, WinAndGameOverWindowsLeaveTimeRunning) {
  for (const bool win : {true, false}) {
    ScreenLevel level;
    level.seconds(0.2);
    if (win) {
      level.player().WinGame();
    } else {
      level.player().GameOver();
    }
    level.seconds(13.0);
    const Ref<Object>& window = win ? level.screen().winWindow : level.screen().gameOverWindow;
    EXPECT_TRUE(level.shown(window)) << (win ? "win" : "caught");
    const double t = level.now();
    level.seconds(1.0);
    EXPECT_EQ(level.timeScale(), 1.0f);
    EXPECT_NEAR(level.now() - t, 1.0, 1e-6) << "play goes on behind the window";
  }
}

// While a window holds the time scale at 0 the guards stand, timed sequences and
// scheduled calls wait; the buttons, the controls' input and the music go on.
TEST(GameplayPause, FreezesGuardsSequencesAndScheduledCallsWhileUiInputAndSoundGoOn) {
  GuardScene scene;
  scene.playerAt({-15, 1, -15});
  scene.point("P1", {10, 0, 10});
  scene.point("P2", {10, 0, -10});
  scene.guard("Guard", {0, 0, 0}, 0.0f, {"P1", "P2"});
  ScreenLevel level("5", &scene.json());
  ADManage::adsSwitchedOff = true;  // an interstitial on closing would stop the clock a while too
  level.seconds(1.0);
  Object& guard = level.object("Guard");
  level.player().WinGame();  // its window waits 5 s of game time
  level.click(kOptionsButton);
  const Vec3 at = guard.position();
  const double gameTime = level.now();
  auto& music = *level.player().soundsScript->levelSource;
  level.input().setScriptedAxis(InputService::kVertical, 1.0f);
  level.seconds(20.0);
  EXPECT_EQ(level.now(), gameTime);
  EXPECT_LT(glm::distance(guard.position(), at), 1e-4f) << "the guard stands";
  EXPECT_FALSE(level.shown(level.screen().winWindow)) << "the win window's sequence waits";
  EXPECT_TRUE(level.screen().startBanner) << "the banner's 6 s have not passed";
  EXPECT_FLOAT_EQ(level.input().getAxis("Vertical"), 1.0f) << "input is read while paused";
  EXPECT_TRUE(music.isPlaying()) << "the music plays on (it runs on unscaled time)";
  level.input().setScriptedAxis(InputService::kVertical, 0.0f);
  level.click(kResume);
  level.seconds(4.8);
  EXPECT_FALSE(level.shown(level.screen().winWindow));
  level.seconds(0.3);
  EXPECT_TRUE(level.shown(level.screen().winWindow));
  EXPECT_GT(glm::distance(guard.position(), at), 0.5f) << "the guard walks on";
}

TEST(GameplayStart, TheStartBannerGoesSixSecondsAfterTheStartButStaysOnLevelOne) {
  for (const std::string scene : {"1", "4"}) {
    ScreenLevel level(scene);
    Ref<Object> banner = level.screen().startBanner;
    level.seconds(5.9);
    EXPECT_TRUE(banner) << scene;
    level.seconds(0.2);
    EXPECT_EQ(static_cast<bool>(banner), scene == "1") << "level " << scene;
  }
}

TEST(GameplayStart, TheFoodCounterShowsThePlayersCountAtStart) {
  Json scene = FixtureAssets::levelScene();
  for (Json& o : scene["objects"]) {
    if (o["name"] == "Canvas") {
      o["overrides"].push_back({{"object", "Inventory/FoodIcon/FoodCountText"}, {"type", "Label"}, {"fields", {{"text", "9"}}}});
    }
  }
  ScreenLevel level("4", &scene);
  EXPECT_EQ(level.screen().foodCountText->getText(), "0");
}

TEST(GameplayStart, HidesTheWindowsAndTheButtonsThePlayerHasNoUseForYet) {
  ScreenLevel level;
  UIGameplayScript& s = level.screen();
  for (const Ref<Object>& o : {s.optionsWindow, s.tasksWindow, s.winWindow, s.gameOverWindow, s.rewardedWindow,
                               s.rewardCamera, s.trapIcon, s.foodIcon, s.itemIcon, s.goldKeyIcon, s.lockButtonObject,
                               s.hideButtonObject, s.leaveBedButtonObject, s.activateButtonObject}) {
    EXPECT_FALSE(o->activeSelf()) << o->path();
  }
  EXPECT_TRUE(s.rewardCamera) << "found by its name";
  EXPECT_EQ(s.player.get(), &level.player());
  EXPECT_TRUE(level.shown(s.controlObjects[5])) << "the options button stays";
}

TEST(GameplayScenes, RestartFromAPausedWindowReloadsTheLevelAtTimeScaleOne) {
  ScreenLevel level;
  level.seconds(0.5);
  Ref<Object> oldCanvas(&level.screen().object());
  level.click(kOptionsButton);
  ASSERT_EQ(level.timeScale(), 0.0f);
  level.click("Canvas/OptionsWindow/RestartButton");
  level.frame();
  EXPECT_FALSE(oldCanvas) << "the level was loaded again";
  EXPECT_EQ(level.sceneName(), "4");
  EXPECT_EQ(level.timeScale(), 1.0f);
  Object* player = level.world().findObject("Player");
  ASSERT_NE(player, nullptr);
  const Vec3 at = player->position();
  level.input().setScriptedAxis(InputService::kVertical, 1.0f);
  level.seconds(0.5);
  EXPECT_GT(glm::distance(player->position(), at), 1.0f) << "play runs in the new level";
}

TEST(GameplayScenes, ExitAndTheLastOrFirstLevelsNextButtonGoToTheMenu) {
  struct Case {
    std::string scene;
    const char* button;
  };
  const Case cases[] = {{"4", "Canvas/OptionsWindow/MenuButton"}, {"4", "Canvas/WinWindow/MenuButton"},
                        {"1", "Canvas/WinWindow/NextButton"}, {"15", "Canvas/WinWindow/NextButton"}};
  for (const Case& c : cases) {
    ScreenLevel level(c.scene);
    level.seconds(0.2);
    if (std::string(c.button).find("Options") != std::string::npos) {
      level.click(kOptionsButton);
    } else {
      level.player().WinGame();
      level.seconds(12.1);
    }
    level.click(c.button);
    level.frame();
    EXPECT_EQ(level.sceneName(), "MainMenu") << c.scene << " " << c.button;
    EXPECT_EQ(level.timeScale(), 1.0f);
  }
}

// Closing a window, restarting and exiting each ask for one interstitial, none once the
// remote switch has turned them off for the run; the next-level button asks for a
// rewarded video either way.
TEST(GameplayAds, CommercialMomentsObeyTheRemoteSwitchAndTheNextLevelAlwaysAsksForAVideo) {
  struct Action {
    const char* name;
    std::vector<const char*> clicks;  // the last one is the moment
  };
  const Action actions[] = {
      {"close options", {kOptionsButton, kResume}},
      {"close tasks", {kTasksButton, kCloseTasks}},
      {"restart", {kOptionsButton, "Canvas/OptionsWindow/RestartButton"}},
      {"exit", {kOptionsButton, "Canvas/OptionsWindow/MenuButton"}},
  };
  for (const bool switchedOff : {false, true}) {
    for (const Action& a : actions) {
      ScreenLevel level;
      ADManage::adsSwitchedOff = switchedOff;
      level.seconds(2.0);  // the ads have loaded
      LogCapture log(level.world().log());
      for (const char* button : a.clicks) level.click(button);
      level.frame();
      EXPECT_EQ(log.count(kInterstitial), switchedOff ? 0 : 1) << a.name << (switchedOff ? ", switched off" : "");
    }
    ScreenLevel level;
    ADManage::adsSwitchedOff = switchedOff;
    level.player().WinGame();
    level.seconds(12.1);
    LogCapture log(level.world().log());
    level.click("Canvas/WinWindow/NextButton");
    EXPECT_TRUE(level.session().app().suspended()) << "a rewarded video covers the game" << (switchedOff ? ", switched off" : "");
    EXPECT_EQ(log.count(kInterstitial), 0);
  }
}

// The timed interstitial: 120 s of play after the start, then every 300 s, in game
// time, so a paused window does not count.
TEST(GameplayAds, TimedInterstitialsComeAfter120sOfPlayThenEvery300sPausedTimeNotCounting) {
  ScreenLevel level;
  LogCapture log(level.world().log());
  std::vector<double> shows;  // game time since the level loaded at each one
  auto run = [&](double seconds) {
    for (double t = 0.0; t < seconds; t += 0.25) {
      const int before = log.count(kInterstitial);
      level.session().runFrame(0.25);  // coarse frames: minutes of play
      if (log.count(kInterstitial) > before) shows.push_back(level.world().time().sinceLevelLoad());
    }
  };
  run(60.0);
  level.click(kTasksButton);
  run(200.0);  // paused
  ASSERT_TRUE(shows.empty());
  level.click(kCloseTasks);
  EXPECT_EQ(log.count(kInterstitial), 1) << "closing the window has one of its own";
  run(400.0);
  ASSERT_EQ(shows.size(), 2u) << ::testing::PrintToString(shows);
  EXPECT_NEAR(shows[0], 120.0, 0.3);
  EXPECT_NEAR(shows[1], 420.0, 0.3);
}

TEST(GameplayScenes, TheNextLevelButtonOpensTheLoadingScreenWithTheNextLevelSelected) {
  ScreenLevel level("4");
  GeneralMenu::selectedLevel = 0;
  level.player().WinGame();
  level.seconds(12.1);
  level.click("Canvas/WinWindow/NextButton");
  level.frame();
  EXPECT_EQ(level.sceneName(), "Loading");
  EXPECT_EQ(GeneralMenu::selectedLevel, 5);
}

// Rating opens the store page from the settings through the browser service, which
// takes web addresses only; without a store page nothing opens.
TEST(GameplayScenes, RateOpensTheStorePageFromTheSettingsAndOnlyAWebAddress) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"https://publisher.example/tiptoe", {"https://publisher.example/tiptoe"}},
      {"", {}},
      {"file:///etc/passwd", {}},
  };
  for (const auto& [page, opened] : cases) {
    ScreenLevel level;
    std::vector<std::string> seen;
    level.session().app().setOpener([&](const std::string& url) {
      seen.push_back(url);
      return true;
    });
    level.world().services().get<GameSettings>().storePage = page;
    level.screen().RateAppLink();
    EXPECT_EQ(seen, opened) << page;
  }
}

// Desktop comfort: Escape is the options button's key while that button is shown, and
// the close key of an open options or tasks window; focus loss pauses; a gamepad
// presses the same buttons.
TEST(GameplayKeys, EscapeFocusLossAndTheGamepadWorkTheWindows) {
  ScreenLevel level;
  UIGameplayScript& s = level.screen();
  level.seconds(0.2);
  level.key("Escape");
  EXPECT_TRUE(level.shown(s.optionsWindow));
  EXPECT_EQ(level.timeScale(), 0.0f);
  level.key("Escape");
  EXPECT_FALSE(level.shown(s.optionsWindow)) << "Escape presses the window's close, not the options button again";
  EXPECT_EQ(level.timeScale(), 1.0f);
  level.key("Tab");
  EXPECT_TRUE(level.shown(s.tasksWindow));
  level.key("Escape");
  EXPECT_FALSE(level.shown(s.tasksWindow));
  EXPECT_FALSE(level.shown(s.optionsWindow));

  level.input().focusLost();
  level.frame();
  EXPECT_TRUE(level.shown(s.optionsWindow)) << "losing focus in play opens the options";
  level.key("Escape");
  EXPECT_FALSE(level.shown(s.optionsWindow));
  level.pad("B");  // the pad's B is Escape
  EXPECT_TRUE(level.shown(s.optionsWindow));
  level.pad("B");
  EXPECT_FALSE(level.shown(s.optionsWindow));
  level.pad("Start");  // the pad's pause button opens and closes the options too
  EXPECT_TRUE(level.shown(s.optionsWindow));
  EXPECT_EQ(level.timeScale(), 0.0f);
  level.pad("Start");
  EXPECT_FALSE(level.shown(s.optionsWindow));
  EXPECT_EQ(level.timeScale(), 1.0f);

  level.player().GameOver();
  level.seconds(3.6);
  ASSERT_TRUE(level.shown(s.gameOverWindow));
  level.key("Escape");
  level.input().focusLost();
  level.frame();
  EXPECT_FALSE(level.shown(s.optionsWindow)) << "the options button is hidden after a loss";
  EXPECT_EQ(level.timeScale(), 1.0f);
  EXPECT_TRUE(level.shown(s.gameOverWindow)) << "the game-over window has no close";
  level.key("R");
  level.frame();
  EXPECT_FALSE(level.world().findObject("Player")->getComponent<FirstPersonController>()->levelLost)
      << "the level started again";
}

// An open window takes the arrow keys and the pad's cross to move between its own
// buttons, never the level's behind it, and Return or the pad's A press the one chosen.
TEST(GameplayKeys, TheKeyboardAndThePadChooseAmongTheOpenWindowsButtons) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::string> pads;
    std::string scene;
  };
  const Case cases[] = {
      {{"Return"}, {}, "Loading"},                         // the highlight starts on the next level
      {{}, {"A"}, "Loading"},
      {{"Right", "Right", "Right", "Return"}, {}, "MainMenu"},  // the first key only shows the highlight
      {{}, {"DPadRight", "DPadRight", "DPadLeft", "A"}, "Loading"},
  };
  for (const Case& c : cases) {
    ScreenLevel level("4");
    level.player().WinGame();
    level.seconds(12.1);
    ASSERT_TRUE(level.shown(level.screen().winWindow));
    for (const std::string& k : c.keys) level.key(k);
    for (const std::string& p : c.pads) level.pad(p);
    level.frame();
    EXPECT_EQ(level.sceneName(), c.scene) << ::testing::PrintToString(c.keys) << ::testing::PrintToString(c.pads);
  }
}

}  // namespace
}  // namespace tiptoe::game::test
