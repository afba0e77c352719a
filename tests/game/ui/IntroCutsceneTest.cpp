// The teaching level's intro: the camera's shots follow the captions, each caption
// stays as long as its text types plus a pause, and only StopCutScene (through the
// scene's relay) gives the player back the controls and their own camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "game/ads/ADManage.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"
#include "game/world/StopCutsceneEvent.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

struct Caption {
  std::string text;
  bool typeOnEnable = true;
  std::string typedText;  // what the scene leaves in it, for one that does not type
};

// Level 1 with these captions under "Captions", listed by the screen, and a relay.
Json introScene(const std::vector<Caption>& captions) {
  Json scene = FixtureAssets::levelOneScene();
  Json holder = {{"name", "Captions"}, {"children", Json::array()}};
  Json refs = Json::array();
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const std::string name = "Caption" + std::to_string(i + 1);
    holder["children"].push_back(
        {{"name", name},
         {"components",
          Json::array({{{"type", "Label"}},
                       {{"type", "TextTranslator"},
                        {"fields",
                         {{"typeOnEnable", captions[i].typeOnEnable},
                          {"defaultText", captions[i].text},
                          {"typedText", captions[i].typedText}}}}})}});
    refs.push_back("Captions/" + name);
  }
  scene["objects"].push_back(holder);
  scene["objects"].push_back({{"name", "SkipRelay"}, {"components", Json::array({{{"type", "StopCutsceneEvent"}}})}});
  for (Json& o : scene["objects"]) {
    if (o["name"] == "Canvas") o["overrides"].push_back({{"type", "UIGameplayScript"}, {"fields", {{"cutsceneTexts", refs}}}});
  }
  return scene;
}

class IntroLevel : public Level {
 public:
  IntroLevel() : IntroLevel(introScene({})) {}
  explicit IntroLevel(const Json& scene) : Level("1", {}, {}, &scene) {}

  Object& introCamera() { return object("1LVLCutSceneCamera"); }
  int shot() { return introCamera().getComponent<Animator>()->GetInt("CameraAnimation"); }
  bool playerCameraOn() { return player().playerCamera->getComponent<Camera>()->enabled(); }
  bool anyControlShown() {
    for (const Ref<Object>& c : screen().controlObjects) {
      if (c->activeSelf()) return true;
    }
    return false;
  }
  void skip() { object("SkipRelay").getComponent<StopCutsceneEvent>()->StopSceneEvent(); }
};

std::string repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

TEST(IntroCutscene, SixCaptionsStepTheCameraThroughShotsOneToFourThenSixNeverFive) {
  std::vector<Caption> captions;
  for (int i = 0; i < 6; ++i) captions.push_back({repeat("ab", 5)});  // 10 characters: 5 s each
  const Json scene = introScene(captions);
  IntroLevel level(scene);
  std::vector<int> shots;
  std::vector<double> at;
  int last = level.shot();
  for (int f = 0; f < 60 * 40; ++f) {
    level.frame();
    if (level.shot() != last) {
      last = level.shot();
      shots.push_back(last);
      at.push_back(level.now());
    }
  }
  EXPECT_EQ(shots, (std::vector<int>{1, 2, 3, 4, 6})) << "the fifth caption leaves the shot where it is";
  ASSERT_EQ(at.size(), 5u);
  EXPECT_NEAR(at[3], 4 * 5.0, 0.1);
  EXPECT_NEAR(at[4], 6 * 5.0, 0.1) << "the sixth caption moves the camera on when it ends";
  EXPECT_TRUE(level.introCamera().activeSelf()) << "the last shot holds until StopCutScene";
  EXPECT_FALSE(level.anyControlShown());
}

// How long a caption stays: 0.1 s for each character its translator types (a CJK
// character is one), plus 4 s; one that does not type counts whatever typedText holds.
TEST(IntroCutscene, ACaptionStaysForItsTypedLengthPlusFourSeconds) {
  const struct {
    Caption caption;
    double seconds;
  } cases[] = {
      {{repeat("x", 40)}, 8.0},
      {{repeat("园丁的小屋", 2)}, 5.0},
      {{repeat("x", 40), false, "abc"}, 4.3},
  };
  for (const auto& c : cases) {
    const Json scene = introScene({c.caption, {"next"}});
    IntroLevel level(scene);
    Object& caption = level.object("Captions/Caption1");
    double on = -1.0;
    double off = -1.0;
    for (int f = 0; f < 60 * 12 && off < 0.0; ++f) {
      level.frame();
      if (on < 0.0 && caption.activeSelf()) on = level.now();
      if (on >= 0.0 && !caption.activeSelf()) off = level.now();
    }
    EXPECT_NEAR(off - on, c.seconds, 1.5 * Level::kFrame) << c.caption.text;
    EXPECT_TRUE(level.object("Captions/Caption2").activeSelf()) << "the next caption follows at once";
  }
}

TEST(IntroCutscene, TheOptionsWindowHoldsTheCaptionWhereItIs) {
  const Json scene = introScene({{repeat("x", 40)}});
  IntroLevel level(scene);
  ADManage::adsSwitchedOff = true;  // an interstitial on closing would stop the clock a while too
  Object& caption = level.object("Captions/Caption1");
  level.seconds(3.0);
  level.screen().OpenOptionsWindow();
  level.seconds(20.0);
  EXPECT_TRUE(caption.activeSelf());
  level.screen().CloseOptionsWindow();
  level.seconds(4.8);
  EXPECT_TRUE(caption.activeSelf()) << "paused time does not count toward its 8 s";
  level.seconds(0.4);
  EXPECT_FALSE(caption.activeSelf());
}

TEST(IntroCutscene, WithoutCaptionsTheIntroCameraComesOnInTheSecondFrameAndTheControlsWaitForStop) {
  IntroLevel level;
  EXPECT_FALSE(level.anyControlShown()) << "hidden in the screen's start";
  EXPECT_TRUE(level.playerCameraOn()) << "the first frame still shows the player's view";
  level.frames(2);
  EXPECT_TRUE(level.introCamera().activeInHierarchy());
  EXPECT_FALSE(level.playerCameraOn());
  level.seconds(30.0);
  EXPECT_FALSE(level.anyControlShown()) << "the intro's end gives nothing back by itself";
  EXPECT_FALSE(level.playerCameraOn());
  EXPECT_TRUE(level.screen().startBanner->activeSelf());
}

// The relay is how the scene ends the intro (its skip button); pressing it a second
// time changes nothing.
TEST(IntroCutscene, StopCutSceneThroughTheRelayGivesThePlayerBackAndTwiceEqualsOnce) {
  const Json scene = introScene({{repeat("x", 20)}, {repeat("y", 20)}});
  IntroLevel level(scene);
  level.seconds(1.0);
  auto state = [&] {
    UIGameplayScript& s = level.screen();
    std::vector<bool> v;
    for (const Ref<Object>& c : s.controlObjects) v.push_back(c->activeSelf());
    v.push_back(s.startBanner->activeSelf());
    v.push_back(level.object("TasksCutsceneUP").activeSelf());
    v.push_back(level.introCamera().activeSelf());
    v.push_back(level.playerCameraOn());
    return v;
  };
  level.skip();
  const std::vector<bool> once = state();
  EXPECT_EQ(once, (std::vector<bool>{true, true, true, true, true, true, false, false, false, true}));
  level.skip();
  EXPECT_EQ(state(), once);
  level.seconds(12.0);
  EXPECT_EQ(state(), once) << "the captions that were left go by without taking anything away again";
  EXPECT_FALSE(level.object("Captions/Caption2").activeSelf());
}

// A level 1 without the intro's objects says so and plays on with its controls,
// rather than failing a frame later on a camera that is not there.
TEST(IntroCutscene, ALevelOneWithoutTheIntroCameraPlaysOnWithoutAnIntro) {
  const Json scene = FixtureAssets::levelScene();
  Level level("1", {}, {}, &scene);
  level.frames(3);
  EXPECT_TRUE(level.screen().controlObjects[0]->activeSelf());
  EXPECT_TRUE(level.player().playerCamera->getComponent<Camera>()->enabled());
}

}  // namespace
}  // namespace tiptoe::game::test
