/*
 * Checks what a win, a loss and the finale do to a running level: the flags on the player, the
 * windows on the screen and the stored level count. Most tests load a scene through Level and call
 * the player's method directly; those about timing then step fixed frames. Delays are measured in
 * game time, so a test reads the clock before it steps the first frame after the call.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/flow/LevelProgress.h"
#include "game/flow/PreferenceKeys.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

// All of these go into the scene list for each case below, though a case starts only one of them.
const std::vector<std::string> kLevels = {"2", "3", "4", "5", "6", "10", "11", "15"};

/// Runs until `window` comes on; checks it stayed off in every frame before
/// `delay` s after `from` and returns the time it came on.
double timeWindowComesOn(Level& level, const Object& window, double from, double delay) {
  // Only frames that end before the deadline run in this loop, so a window seen here is early and
  // the short time returned fails the caller's lower bound. With a 5 s delay, frame 299 ends at
  // 4.983 s and is the last one here; frame 300 ends at 5 s and is left to the step below. The
  // 1e-9 keeps rounding in the summed frame times from adding a frame.
  while (level.now() + Level::kFrame < from + delay - 1e-9) {
    level.frame();
    if (window.activeSelf()) return level.now() - from;
  }
  level.frame();
  // -1 means the window did not come on in time, which fails the lower bound too.
  return window.activeSelf() ? level.now() - from : -1.0;
}

TEST(WinGame, TheWinWindowComesTwelveSecondsAfterWinningLevelsTwoFourSixAndTenFiveAfterOthers) {
  struct Case {
    std::string scene;
    double delay;
  };
  const Case cases[] = {{"2", 12.0}, {"4", 12.0}, {"6", 12.0}, {"10", 12.0},
                        {"3", 5.0},  {"5", 5.0},  {"11", 5.0}, {"15", 5.0}};
  for (const Case& c : cases) {
    Level level(c.scene, {}, kLevels);
    FirstPersonController& p = level.player();
    EXPECT_EQ(p.levelNumber, std::stoi(c.scene)) << "read from the scene's name";
    // 42 frames pass first, so a delay wrongly counted from the level's start would show up as 0.7
    // s too early.
    level.seconds(0.7);
    const double won = level.now();
    p.WinGame();
    EXPECT_TRUE(p.levelWon);
    const double shown = timeWindowComesOn(level, *level.screen().winWindow, won, c.delay);
    EXPECT_GE(shown, c.delay - 1e-9) << "level " << c.scene;
    EXPECT_LT(shown, c.delay + Level::kFrame) << "level " << c.scene << ": the first frame at or after";
  }
}

TEST(WinGame, WalkingGoesOnAfterAWin) {
  Level level;
  level.seconds(0.5);
  level.player().WinGame();
  level.player().RunButtonDown();
  const float z = level.player().object().position().z;
  level.seconds(1.0);
  EXPECT_GT(level.player().object().position().z - z, 8.0f);
}

TEST(CompletedLevels, NeverDecreases) {
  struct Case {
    int stored, won, after;
  };
  const Case cases[] = {{0, 1, 1}, {3, 4, 4}, {7, 3, 7}, {4, 4, 4}, {14, 15, 15}};
  for (const Case& c : cases) {
    // The scene is named after the level won, because that name gives the player its level number.
    // Passing a callback replaces the fixture's own defaults, so they are written here first.
    Level level(std::to_string(c.won), [&](PreferenceStore& prefs) {
      Level::firstStartDefaults(prefs);
      // A stored 0 leaves the key absent, so the first case is a player without any win yet.
      if (c.stored) prefs.setInt(prefkeys::kCompletedLevels, c.stored);
    });
    level.player().WinGame();
    EXPECT_EQ(level.prefs().getInt(prefkeys::kCompletedLevels), c.after) << c.stored << " then " << c.won;
  }
}

TEST(CompletedLevels, ReplayingAnEarlierLevelKeepsTheHighest) {
  // Lends only its scratch folder. Declared first, it outlives the store whose file lies in that
  // folder.
  FixtureAssets unused;
  PreferenceStore prefs(unused.root() / "p.json");
  EXPECT_EQ(prefs.getInt(prefkeys::kCompletedLevels), 0) << "absent reads 0";
  EXPECT_EQ(raiseCompletedLevels(prefs, 4), 4);
  EXPECT_EQ(raiseCompletedLevels(prefs, 2), 4);
  EXPECT_EQ(raiseCompletedLevels(prefs, 5), 5);
  EXPECT_EQ(prefs.getInt(prefkeys::kCompletedLevels), 5);
}

TEST(FinaleSequence, WinsTheLastLevelTenSecondsOnLeavingTheFifthControlAsItWas) {
  Level level("15");
  FirstPersonController& p = level.player();
  UIGameplayScript& screen = level.screen();
  level.seconds(0.5);
  screen.controlObject(5)->setActive(false);
  const double started = level.now();
  // The sequence runs up to its first wait inside this call: the checks below hold without a frame
  // in between.
  p.startSequence(p.FinaleSequence());
  EXPECT_TRUE(p.levelWon);
  EXPECT_TRUE(p.finaleObject->activeSelf());
  for (int n : {1, 2, 3, 4, 6}) EXPECT_FALSE(screen.controlObject(n)->activeSelf()) << n;
  screen.controlObject(5)->setActive(true);
  level.seconds(1.0);
  EXPECT_TRUE(screen.controlObject(5)->activeSelf()) << "the finale does not touch it";
  EXPECT_EQ(level.prefs().getInt(prefkeys::kCompletedLevels), 0) << "recorded only by the win, 10 s in";
  // The win comes 10 s in and level 15 shows its window 5 s after that, hence 15 s. `started` is
  // already 60 frames back, which the helper allows because it measures from that time.
  const double shown = timeWindowComesOn(level, *screen.winWindow, started, 15.0);
  EXPECT_GE(shown, 15.0 - 1e-9);
  EXPECT_LT(shown, 15.0 + Level::kFrame);
  EXPECT_EQ(level.prefs().getInt(prefkeys::kCompletedLevels), 15);
}

TEST(GameOver, ASecondCallRepeatsItsStepsAndAWinAfterALossStillShowsItsWindow) {
  Level level("3");
  FirstPersonController& p = level.player();
  p.GameOver();
  level.seconds(1.0);
  p.GameOver();
  // This makes 3.6 s since the first call but only 2.6 s since the second, so the window must come
  // from the first call's timer.
  level.seconds(2.6);
  EXPECT_TRUE(level.screen().gameOverWindow->activeSelf()) << "3.5 s after the first call";
  p.WinGame();
  level.seconds(5.1);
  EXPECT_TRUE(level.screen().winWindow->activeSelf());
  EXPECT_TRUE(p.levelLost);
}

}  // namespace
}  // namespace tiptoe::game::test
