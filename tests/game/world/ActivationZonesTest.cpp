// Hint zones: their content shows while the player stands inside. On the scene at
// build index 1 it is up for the first 70 s of play (paused time not counting),
// then the zones take over even for a player already inside.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "game/ads/ADManage.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

const Vec3 kZone{6, 0, 0};

// Levels "4" (build index 0) and "5" (build index 1), each with one zone, a guard's
// body and a crate that can be moved into it.
Json zoneScene() {
  Json scene = FixtureAssets::levelScene();
  scene["objects"].push_back(
      {{"name", "HintZone"},
       {"layer", "FloorColidersLayer"},
       {"position", {kZone.x, kZone.y, kZone.z}},
       {"components",
        Json::array({{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {3, 3, 3}}, {"center", {0, 1.5, 0}}}}},
                     {{"type", "ObjectsActivation"}}})},
       {"children", Json::array({{{"name", "Hint"}}, {{"name", "Second"}}})}});
  scene["objects"].push_back({{"name", "GuardBody"},
                              {"tag", "Enemy"},
                              {"position", {-20, 1, 0}},
                              {"components", Json::array({{{"type", "CharacterMover"}, {"fields", {{"height", 1.8}}}}})}});
  scene["objects"].push_back({{"name", "Crate"}, {"template", "templates/PickItem.json"}, {"position", {-20, 0.2, 5}}});
  return scene;
}

class ZoneLevel : public Level {
 public:
  explicit ZoneLevel(const std::string& scene) : Level(scene, {}, {"4", "5"}, &sceneOnce()) {}
  bool hintShown() { return object("HintZone/Hint").activeSelf(); }
  // Moves an object and checks it is really there, so "nothing shows" means something.
  void put(const std::string& name, Vec3 at) {
    object(name).setPosition(at);
    frames(3);
    EXPECT_LT(glm::distance(object(name).position(), at), 0.5f) << name << " did not get there";
  }

 private:
  static const Json& sceneOnce() {
    static const Json scene = zoneScene();
    return scene;
  }
};

TEST(ActivationZones, OnBuildIndexOneTheHintStaysSeventySecondsOfPlayThenGoesEvenWithThePlayerInside) {
  ZoneLevel level("5");
  ADManage::adsSwitchedOff = true;  // an interstitial on closing would stop the clock a while too
  level.frame();
  EXPECT_TRUE(level.hintShown()) << "not in the zone, but the grace is on";
  level.put("Player", kZone + Vec3(0, 0.92f, 0));
  level.seconds(30.0);
  level.screen().OpenOptionsWindow();
  level.seconds(60.0);
  level.screen().CloseOptionsWindow();
  level.seconds(39.5);
  EXPECT_TRUE(level.hintShown()) << "paused time does not count";
  level.seconds(1.0);
  EXPECT_FALSE(level.hintShown()) << "70 s of play: hidden though the player stands inside";
  EXPECT_TRUE(level.object("HintZone/Second").activeSelf()) << "only the first child is the zone's";
  level.put("Player", {0, 0.92f, 0});
  level.put("Player", kZone + Vec3(0, 0.92f, 0));
  EXPECT_TRUE(level.hintShown()) << "walking in again shows it";
}

TEST(ActivationZones, ElsewhereHiddenFromTheStartAndOnlyThePlayerShowsIt) {
  ZoneLevel level("4");
  level.frame();
  EXPECT_FALSE(level.hintShown());
  level.put("GuardBody", kZone + Vec3(0, 1, 0));
  EXPECT_FALSE(level.hintShown()) << "a guard";
  level.put("Crate", kZone + Vec3(0, 0.5f, 0));
  EXPECT_FALSE(level.hintShown()) << "a thrown item";
  level.put("Player", kZone + Vec3(0, 0.92f, 0));
  EXPECT_TRUE(level.hintShown());
  level.put("Player", {0, 0.92f, 0});
  EXPECT_FALSE(level.hintShown()) << "leaving hides it";
}

}  // namespace
}  // namespace tiptoe::game::test
