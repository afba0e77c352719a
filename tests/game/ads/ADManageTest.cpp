/*
 * Checks the ad manager end to end against simulated ad networks and a local web server. An AdRun
 * starts a headless session whose scene carries the manager; the tests call it directly, let
 * frames pass, and read the outcome from the log lines, the strips and covers on screen, and the
 * manager's own fields. The switch that turns ads off is a static shared by all managers, so tests
 * that depend on it set or check it explicitly. Frames have to run between a call and its effect
 * wherever loading, retrying or a web answer is involved.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/AppServices.h"
#include "engine/app/Trace.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/ADManage.h"
#include "game/config/GameSettings.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/ads/AdRun.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game {
namespace {

using test::AdRun;
using tiptoe::test::LoopbackServer;
using Json = nlohmann::json;

// Searching backwards from position 0 can match at the very start only, so the rest of the string
// is not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool anyLineStartsWith(const AdRun& run, const std::string& prefix) {
  for (const AdRun::Line& l : run.lines()) {
    if (startsWith(l.text, prefix)) return true;
  }
  return false;
}

// ---- the remote switch ----

LoopbackServer::Respond remoteDocuments() {
  // Picks the answer by request path. The status codes vary on purpose, so that the cases can tell
  // whether the status or the body decides. An unlisted path gets a 500 with a body that no case
  // expects.
  return [](const LoopbackServer::Exchange& x) {
    const std::string& p = x.path;
    if (p == "/off") return LoopbackServer::answer(x, 200, "off");
    if (p == "/Off") return LoopbackServer::answer(x, 200, "Off");
    if (p == "/off-line") return LoopbackServer::answer(x, 200, "off\n");
    if (p == "/off-space") return LoopbackServer::answer(x, 200, "off ");
    if (p == "/on") return LoopbackServer::answer(x, 200, "ads\r\non");
    if (p == "/error-page") return LoopbackServer::answer(x, 500, "<!DOCTYPE html><html><body>Oops</body></html>");
    if (p == "/error-lower") return LoopbackServer::answer(x, 503, "<!doctype html><p>busy</p>");
    if (p == "/mixed-case") return LoopbackServer::answer(x, 200, "<!Doctype html>");
    if (p == "/empty") return LoopbackServer::answer(x, 200, "");
    if (p == "/404") return LoopbackServer::answer(x, 404, "off");
    // Ten megabytes sent in chunks, so no total length is announced and the size limit has to act
    // while the body arrives.
    if (p == "/big") return LoopbackServer::chunked(x, 10 * 1024 * 1024);
    if (p == "/to-file") return LoopbackServer::answer(x, 302, "", "Location: file:///etc/passwd\r\n");
    if (p == "/never") return LoopbackServer::hang(x);
    LoopbackServer::answer(x, 500, "unexpected");
  };
}

// The cases show four outcomes. A body of exactly "off" sets the flag, even with status 404. An
// empty body, or one that starts with the doctype in all upper or all lower case, logs "Break" and
// leaves the flag as it was. Other bodies clear it, "off" with a trailing space or line break
// among them. A failed request clears it too.
TEST(RemoteAdSwitch, OnlyABodyOfExactlyOffSwitchesAdsOffAndErrorPagesLeaveTheFlag) {
  LoopbackServer server(remoteDocuments());
  // Nothing listens on this port, so the connection itself is refused.
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/off";
  struct Case {
    std::string address;
    bool flagBefore;         // as if set earlier in the run, to see "unchanged"
    // Line breaks are escaped in the log: the body of /off-line is looked up as off followed by a
    // backslash and an n.
    std::string logLine;     // the body's line, or the start of the error line
    bool connectionError;
    bool breakLogged;
    bool flagAfter;
  } cases[] = {
      {server.url("/off"), false, "off", false, false, true},
      {server.url("/Off"), true, "Off", false, false, false},
      {server.url("/off-line"), true, "off\\n", false, false, false},
      {server.url("/off-space"), true, "off ", false, false, false},
      {server.url("/on"), true, "ads\\r\\non", false, false, false},
      {server.url("/error-page"), true, "<!DOCTYPE html><html><body>Oops</body></html>", false, true, true},
      {server.url("/error-lower"), false, "<!doctype html><p>busy</p>", false, true, false},
      {server.url("/empty"), true, "", false, true, true},
      {server.url("/mixed-case"), true, "<!Doctype html>", false, false, false},
      {server.url("/404"), false, "off", false, false, true},
      {server.url("/big"), true, "web request " + server.url("/big") + ": the answer is larger than", true, false, false},
      {server.url("/to-file"), true, "web request " + server.url("/to-file") + ":", true, false, false},
      {server.url("/never"), true, "web request " + server.url("/never") + ": Operation timed out", true, false, false},
      {refused, true, "web request " + refused + ":", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    AdRun run(Json{{"remoteSwitchAddress", c.address}});
    // Set before frames are run to wait for the answer, so the answer meets this value and an
    // unchanged flag can be told from a rewritten one.
    ADManage::adsSwitchedOff = c.flagBefore;
    const std::uint64_t frameBefore = run.world().time().frameCount;
    // A transport error ends in wording that depends on the failure, so its start is enough; a
    // body has to match the whole line.
    auto answered = [&] { return c.connectionError ? anyLineStartsWith(run, c.logLine) : run.logged(c.logLine); };
    // The frames go on while the request runs: the answer never holds one up.
    ASSERT_TRUE(run.until(answered, 3.0));
    EXPECT_GT(run.world().time().frameCount, frameBefore);
    // One more frame lets whatever follows the logged line, the "Break" line and the flag, take
    // effect before it is checked.
    run.frame();
    EXPECT_EQ(run.logged("Break"), c.breakLogged);
    EXPECT_EQ(ADManage::adsSwitchedOff, c.flagAfter);
  }
}

TEST(RemoteAdSwitch, SwitchedOffStopsNewBannersButLeavesTheOneOnScreenUntilHidden) {
  AdRun run;
  // The banner load starts 0.5 s in and takes 0.1 s with the quick settings, so it is up by now.
  run.seconds(1.0);
  ASSERT_TRUE(run.primary().bannerShown());
  // Stands in for an answer of "off" from the remote address.
  ADManage::adsSwitchedOff = true;
  run.ads().ShowBanner();
  run.seconds(0.5);
  EXPECT_TRUE(run.primary().bannerShown());
  run.ads().HideBanner();
  EXPECT_FALSE(run.primary().bannerShown());
  run.ads().ShowBanner();
  run.seconds(0.5);
  // Nothing at all: the flag of the last hide stays too.
  EXPECT_EQ(run.ads().bannerHidden, 1);
  EXPECT_FALSE(run.primary().bannerShown());
  EXPECT_TRUE(run.session().app().strips().empty());
  // Interstitials are the callers' to skip: the ad manager itself still shows one.
  run.ads().ShowSimpleAd();
  EXPECT_TRUE(run.session().app().suspended());
}

// ---- loads, shows and the banner ----

TEST(ADManage, LoadFailuresRetryAfterDoublingDelaysCappedAt64sAndASuccessResets) {
  // No load can succeed and each fails without a loading time, so the gaps between loads are the
  // retry delays alone.
  AdRun run(Json{{"simulatedAds", {{"Interstitial_Android", {{"fillRate", 0}, {"loadSeconds", 0}}}}}});
  // The seven delays add up to 190 s and place the loads near 0, 2, 6, 14, 30, 62, 126 and 190 s.
  // The last second leaves room for the eighth to fail.
  run.seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  const std::vector<double> loads = run.timesOf("Loading Ad: Interstitial_Android");
  ASSERT_EQ(loads.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (std::size_t i = 0; i < 7; ++i) {
    // The failure comes a frame after its load; the retry is counted from the failure.
    EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 2.5 * AdRun::kFrame) << "after failure " << i + 1;
  }
  // The eighth load has failed too by now.
  EXPECT_EQ(run.ads().interRetryCount, 8);
  EXPECT_EQ(run.count("Error loading Ad Unit: Interstitial_Android - NO_FILL - no ad to show for Interstitial_Android right now"), 8);

  // Called by hand, since with a fill rate of 0 the simulated network cannot report a success.
  run.ads().OnAdLoaded("Interstitial_Android");
  EXPECT_EQ(run.ads().interRetryCount, 0);
  // The 64 s retry from the eighth failure is still pending and is not cut short by the reset. It
  // brings the ninth load; that one fails with the count back at zero, so the tenth follows after
  // 2 s.
  run.seconds(64 + 2 + 1);
  const std::vector<double> after = run.timesOf("Loading Ad: Interstitial_Android");
  ASSERT_EQ(after.size(), 10u);
  EXPECT_NEAR(after[9] - after[8], 2.0, 2.5 * AdRun::kFrame);
}

TEST(ADManage, TheSimulatedNetworksRepeatWithTheSeed) {
  const Json halfFilled = {{"simulatedAds", {{"default", {{"fillRate", 0.5}, {"loadSeconds", 0}}}}}};
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    AdRun ads(halfFilled);
    ads.seconds(40.0);
    std::vector<std::string> lines;
    // The game time is part of the compared text, so a retry that comes at another moment counts
    // as a difference even when the messages agree.
    for (const AdRun::Line& l : ads.lines()) lines.push_back(l.text + " @" + std::to_string(l.gameTime));
    if (run == 0) {
      first = lines;
      // Half filled: some loads failed and were retried.
      EXPECT_GT(ads.count("Loading Ad: Interstitial_Android") + ads.count("Loading Ad: Rewarded_Android"), 2);
    } else {
      EXPECT_EQ(lines, first);
    }
  }
}

TEST(ADManage, ABannerThatFinishesLoadingAfterHideBannerIsNotShown) {
  // The banner load starts 0.5 s in and takes 0.3 s.
  const Json slowBanner = {{"simulatedAds", {{"Banner_Android", {{"loadSeconds", 0.3}}}}}};
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden while loading" : "left alone");
    AdRun run(slowBanner);
    // Between the start of the load at 0.5 s and its end at 0.8 s, so hiding meets a load under
    // way.
    run.seconds(0.6);
    if (hide) run.ads().HideBanner();
    run.seconds(1.0);
    EXPECT_EQ(run.primary().bannerShown(), !hide);
    EXPECT_EQ(run.logged("Banner loaded"), !hide);
    EXPECT_EQ(run.session().app().strips().size(), hide ? 0u : 1u);
  }
}

TEST(ADManage, WithAdsRemovedNothingIsShown) {
  // The run with 0 is the control: it proves that the same calls do show ads when nothing has been
  // bought.
  for (int adsRemoved : {0, 1}) {
    SCOPED_TRACE(adsRemoved);
    AdRun run({}, adsRemoved);
    run.seconds(1.0);
    const bool shows = adsRemoved == 0;
    EXPECT_EQ(run.primary().bannerShown(), shows);
    run.ads().ShowSimpleAd();
    EXPECT_EQ(run.session().app().suspended(), shows);
    // The simulated ad lasts 2 s, so it is gone before the rewarded one is asked for; otherwise a
    // suspended game could still be due to the first ad.
    run.seconds(3.0);
    run.ads().ShowRewardedVideo();
    EXPECT_EQ(run.session().app().suspended(), shows);
    run.seconds(3.0);
    run.ads().HideBanner();
    run.ads().ShowBanner();
    // No frame runs after ShowBanner, so a banner loaded earlier has to be back on screen at once.
    EXPECT_EQ(run.session().app().strips().size(), shows ? 1u : 0u);
  }
}

TEST(ADManage, APrimaryInterstitialThatCannotShowFallsBackToAReadyMediationOne) {
  for (bool mediationReady : {true, false}) {
    SCOPED_TRACE(mediationReady ? "mediation ready" : "mediation empty");
    // These weights make the primary interstitial load normally and then fail when it is shown,
    // which is a different path from a failed load.
    Json ads = {{"Interstitial_Android", {{"completed", 0}, {"failed", 1}}}};
    // With nothing to fill the mediation unit, the fallback has no ad ready and the game must go
    // on uncovered.
    if (!mediationReady) ads["3f9c1a7e52b04d86"] = {{"fillRate", 0}};
    AdRun run(Json{{"simulatedAds", ads}, {"mediationInterstitialUnit", "3f9c1a7e52b04d86"}});
    run.seconds(1.0);
    run.ads().ShowSimpleAd();
    EXPECT_TRUE(run.logged("Showing Ad: Interstitial_Android"));
    // The show failure is reported in the frame after the call, and the fallback is shown from
    // there.
    run.frame();
    EXPECT_TRUE(run.logged("Error showing Ad Unit Interstitial_Android: VIDEO_PLAYER_ERROR - the video could not be played"));
    Cover* cover = run.session().app().cover();
    ASSERT_EQ(cover != nullptr, mediationReady);
    if (cover) {
      // The title tells which network the cover came from, so a primary ad still on screen would
      // not pass.
      EXPECT_NE(cover->view().title.find("mediation"), std::string::npos);
    }
  }
}

TEST(ADManage, AFullWindowAdSuspendsTheGameAndOnlyAnInterstitialReloadsAfterwards) {
  AdRun run;
  run.seconds(1.0);
  // Loads made at the start are counted first, so the later checks see just what the shows add.
  const int interLoads = run.count("Loading Ad: Interstitial_Android");
  const int rewardLoads = run.count("Loading Ad: Rewarded_Android");

  run.ads().ShowRewardedVideo();
  // Both clocks must stand still while an ad covers the game. The 60 frames run below still
  // advance the ad itself, which is how it comes to an end.
  const double gameTime = run.world().time().gameTime;
  const double unscaled = run.world().time().unscaledTime;
  run.seconds(1.0);
  ASSERT_TRUE(run.session().app().suspended());
  EXPECT_EQ(run.world().time().gameTime, gameTime);
  EXPECT_EQ(run.world().time().unscaledTime, unscaled);
  run.seconds(2.0);
  EXPECT_FALSE(run.session().app().suspended());
  // Shown without a listener: no completion, no reload of anything.
  EXPECT_FALSE(run.logged("Vunda Ads Rewarded Ad Completed"));
  EXPECT_EQ(run.count("Loading Ad: Rewarded_Android"), rewardLoads);
  EXPECT_EQ(run.count("Loading Ad: Interstitial_Android"), interLoads);

  run.ads().ShowSimpleAd();
  run.seconds(3.0);
  // The 3 s cover the 2 s ad and the load that follows its end.
  EXPECT_EQ(run.count("Loading Ad: Interstitial_Android"), interLoads + 1);
}

TEST(ADManage, ASecondAdManagerInALaterSceneLeavesExactlyOne) {
  AdRun run;
  run.frame();
  ADManage* first = ADManage::instance.get();
  ASSERT_NE(first, nullptr);
  // This scene brings an ad manager of its own; the one from the first scene must survive the
  // change and the newcomer must go.
  run.session().scenes().loadScene("MainMenu");
  run.seconds(0.5);
  int managers = 0;
  for (Object* o : run.world().allObjects()) {
    if (ADManage* a = o->getComponent<ADManage>()) {
      ++managers;
      EXPECT_EQ(a, first);
    }
  }
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(ADManage::instance.get(), first);
}

TEST(ADManage, ALevelStartedDirectlyGetsAnAdManagerThatOutlivesTheScene) {
  // No logo scene has run here, so the manager cannot have been carried over from one.
  test::Level level("3");
  ASSERT_TRUE(ADManage::instance);
  Object* root = ADManage::instance->object().root();
  EXPECT_TRUE(root->persistent());
  EXPECT_TRUE(ADManage::instance->configured());
}

TEST(ADManage, TraceReadsItsFieldsAndTheRunWideSwitch) {
  AdRun run;
  run.frame();
  // Each path names object, component and field, and the same path is the key of the sampled
  // value. The static switch is read through the component like an ordinary field, and the banner
  // position comes out as a name, not a number.
  Trace trace = Trace::parse(
      "ADManager/ADManage/adsSwitchedOff,ADManager/ADManage/bannerHidden,ADManager/ADManage/_bannerPosition,"
      "ADManager/ADManage/interRetryCount,ADManager/ADManage/configured",
      run.session().types());
  std::ostringstream out;
  trace.sample(run.world(), out);
  const Json values = Json::parse(out.str())["values"];
  EXPECT_EQ(values["ADManager/ADManage/adsSwitchedOff"], false);
  EXPECT_EQ(values["ADManager/ADManage/bannerHidden"], 0);
  EXPECT_EQ(values["ADManager/ADManage/_bannerPosition"], "BottomLeft");
  EXPECT_EQ(values["ADManager/ADManage/interRetryCount"], 0);
  EXPECT_EQ(values["ADManager/ADManage/configured"], true);
}

// ---- settings ----

TEST(ADManage, BrokenSettingsLeaveAnUnconfiguredAdManagerThatShowsNothing) {
  // Answers "off" to any path, so a manager that did ask would show up both in the request count
  // and in the flag.
  LoopbackServer server([](const LoopbackServer::Exchange& x) { LoopbackServer::answer(x, 200, "off"); });
  const Json base = {{"remoteSwitchAddress", server.url("/")}};
  // Changes one key of otherwise valid settings and returns the file text, so the reported problem
  // can come from that key alone.
  auto with = [&base](const char* key, Json value) {
    Json j = base;
    j[key] = std::move(value);
    return j.dump();
  };
  struct Case {
    std::string text;
    std::string key;  // what the message names
  } cases[] = {
      {"{\"gameId\": \"5713291\",", "is not valid JSON"},
      {with("mediationBannerUnit", "0C5D8E2F71A94B36"), "\"mediationBannerUnit\""},
      {with("windowRewardUnit", "e87b3d1c40f6a92"), "\"windowRewardUnit\""},
      {with("mediationSdkKey", std::string(85, 'a') + "!"), "\"mediationSdkKey\""},
      {with("gameId", "12ab"), "\"gameId\""},
      {with("storePage", "javascript:alert(1)"), "\"storePage\""},
      {with("otherAppsAddress", "ftp://publisher.example/"), "\"otherAppsAddress\""},
      {with("remoteSwitchTotalSeconds", -1), "\"remoteSwitchTotalSeconds\""},
      {with("adUnits", 3), "\"adUnits\""},
      {with("simulatedAds", {{"default", {{"fillRate", 2}}}}), "\"fillRate\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The text is written as it stands, without the quick defaults merged in, so broken JSON
    // reaches the settings reader unaltered.
    auto run = AdRun::withSettingsText(c.text);
    const std::string& message = run->world().services().get<GameSettings>().problem;
    // The message has to name both the file and the offending key, so that whoever edits the
    // settings can find the place.
    EXPECT_NE(message.find(run->settingsFile().string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.key), std::string::npos) << message;
    ASSERT_TRUE(ADManage::instance);
    EXPECT_FALSE(run->ads().configured());
    run->seconds(1.0);
    run->ads().ShowSimpleAd();
    run->ads().ShowBanner();
    run->ads().ShowRewardedVideo();
    run->seconds(1.0);
    EXPECT_FALSE(run->session().app().suspended());
    EXPECT_TRUE(run->session().app().strips().empty());
    // The primary network must not even be started; a check of the screen alone would miss that.
    EXPECT_FALSE(run->primary().initialized());
  }
  // Unconfigured, it never asked the remote switch either.
  EXPECT_EQ(server.requests(), 0);
  EXPECT_FALSE(ADManage::adsSwitchedOff);
}

}  // namespace
}  // namespace tiptoe::game
