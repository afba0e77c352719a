/*
 * Runs the scene check on small scenes written as JSON and reads its report, without playing
 * anything. One test feeds it objects that each break a requirement and looks for the message that
 * names the fault; the other feeds it the shipped templates and expects no complaint except about
 * a clip that does not exist. Together they keep the checks strict enough to catch a mistake and
 * loose enough for the real pieces.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/world/WorldFixture.h"

namespace tiptoe::game::test {
namespace {

using Json = nlohmann::json;

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Parsed anew on each call, so a test can edit the result while the shipped file stays as it is.
Json shippedPlayer() {
  std::ifstream in(shippedAssets() / "templates/Player.json");
  return Json::parse(in);
}

TEST(InteractionSceneChecks, EachBrokenRequirementIsRefusedNamingWhatAndWhere) {
  Json playerWithExtraChild = shippedPlayer();
  // The first child of the player is its camera object, which already has the hold point and the
  // empty hands; the torch makes three.
  playerWithExtraChild["children"][0]["children"].push_back({{"name", "Torch"}});
  struct Case {
    const char* what;
    Json object;
    const char* says;
  };
  // The text in says is a fragment looked for in the whole report, so further problems with the
  // same bare object do not fail a case. The bed with a pillow does have a camera, but as its
  // second child: the check goes by position, not by presence.
  const Case cases[] = {
      {"a pick item without a body", Json::parse(R"({"name": "Rock", "tag": "Pick",
         "components": [{"type": "BoxCollider"}]})"),
       R"(object "Rock": tagged "Pick" but has no "Rigidbody")"},
      {"a third child under the player's camera", playerWithExtraChild,
       R"(its first child "FirstPersonCharacter" must have exactly two children (the hold point and the empty hands), has 3)"},
      {"a bed zone whose first child is no camera", Json::parse(R"({"name": "Bed", "children": [{"name": "Pillow"}, {"name": "Cam",
         "components": [{"type": "Camera"}]}], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
         {"type": "BedCamera"}]})"),
       R"(its first child "Pillow" must be the bed's camera object, with a "Camera")"},
      {"a bed zone with no children", Json::parse(R"({"name": "Bed", "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "BedCamera"}]})"),
       "needs the bed's camera object as its first child, and has no children"},
      {"a bed camera off a zone named Bed", Json::parse(R"({"name": "Cot", "children": [{"name": "Cam",
         "components": [{"type": "Camera"}]}], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
         {"type": "BedCamera"}]})"),
       R"(its object is named "Cot", but the player knows a bed zone by the name "Bed")"},
      {"a bed zone without its camera component", Json::parse(R"({"name": "Bed", "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true}}]})"),
       R"(named "Bed" but has no "BedCamera")"},
      {"a window with one pane", Json::parse(R"({"name": "Window", "children": [{"name": "Glass"}], "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "WindowsScript", "fields": {"breakClip": null}}]})"),
       "needs the whole pane as its first child and the broken pane as its second, has 1 children"},
      {"a door collider without its door", Json::parse(R"({"name": "Slab", "tag": "Door", "components": [{"type": "BoxCollider"}]})"),
       R"(tagged "Door" but has no "DoorsLogicScript")"},
      {"a guard door trigger without a door", Json::parse(R"({"name": "Gate", "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "GuardsOpenDoors"}]})"),
       "DoorsLogicScript"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that nothing from one scene can show up in the report of the
    // next.
    WorldFixture f;
    const Json scene = {{"objects", Json::array({c.object})}};
    const auto report = f.check(scene.dump());
    EXPECT_NE(joined(report.problems).find(c.says), std::string::npos)
        << c.what << ":\n" << joined(report.problems);
  }
}

TEST(InteractionSceneChecks, TheShippedPiecesPass) {
  WorldFixture f;
  Json objects = Json::array();
  for (const char* t : {"PickItem", "GoldKey", "RedKey", "GreenKey", "SafeKey", "Food", "TrapItem", "Trap",
                        "ItemForActivate", "ItemForDisactivate", "Loot", "ActivateObj", "DisActivateObj", "Home",
                        "Bed", "GuardDoor", "LockedGuardDoor"}) {
    // Keys, quest items, zones and beds are known by their names: the instances keep them.
    objects.push_back({{"name", t}, {"template", std::string("templates/") + t + ".json"}});
  }
  // Kept out of the list because it needs an override: its clip is set to a path that does not
  // exist, which gives the one problem the loop below tolerates.
  objects.push_back({{"name", "Window1"},
                     {"template", "templates/Window.json"},
                     {"overrides", Json::array({{{"type", "WindowsScript"}, {"fields", {{"breakClip", "sounds/none.wav"}}}}})}});
  const auto report = f.check(Json{{"objects", objects}}.dump());
  // Any problem without that path fails. An empty list passes too, so this does not prove that a
  // missing clip is reported.
  for (const std::string& p : report.problems) {
    EXPECT_NE(p.find("sounds/none.wav"), std::string::npos) << p;  // only the made-up clip is missing
  }
  EXPECT_TRUE(report.warnings.empty()) << joined(report.warnings);
}

}  // namespace
}  // namespace tiptoe::game::test
