/*
 * Damages a valid level in one place at a time and checks that scene validation names what is
 * wrong. Most of the work is in problemsOf, which edits copies of the scene and the player
 * template, writes them to a temporary set of assets and runs checkScene on the result without
 * starting the level. The last test goes through startScene instead, to show that the same
 * problems stop a level from loading and leave nothing behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/GameSession.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoading.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

using Edit = std::function<void(Json& scene, Json& playerTemplate)>;

// Returns a reference into the scene, so an edit changes the scene itself. Adding to "objects"
// afterwards can move the entries and leave the reference invalid. A wrong name throws, so an edit
// cannot silently do nothing.
Json& sceneObject(Json& scene, const std::string& name) {
  for (Json& o : scene["objects"]) {
    if (o["name"] == name) return o;
  }
  throw std::runtime_error("no object " + name);
}

// An override with an "object" key is meant for something below the player, so it is skipped even
// if the type matches.
Json& playerOverride(Json& scene, const std::string& type) {
  for (Json& o : sceneObject(scene, "Player")["overrides"]) {
    if (o["type"] == type && !o.contains("object")) return o["fields"];
  }
  throw std::runtime_error("no override " + type);
}

Json& templateChild(Json& templ, const std::string& name) {
  for (Json& c : templ["children"]) {
    if (c["name"] == name) return c;
  }
  throw std::runtime_error("no child " + name);
}

/// Every problem scene validation finds in the test level changed by `edit` and
/// saved as scene `name`, with the player taken from an edited copy of its template.
std::vector<std::string> problemsOf(const std::string& name, const Edit& edit) {
  FixtureAssets assets({"3"});
  Json scene = FixtureAssets::levelScene();
  Json player = FixtureAssets::shippedTemplate("templates/Player.json");
  // The edit comes before both files are written. The player keeps its name in the scene, since
  // the next lookup needs it to point the scene at the edited template.
  edit(scene, player);
  assets.writeJson("templates/EditedPlayer.json", player);
  sceneObject(scene, "Player")["template"] = "templates/EditedPlayer.json";
  assets.writeScene(name, scene);
  ModuleList modules;
  addGameModules(modules);
  GameSession session(modules, {assets.root(), {}, 0, true});
  return checkScene(name, session.assets(), session.types(), session.world().layers());
}

std::string joined(const std::vector<std::string>& lines) { return joinLines(lines); }

// The baseline for the cases below: with no edit there are no problems, so whatever they report
// comes from their edit.
TEST(LevelValidation, TheTestLevelIsClean) {
  EXPECT_EQ(joined(problemsOf("3", [](Json&, Json&) {})), "");
}

TEST(LevelValidation, ALevelMissingWhatThePlayerTakesAtStartIsRefusedNamingIt) {
  // A null expected turns the case round: the edited level must then have no problems at all.
  struct Case {
    const char* what;
    Edit edit;
    const char* expected;
  };
  const Case cases[] = {
      {"a field of the player", [](Json& s, Json&) { playerOverride(s, "FirstPersonController").erase("activationObject"); },
       "component \"FirstPersonController\": field \"activationObject\": required"},
      {"a clip of the player", [](Json& s, Json&) { playerOverride(s, "FirstPersonController")["m_LandSound"] = nullptr; },
       "field \"m_LandSound\": required"},
      {"one footstep", [](Json& s, Json&) { playerOverride(s, "FirstPersonController")["m_FootstepSounds"] = {"sounds/Step1.wav"}; },
       "\"m_FootstepSounds\": needs at least two clips, has 1"},
      {"the object named Canvas", [](Json& s, Json&) { sceneObject(s, "Canvas")["name"] = "Screen"; },
       "needs an active object named \"Canvas\" with a \"UIGameplayScript\" component"},
      {"a widget of the register",
       [](Json& s, Json&) {
         sceneObject(s, "Canvas")["overrides"].push_back(
             {{"type", "UIGameplayScript"}, {"fields", {{"winWindow", nullptr}}}});
       },
       "component \"UIGameplayScript\": field \"winWindow\": required"},
      {"the music among the player's children", [](Json& s, Json& p) {
         // Two things have to go: the Music child itself and the overrides aimed at objects below
         // the player, since one of them could be left pointing at the removed child.
         auto& overrides = sceneObject(s, "Player")["overrides"];
         overrides.erase(std::remove_if(overrides.begin(), overrides.end(), [](const Json& o) { return o.contains("object"); }),
                         overrides.end());
         auto& children = p["children"];
         children.erase(std::remove_if(children.begin(), children.end(), [](const Json& c) { return c["name"] == "Music"; }),
                        children.end());
       },
       "needs a \"SoundsScript\" component on its object or below it"},
      {"a main camera", [](Json&, Json& p) { templateChild(p, "FirstPersonCharacter").erase("tag"); },
       "needs an active camera tagged \"MainCamera\""},
      {"the player's tag", [](Json&, Json& p) { p["tag"] = "Untagged"; }, "must be tagged \"Player\""},
      {"a third child under the camera",
       [](Json&, Json& p) { templateChild(p, "FirstPersonCharacter")["children"].push_back({{"name", "Torch"}}); },
       "must have exactly two children (the hold point and the empty hands), has 3"},
      {"a trap to place for the trap items",
       [](Json& s, Json&) {
         // Neither half is a fault alone. A missing trap template matters once the level contains
         // a trap item, so the case needs both steps.
         playerOverride(s, "FirstPersonController").erase("trapTemplate");
         s["objects"].push_back({{"name", "TrapItem"}, {"template", "templates/TrapItem.json"}});
       },
       "field \"trapTemplate\": the level has trap items (\"TrapItem\") but nothing to place when one is set"},
      {"the player as its own quest object",
       [](Json& s, Json&) { playerOverride(s, "FirstPersonController")["activationObject"] = "Player"; },
       "field \"activationObject\": \"Player\" is switched off during play"},
      {"the player's camera as a quest object",
       [](Json& s, Json&) { playerOverride(s, "FirstPersonController")["deactivationObject"] = "Player/FirstPersonCharacter"; },
       "field \"deactivationObject\": \"Player/FirstPersonCharacter\" is switched off during play"},
      {"the last level's finale", [](Json& s, Json&) { playerOverride(s, "FirstPersonController").erase("finaleObject"); },
       nullptr},
  };
  for (const Case& c : cases) {
    const std::string problems = joined(problemsOf("3", c.edit));
    if (!c.expected) {
      EXPECT_EQ(problems, "") << c.what << ": only the last level needs it";
      continue;
    }
    EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
    EXPECT_NE(problems.find("scenes/3.json"), std::string::npos) << c.what << ": names the file";
  }
  // The same edit that was accepted for level 3, now under the name of the last level, where it
  // has to be refused.
  const std::string last = joined(problemsOf("15", [](Json& s, Json&) {
    playerOverride(s, "FirstPersonController").erase("finaleObject");
  }));
  EXPECT_NE(last.find("field \"finaleObject\": the last level's finale needs it"), std::string::npos) << last;
}

TEST(LevelValidation, ASceneWithThePlayerWhoseNameIsNoLevelNumberIsRefused) {
  // The level itself is sound and just the name is wrong. "0" and "16" lie right outside the
  // range, while "03" and "3b" would both pass as 3 if the name were merely converted to a number.
  for (const std::string name : {"MainMenu", "Level3", "0", "03", "16", "-2", "3b"}) {
    const std::string problems = joined(problemsOf(name, [](Json&, Json&) {}));
    EXPECT_NE(problems.find("the scene is named \"" + name + "\""), std::string::npos) << problems;
    EXPECT_NE(problems.find("a level scene is named \"1\" to \"15\""), std::string::npos) << problems;
  }
}

TEST(LevelValidation, TheSceneManagerRefusesABrokenLevelInsteadOfRunningIt) {
  FixtureAssets assets({"Level3"});
  ModuleList modules;
  addGameModules(modules);
  GameSession session(modules, {assets.root(), assets.root() / "prefs.json", 0, true});
  try {
    session.startScene("Level3");
    // Reached if startScene returns normally. An exception of a type other than SceneError is not
    // caught here and fails the test as well.
    FAIL() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_NE(joined(e.problems()).find("a level scene is named \"1\" to \"15\""), std::string::npos);
  }
  // Destroying is deferred, so objects built before the refusal can stay among the roots until
  // this call removes them.
  session.world().processDestroys();
  EXPECT_TRUE(session.world().roots().empty()) << "what was built is gone again";
}

}  // namespace
}  // namespace tiptoe::game::test
