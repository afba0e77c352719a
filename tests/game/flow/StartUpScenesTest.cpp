#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"
#include "engine/ui/Label.h"
#include "game/flow/LevelLoading.h"
#include "tests/game/flow/MenuFixture.h"

namespace tiptoe::game::test {
namespace {

using Json = nlohmann::json;

/// Adds a scene named `name` to the copied assets and its build list.
void addScene(const std::filesystem::path& assets, const std::string& name, const Json& scene) {
  std::ofstream(assets / "scenes" / (name + ".json")) << scene.dump();
  Json list = Json::parse(std::ifstream(assets / "scenes.json"));
  list["scenes"].push_back(name);
  std::ofstream(assets / "scenes.json") << list.dump();
}

const Json kHandover = Json::parse(R"({"objects": [
  {"name": "Splash", "components": [{"type": "GeneralMenuLoad"}]}]})");

TEST(StartUpScenes, ALogoEnteredAfterFrame180LoadsTheMenuAtOnce) {
  MenuRun run("en", {}, [](const std::filesystem::path& a) { addScene(a, "Blank", Json{{"objects", Json::array()}}); });
  run.start("Blank");
  run.frames(200);
  run.session().scenes().loadScene("Logo");
  run.frame();
  ASSERT_EQ(run.scene(), "Logo");
  run.frame();
  EXPECT_EQ(run.scene(), "MainMenu") << "the logo's first step sees the frame counter past 180";
}

TEST(StartUpScenes, AHandoverSceneReachesTheMenuAfter2Point8Seconds) {
  MenuRun run("en", {}, [](const std::filesystem::path& a) { addScene(a, "Handover", kHandover); });
  run.start("Handover");
  const double started = run.world().time().gameTime;
  ASSERT_TRUE(run.runUntilScene("MainMenu"));
  EXPECT_NEAR(run.world().time().gameTime - started, 2.8, MenuRun::kFrame * 1.5);
}

/// One visit of the loading screen for `level`, from the menu, frame by frame until
/// the level is up.
struct Visit {
  bool levelUp = false;
  bool oneHintEachFrame = true;
  int interstitials = 0;
  float fillAtRequest = -1.0f;     ///< the bar when the level was asked for
  bool bannerUpBefore = true;      ///< shown on every frame before that
  bool bannerDownAfter = true;     ///< hidden on every frame from then on
};

Visit visit(MenuRun& run, int level) {
  Visit v;
  run.startAtMenu();
  const int before = run.interstitials();
  run.menu().LoadLevel(level);
  run.frame();
  // The level loads on another thread: on a busy machine that takes wall time, not frames.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (run.scene() == "Loading" && std::chrono::steady_clock::now() < giveUp) {
    auto& screen = run.component<LevelLoading>("Loading");
    int shown = 0;
    for (const auto& h : screen.hints) shown += h->activeSelf() ? 1 : 0;
    v.oneHintEachFrame = v.oneHintEachFrame && shown == 1;
    const bool requested = run.session().scenes().isLoadingInBackground();
    if (requested && v.fillAtRequest < 0.0f) v.fillAtRequest = screen.progressBar->fillAmount();
    const int hidden = ADManage::instance->bannerHidden;
    if (requested) v.bannerDownAfter = v.bannerDownAfter && hidden == 1;
    if (!requested) v.bannerUpBefore = v.bannerUpBefore && hidden == 0;
    run.frame();
  }
  v.levelUp = run.scene() == std::to_string(level);
  v.interstitials = run.interstitials() - before;
  return v;
}

TEST(LoadingScreen, ShowsOneHintRequestsOneInterstitialAndLoadsTheSelectedLevel) {
  for (const bool switchedOff : {false, true}) {
    MenuRun run("en");
    ADManage::adsSwitchedOff = switchedOff;
    const Visit v = visit(run, 7);
    EXPECT_TRUE(v.levelUp) << "the scene \"7\" replaced the loading screen";
    EXPECT_TRUE(v.oneHintEachFrame);
    EXPECT_EQ(v.interstitials, switchedOff ? 0 : 1);
    EXPECT_GE(v.fillAtRequest, 0.7f) << "the level is asked for from 0.7 of the bar on";
    if (!switchedOff) {
      EXPECT_TRUE(v.bannerUpBefore) << "the banner shows while the bar is below that";
    }
    EXPECT_TRUE(v.bannerDownAfter) << "and is hidden from the step that asks for the level";
  }
}

TEST(LoadingScreen, ALevelThatCannotBeLoadedLeadsBackToTheMenuWithALogLine) {
  MenuRun run("en", {}, [](const std::filesystem::path& a) { std::ofstream(a / "scenes/7.json") << R"({"objects": [})"; });
  const Visit v = visit(run, 7);
  EXPECT_FALSE(v.levelUp);
  EXPECT_EQ(run.scene(), "MainMenu") << "not left on a full loading bar";
  EXPECT_TRUE(run.log().contains("loading: level 7 could not be loaded")) << "the player's way back is explained";
}

// The banner strip is the platform's and draws over everything, the level's windows
// too: from the menu through the loading screen into a level, none may be up once
// the level is there, while the player opens the options at once and waits.
TEST(LoadingScreen, NoBannerIsUpOverTheLevelOrItsOptionsInTheLevelsFirstSeconds) {
  MenuRun run("en", [](PreferenceStore& p) {
    p.setInt("1stTimeInGame", 1);
    p.setInt("CompletedLevels", 1);
  });
  run.startAtMenu();
  run.frames(90);  // the ad manager's banner has loaded and shows in the menu
  ASSERT_FALSE(run.session().app().strips().empty()) << "no banner to start with: the test shows nothing";
  run.click("Canvas/MainWindow/PlayButton");
  run.click("Canvas/LevelSelectWindow/Buttons/Level2");
  for (int i = 0; i < 60 * 30 && run.scene() != "2"; ++i) {
    run.waitUncovered();
    run.frame();
  }
  ASSERT_EQ(run.scene(), "2");
  run.key("Escape");
  ASSERT_TRUE(run.object("Canvas/OptionsWindow").activeSelf());
  for (int i = 0; i < 60 * 6; ++i) {
    ASSERT_TRUE(run.session().app().strips().empty())
        << run.session().app().strips().front().text << " at frame " << i << " of the level";
    run.frame();
  }
}

TEST(LoadingScreen, ALevelLoadedBehindItGetsTheNavigationMeshADirectStartBuilds) {
  // Behind the loading screen the mesh is made on the loader's thread, from a scratch
  // copy of the level; started directly, from the level itself.
  MenuRun behind("en");
  ASSERT_TRUE(visit(behind, 2).levelUp);
  const NavMesh* made = behind.world().services().get<NavigationService>().mesh();
  MenuRun direct("en");
  direct.start("2");
  const NavMesh* built = direct.world().services().get<NavigationService>().mesh();
  ASSERT_TRUE(made && built);
  EXPECT_GT(built->polygonCount(), 100);
  EXPECT_EQ(made->polygonCount(), built->polygonCount());
}

TEST(LoadingScreen, EveryHintCanBeChosen) {
  MenuRun run("en");
  GeneralMenu::selectedLevel = 2;
  run.start("Loading");
  auto& screen = run.component<LevelLoading>("Loading");
  std::vector<int> seen(screen.hints.size(), 0);
  for (int i = 0; i < 200; ++i) {
    screen.ShowHint();
    ++seen[static_cast<std::size_t>(screen.hintIndex)];
    int shown = 0;
    for (const auto& h : screen.hints) shown += h->activeSelf() ? 1 : 0;
    ASSERT_EQ(shown, 1);
    ASSERT_TRUE(screen.hints[static_cast<std::size_t>(screen.hintIndex)]->activeSelf());
  }
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << "hint " << i;
}

TEST(LoadingScreen, PlaysItsMusicAtTheStoredMusicVolume) {
  MenuRun run("en", [](PreferenceStore& p) { p.setFloat("MusicVolume", 0.35f); });
  GeneralMenu::selectedLevel = 2;
  run.start("Loading");
  auto& screen = run.component<LevelLoading>("Loading");
  EXPECT_FLOAT_EQ(screen.musicSource->volume(), 0.35f);
  EXPECT_TRUE(screen.musicSource->isPlaying());
  // A tune of its own: the menu's starting over again would sound like going back.
  ASSERT_TRUE(screen.musicSource->clip());
  EXPECT_EQ(screen.musicSource->clip()->file().filename(), "music_loading.ogg");
}

}  // namespace
}  // namespace tiptoe::game::test
