// The gameplay screen's rewarded offers: the reward window and ghost mode, on the
// primary network with the mediation fallback, and their handlers' lifetimes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/SimulatedMediation.h"
#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/ADManage.h"
#include "game/flow/PreferenceKeys.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

// One string in two roles: the key that overrides this placement under "simulatedAds", and the
// tail of the "Loading Ad: " line the tests count.
const char* const kPlacement = "Android_rewardedVideo";

// merge_patch goes into nested objects, so an override for one placement sits beside "default"
// instead of replacing it; where both name the same key, the value from more wins.
Json quickAds(const Json& more = Json::object()) {
  Json s = {{"simulatedAds", {{"default", {{"fillRate", 1}, {"loadSeconds", 0.1}, {"lengthSeconds", 2}}}}}};
  s.merge_patch(more);
  return s;
}

/// Level 4 of the test house with the menu and the loading screen (empty here), quick
/// simulated ads and "AdsRemoved" as given.
class RewardLevel : public Level {
 public:
  // The defaults are written first and "AdsRemoved" after them, so the value passed in is the one
  // that stays.
  explicit RewardLevel(const Json& settings = quickAds(), int adsRemoved = 0)
      : Level("4", [adsRemoved](PreferenceStore& p) {
          firstStartDefaults(p);
          p.setInt(prefkeys::kAdsRemoved, adsRemoved);
        }, {"4", "MainMenu", "Loading"}, nullptr, &settings) {
    assets().writeScene("MainMenu", Json{{"objects", Json::array()}});
    assets().writeScene("Loading", Json{{"objects", Json::array()}});
  }
  // The cast to a reference throws std::bad_cast if the registered mediation service is not the
  // simulated one.
  SimulatedMediation& mediation() { return dynamic_cast<SimulatedMediation&>(world().services().get<MediationAds>()); }
  // Looks the canvas up afresh on each call, so it follows scene changes where a reference kept
  // from screen() would not. Call it only while a level is loaded: findObject gives null when
  // there is no canvas.
  UIGameplayScript& liveScreen() { return *world().findObject("Canvas")->getComponent<UIGameplayScript>(); }
  FirstPersonController& livePlayer() { return *liveScreen().player; }
  bool covered() { return session().app().suspended(); }
  // Counts whole-line matches, not substrings, among the lines logged since capture().
  int count(const std::string& line) {
    int n = 0;
    for (const std::string& l : lines_) n += l == line;
    return n;
  }
  // Only lines logged from here on are kept; what the level logged while being built is not among
  // them. Each view is copied into a string because it need not outlive the call.
  void capture() {
    world().log().addSink([this](std::string_view l) { lines_.emplace_back(l); });
  }

 private:
  // Empty until capture() is called, so without it count() returns 0 for any line and an
  // expectation of 0 proves nothing.
  std::vector<std::string> lines_;
};

TEST(RewardedOffers, WithAdsRemovedTheRewardsComeAtOnceAndGhostModeOnlyOnce) {
  RewardLevel level(quickAds(), 1);
  UIGameplayScript& screen = level.screen();
  level.frames(2);
  screen.WatchRewardVideo();
  EXPECT_TRUE(screen.rewardedWindow->activeSelf());
  EXPECT_TRUE(screen.rewardCamera->activeSelf());
  // The window is closed between the presses so that the second one has something visible to do.
  screen.CloseRewardedWindow();
  screen.WatchRewardVideo();
  EXPECT_TRUE(screen.rewardedWindow->activeSelf()) << "every press grants the window again";

  screen.WatchRewardGhostMode();
  EXPECT_TRUE(level.player().ghostMode);
  EXPECT_FALSE(screen.ghostOfferObject1->activeSelf());
  EXPECT_TRUE(screen.ghostModeNote->activeSelf());
  // Switched back on by hand: had the second press granted the mode again, it would have hidden
  // this object as the first press did.
  screen.ghostOfferObject1->setActive(true);
  screen.WatchRewardGhostMode();
  EXPECT_TRUE(screen.ghostOfferObject1->activeSelf()) << "a second press does nothing";
  EXPECT_FALSE(level.covered());
}

TEST(RewardedOffers, AWatchedPrimaryVideoGrantsItsKindAndASkippedOneNothing) {
  struct Case {
    bool ghost;
    bool skip;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ghost ? "ghost" : "window") + (c.skip ? ", skipped" : ", watched"));
    Json more = Json::object();
    // With completed at 0 and skipped at 1 the video can only end as skipped; the other placements
    // keep the default settings.
    if (c.skip) more = {{"simulatedAds", {{kPlacement, {{"completed", 0}, {"skipped", 1}}}}}};
    RewardLevel level(quickAds(more));
    level.capture();
    UIGameplayScript& screen = level.screen();
    level.seconds(0.5);
    // A baseline taken after the 0.1 s load has had time to finish, compared again once the video
    // has ended.
    const int loads = level.count(std::string("Loading Ad: ") + kPlacement);
    c.ghost ? screen.WatchRewardGhostMode() : screen.WatchRewardVideo();
    EXPECT_TRUE(level.covered());
    level.seconds(2.5);
    EXPECT_FALSE(level.covered());
    const bool granted = !c.skip;
    // Each kind must grant its own reward and not the other: a watched ghost video gives ghostMode
    // true and the window false, a skipped one leaves both false.
    EXPECT_EQ(level.player().ghostMode, c.ghost && granted);
    EXPECT_EQ(screen.rewardedWindow->activeSelf(), !c.ghost && granted);
    EXPECT_EQ(level.count("Vunda Ads Rewarded Ad Completed"), granted ? 1 : 0);
    EXPECT_EQ(level.count(std::string("Loading Ad: ") + kPlacement) + 0, loads) << "the reload logs nothing";
  }
}

TEST(RewardedOffers, AGhostVideoThatFailsToShowFallsBackToTheReadyMediationGhostUnit) {
  // Only the primary placement is made to fail; the mediation units keep the quick defaults, so
  // the fallback has a loaded video to show.
  RewardLevel level(quickAds({{"simulatedAds", {{kPlacement, {{"completed", 0}, {"failed", 1}}}}}}));
  UIGameplayScript& screen = level.screen();
  level.seconds(0.5);
  ASSERT_TRUE(level.mediation().isRewardedReady(UIGameplayScript::ghostRewardUnit));
  screen.WatchRewardGhostMode();
  EXPECT_FALSE(level.covered()) << "the primary video fails to start";
  level.frame();
  ASSERT_TRUE(level.covered());
  // Both networks cover the game in the same way, so the cover's title is what tells that this
  // video came from mediation.
  EXPECT_NE(level.session().app().cover()->view().title.find("mediation"), std::string::npos);
  level.seconds(2.5);
  EXPECT_TRUE(level.player().ghostMode);
  EXPECT_FALSE(screen.rewardedWindow->activeSelf());
}

TEST(RewardedOffers, PrimaryLoadFailuresRetryAfter2Then4Then8Seconds) {
  // Every load fails, and with no loading time, so the gaps between the logged loads are the retry
  // delays alone.
  RewardLevel level(quickAds({{"simulatedAds", {{kPlacement, {{"fillRate", 0}, {"loadSeconds", 0}}}}}}));
  std::vector<double> loads;
  level.world().log().addSink([&](std::string_view l) {
    if (l == std::string("Loading Ad: ") + kPlacement) loads.push_back(level.world().time().gameTime);
  });
  // The retries fall at about 2, 2 + 4 = 6 and 6 + 8 = 14 s; the extra half second leaves room for
  // frame rounding on the third.
  level.seconds(2 + 4 + 8 + 0.5);
  ASSERT_EQ(loads.size(), 3u) << "the first load was logged before the capture";
  EXPECT_NEAR(loads[1] - loads[0], 4.0, 0.05);
  EXPECT_NEAR(loads[2] - loads[1], 8.0, 0.05);
  EXPECT_NEAR(loads[0], 2.0 + Level::kFrame, 0.05);
  // Four failures: the first load and the three retries.
  EXPECT_EQ(level.screen().rewardRetryCount, 4);
}

TEST(RewardedOffers, OneMediationLoadFailureCountsTwiceAndReloadsBothUnits) {
  // One unit fails at once while the other is still loading for 30 s, so within two frames there
  // is a single failure, and the count of 2 comes from it alone.
  RewardLevel level(quickAds({{"simulatedAds", {{"e87b3d1c40f6a925", {{"fillRate", 0}, {"loadSeconds", 0}}},
                                                {"5b2a9f6e0d83c147", {{"loadSeconds", 30}}}}}}));
  UIGameplayScript& screen = level.screen();
  level.frames(2);
  EXPECT_EQ(screen.mediationRetryCount, 2);
  EXPECT_TRUE(screen.isScheduled("LoadWindowRewardAd"));
  EXPECT_TRUE(screen.isScheduled("LoadGhostRewardAd"));
}

TEST(RewardedOffers, AHiddenOrFailedMediationVideoReloadsBothUnits) {
  RewardLevel level;
  level.seconds(0.5);
  SimulatedMediation& m = level.mediation();
  const std::string window = UIGameplayScript::windowRewardUnit, ghost = UIGameplayScript::ghostRewardUnit;
  // Baselines, since the level has already asked for loads of its own by now.
  const int windowLoads = m.loadsAskedFor(window), ghostLoads = m.loadsAskedFor(ghost);
  m.showRewarded(window);  // watched to its end, then hidden
  level.seconds(2.5);
  EXPECT_EQ(m.loadsAskedFor(window), windowLoads + 1);
  EXPECT_EQ(m.loadsAskedFor(ghost), ghostLoads + 1);
  m.showRewarded(ghost);
  // The first show used up the loaded video. Its hiding and this failure each reload both units,
  // so with the one reload from the window video the totals reach 1 + 1 + 1 = 3.
  m.showRewarded(ghost);  // nothing loaded any more: it fails to display
  level.seconds(2.5);
  EXPECT_EQ(m.loadsAskedFor(window), windowLoads + 3);
  EXPECT_EQ(m.loadsAskedFor(ghost), ghostLoads + 3);
}

TEST(RewardedOffers, APrimaryVideoThatEndsAfterItsLevelWasLeftTellsNoOne) {
  // The screen that asked for the video is gone when it ends (the sanitizers watch for
  // a call into it).
  RewardLevel level;
  level.capture();
  level.seconds(0.5);
  level.screen().WatchRewardVideo();
  ASSERT_TRUE(level.covered());
  // The scene is replaced while the 2 s video still covers the game, so the screen is gone before
  // the result arrives; level.screen() must not be used after this.
  level.session().scenes().loadNow("MainMenu");
  level.seconds(3.0);
  EXPECT_FALSE(level.covered());
  EXPECT_EQ(level.count("Vunda Ads Rewarded Ad Completed"), 0) << "no screen was there to hear it";
}

TEST(RewardedOffers, MediationRewardsReachOnlyTheLiveScreenAcrossSceneChanges) {
  RewardLevel level;
  level.frames(2);
  // The handler count with exactly one live screen, the measure for the later checks.
  const std::size_t withScreen = level.mediation().handlerCount();
  const std::string ghostUnit = UIGameplayScript::ghostRewardUnit;

  // Waits out the load, shows the ghost unit and runs past its 2 s length. A failed ASSERT_TRUE
  // leaves only this lambda, and the test carries on after the call.
  auto rewardGhost = [&level, &ghostUnit] {
    level.seconds(0.5);
    ASSERT_TRUE(level.mediation().isRewardedReady(ghostUnit));
    level.mediation().showRewarded(ghostUnit);
    level.seconds(2.5);
  };
  rewardGhost();
  EXPECT_TRUE(level.livePlayer().ghostMode);

  level.liveScreen().RestartGame();
  // The restart's interstitial comes first; the level loads again once it is closed.
  level.seconds(2.5);
  EXPECT_FALSE(level.livePlayer().ghostMode) << "ghost mode ends with the level attempt";
  rewardGhost();
  EXPECT_TRUE(level.livePlayer().ghostMode) << "granted after a restart";

  level.session().scenes().loadScene("Loading");
  level.frames(2);
  level.session().scenes().loadScene("4");
  level.frames(2);
  // A screen that left its handlers behind when its scene was discarded would push this above the
  // baseline.
  EXPECT_EQ(level.mediation().handlerCount(), withScreen) << "one screen's handlers, not two";
  rewardGhost();
  EXPECT_TRUE(level.livePlayer().ghostMode) << "granted after the loading screen";

  level.session().scenes().loadScene("MainMenu");
  level.frames(2);
  EXPECT_LT(level.mediation().handlerCount(), withScreen);
  // Every rewarded event once more, with no screen to hear it (the sanitizers watch).
  for (const std::string& unit : {UIGameplayScript::windowRewardUnit, ghostUnit}) {
    // With no screen left to ask for loads, the test has to load each unit itself before showing
    // it.
    level.mediation().loadRewarded(unit);
    level.seconds(0.5);
    level.mediation().showRewarded(unit);
    level.seconds(2.5);
  }
  EXPECT_EQ(level.world().findObject("Canvas"), nullptr);
}

}  // namespace
}  // namespace tiptoe::game::test
