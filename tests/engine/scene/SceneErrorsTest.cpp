// Every broken scene file is refused with a message that says where: the file, the
// object's path, the component and the field. A refused scene never runs, and what
// was running (and stored) before is untouched.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneFixture.h"

namespace tiptoe::test {
namespace {

// Feeds a table of broken scenes to the scene checker and to a running scene manager. Each row
// holds a scene, the files it leans on and the fragments its refusal must contain; small builders
// produce the texts too long to write out. One test checks every row by itself, matching through
// hasLine, another checks a huge file, and the last pushes all rows through one SceneManager to
// show that the loaded scene and the saved preferences stay as they were.
struct BrokenCase {
  // Goes to SCOPED_TRACE in both table tests, which is how a failure tells its row.
  const char* label;
  // The refused-load test writes the same text to Bad0.json, Bad1.json and so on, so an expected
  // line naming scenes/Bad.json holds only where rows are checked one at a time.
  std::string scene;                          ///< scenes/Bad.json
  // Path below the assets root, then the file's text. The refused-load test puts the files of all
  // rows into one folder, so rows sharing a path must give it the same text, as the three with
  // templates/T.json do, and no row may create a file another expects to be absent, such as
  // templates/None.json.
  std::map<std::string, std::string> extra;   ///< other files
  std::vector<std::string> expected;          ///< all in one problem line
};

// nested(2) gives {"objects": [{"name": "N", "children": [{"name": "N", "children": []}]}]}. Each
// step adds an object and a list, so the 100 used below makes 202 levels of JSON: past the 64 a
// scene may nest, but under the parser's 256, so the scene's own rule is the one that answers.
std::string nested(int depth) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

/// templates/<prefix>0.json places <prefix>1, which places <prefix>2, and so on; the last
/// places nothing.
std::map<std::string, std::string> templateChain(const std::string& prefix, int length) {
  // templateChain("B", 2) returns templates/B0.json, whose child places templates/B1.json, and
  // templates/B1.json with just a name. The objects are called C0, C1 and so on whatever the
  // prefix; only the file names follow it.
  std::map<std::string, std::string> files;
  for (int i = 0; i < length; ++i) {
    // The last file gets no children, so the chain ends without a missing template.
    const std::string inner = i + 1 < length
                                  ? R"(, "children": [{"name": "In", "template": "templates/)" + prefix + std::to_string(i + 1) + R"(.json"}])"
                                  : "";
    files["templates/" + prefix + std::to_string(i) + ".json"] = R"({"name": "C)" + std::to_string(i) + "\"" + inner + "}";
  }
  return files;
}

/// A scene placing C(n-1) first and C0 last, so each template of the chain is loaded by the
/// time the next one up asks for it.
std::string bottomUp(const std::string& prefix, int length) {
  // bottomUp("B", 17) lists A16 first, placing B16, and A0 last, placing B0. By then B1 to B16
  // have been loaded, so counting the files opened on the way down is not enough to refuse B0; the
  // depth below a cached template has to count too. The prefix must be the one given to
  // templateChain, and the length no greater.
  std::string objects;
  for (int i = length - 1; i >= 0; --i) {
    objects += R"({"name": "A)" + std::to_string(i) + R"(", "template": "templates/)" + prefix + std::to_string(i) + R"(.json"})";
    if (i > 0) objects += ", ";
  }
  return R"({"objects": [)" + objects + "]}";
}

// The chain rows test a limit of 16 templates: with 40 linked files the descent from C0 is refused
// at C16, the seventeenth, while B0 to B16 is just one too many. The 100,000 brackets are for the
// parser, where recursion without a limit could exhaust the stack.
std::vector<BrokenCase> brokenCases() {
  // Needy asks for an active object named "Canvas". Rows about its other demands put this one in
  // front so that this demand is met; the trailing comma means another object must follow.
  const std::string canvas = R"({"name": "Canvas"}, )";
  // The number rows are refused at different stages: 1e999 is beyond what the parser takes, 1e39
  // parses but exceeds a float's roughly 3.4e38, and a position of 2e4 fits a float but lies past
  // the world's 10000. Moving a value across one of these bounds changes which message it gets.
  return {
      {"empty", "", {}, {"scenes/Bad.json: the file is empty"}},
      {"truncated", R"({"objects": [{"name": "A", "compo)", {}, {"scenes/Bad.json: not valid JSON", "line 1"}},
      {"garbage", "\x01\x02 not json at all", {}, {"scenes/Bad.json: not valid JSON"}},
      {"invalid utf-8", "{\"objects\": [{\"name\": \"A\xff\xfe\"}]}", {}, {"scenes/Bad.json: not valid JSON", "UTF-8"}},
      {"not an object", "[1, 2]", {}, {"scenes/Bad.json: a scene file holds an object"}},
      {"unknown top key", R"({"objects": [], "objetcs": []})", {}, {"scenes/Bad.json: unknown key \"objetcs\""}},
      {"object without name", R"({"objects": [{"tag": "Player"}]})", {}, {"scenes/Bad.json", "\"name\" must be a non-empty string"}},
      {"unknown object key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", {}, {"object \"A\": unknown key \"postion\""}},
      {"unknown component", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
       {}, {"scenes/Bad.json: object \"A/B\": component \"Nope\": unknown component type"}},
      {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"cont": 1}}]}]})",
       {}, {"scenes/Bad.json: object \"A\": component \"Probe\": field \"cont\": unknown field"}},
      {"state set by a scene", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"updates": 3}}]}]})",
       {}, {"object \"A\": component \"Probe\": field \"updates\": the component's own state, which a scene cannot set"}},
      {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": "seven"}}]}]})",
       {}, {"scenes/Bad.json: object \"A\": component \"Probe\": field \"count\": expected a whole number, got a string"}},
      {"number too large", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e999}}]}]})",
       {}, {"scenes/Bad.json: not valid JSON", "the number 1e999 is beyond the range of numbers"}},
      {"wrong list item", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"list": ["A", 3]}}]}]})",
       {}, {"object \"A\": component \"Probe\": field \"list\": item 1: expected the path of an object"}},
      {"bad position", R"({"objects": [{"name": "A", "position": [1, 2]}]})", {}, {"object \"A\": \"position\": expected a list of 3 numbers"}},
      {"number beyond a float", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e39}}]}]})",
       {}, {"object \"A\": component \"Probe\": field \"speed\": number 1e+39 is beyond the float range"}},
      {"position far away", R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})", {},
       {"object \"A\": \"position\": number 1e+300 is beyond the float range"}},
      {"position beyond the world", R"({"objects": [{"name": "A", "position": [0, 0, 2e4]}]})", {},
       {"object \"A\": \"position\": a position of [0,0,20000.0] is beyond 10000"}},
      {"scale beyond the world", R"({"objects": [{"name": "A", "scale": [1e30, 1, 1]}]})", {},
       {"object \"A\": \"scale\": a scale of [1e+30,1,1] is beyond 1000"}},
      {"fields not an object", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": [1]}]}]})",
       {}, {"object \"A\": component \"Probe\": \"fields\" must be a JSON object"}},
      {"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": "A/Ghost"}}]}]})",
       {}, {"object \"A\": component \"Probe\": field \"target\": refers to \"A/Ghost\", which is not an object of scenes/Bad.json"}},
      {"ambiguous reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": "A/Twin"}}],
          "children": [{"name": "Twin"}, {"name": "Twin"}]}]})",
       {}, {"field \"target\": refers to \"A/Twin\", which names 2 objects"}},
      {"reference to a component that is not there", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"buddy": "Plain"}}]}, {"name": "Plain"}]})",
       {}, {"object \"A\": component \"Probe\": field \"buddy\"", "has no component of the field's type"}},
      {"required field left out", R"({"objects": [)" + canvas + R"({"name": "A", "components": [{"type": "Needy"}, {"type": "Probe"}]}]})",
       {}, {"object \"A\": component \"Needy\": field \"must\": required, but the scene leaves it empty"}},
      {"required field null", R"({"objects": [)" + canvas + R"({"name": "A", "components": [{"type": "Needy", "fields": {"must": null}}, {"type": "Probe"}]}]})",
       {}, {"object \"A\": component \"Needy\": field \"must\": required"}},
      {"missing named partner", R"({"objects": [{"name": "A", "components": [{"type": "Needy", "fields": {"must": "A"}}, {"type": "Probe"}]}]})",
       {}, {"object \"A\": component \"Needy\": needs an active object named \"Canvas\""}},
      {"inactive partner does not count", R"({"objects": [{"name": "Canvas", "active": false}, {"name": "A", "components": [{"type": "Needy", "fields": {"must": "A"}}, {"type": "Probe"}]}]})",
       {}, {"needs an active object named \"Canvas\""}},
      {"missing component below", R"({"objects": [)" + canvas + R"({"name": "A", "components": [{"type": "Needy", "fields": {"must": "A"}}]}]})",
       {}, {"object \"A\": component \"Needy\": needs a \"Probe\" component on its object or below it"}},
      {"type's own check", R"({"objects": [{"name": "A", "components": [{"type": "Ranged", "fields": {"low": 2, "high": 1}}]}]})",
       {}, {"object \"A\": component \"Ranged\": low is above high"}},
      {"unknown tag", R"({"objects": [{"name": "A", "tag": "Boss"}]})", {}, {"object \"A\": unknown tag \"Boss\""}},
      {"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})", {}, {"object \"A\": unknown layer \"Lava\""}},
      {"layer by number", R"({"objects": [{"name": "A", "layer": 3}]})", {}, {"object \"A\": \"layer\" must be a layer name"}},
      {"nested too deep", nested(100), {}, {"scenes/Bad.json", "nested more than 64 deep"}},
      {"JSON nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'), {},
       {"scenes/Bad.json: not valid JSON", "nesting deeper than 256 levels"}},
      {"a key given twice", R"({"objects": [{"name": "A"}], "objects": []})", {},
       {"scenes/Bad.json: not valid JSON", "the key \"objects\" appears twice in the object at /"}},
      {"a field given twice", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
          "fields": {"count": 1, "count": 2}}]}]})",
       {}, {"scenes/Bad.json", "the key \"count\" appears twice in the object at /objects/0/components/0/fields"}},
      {"a key given twice in a template", R"({"objects": [{"name": "A", "template": "templates/Twice.json"}]})",
       {{"templates/Twice.json", R"({"name": "T", "name": "U"})"}}, {"templates/Twice.json", "the key \"name\" appears twice"}},
      {"templates chained too deep", R"({"objects": [{"name": "A", "template": "templates/C0.json"}]})", templateChain("C", 40),
       {"object \"A\"", "templates/C16.json\" sits more than 16 templates deep",
        "templates/C0.json -> templates/C1.json -> "}},
      {"a deep chain met from the cache", bottomUp("B", 17), templateChain("B", 17),
       {"templates/B0.json\" places templates more than 16 deep"}},
      {"templates in a ring", R"({"objects": [{"name": "A", "template": "templates/Ring1.json"}]})",
       {{"templates/Ring1.json", R"({"name": "R1", "children": [{"name": "In", "template": "templates/Ring2.json"}]})"},
        {"templates/Ring2.json", R"({"name": "R2", "children": [{"name": "In", "template": "templates/Ring1.json"}]})"}},
       {"object \"A\"", "contains itself", "templates/Ring1.json -> templates/Ring2.json -> templates/Ring1.json"}},
      {"missing template", R"({"objects": [{"name": "A", "template": "templates/None.json"}]})", {},
       {"object \"A\": template: ", "templates/None.json", "does not exist"}},
      {"broken template", R"({"objects": [{"name": "A", "template": "templates/Broken.json"}]})",
       {{"templates/Broken.json", R"({"name": "T", "components": [{"type": "Probe", "fields": {"count": true}}]})"}},
       {"templates/Broken.json: object \"T\": component \"Probe\": field \"count\": expected a whole number"}},
      {"override of an object the template lacks", R"({"objects": [{"name": "A", "template": "templates/T.json",
          "overrides": [{"object": "Nope", "type": "Probe", "fields": {"count": 1}}]}]})",
       {{"templates/T.json", R"({"name": "T", "components": [{"type": "Probe"}]})"}},
       {"object \"A/Nope\": component \"Probe\"", "has no object \"Nope\""}},
      {"override whose object is not a path", R"({"objects": [{"name": "A", "template": "templates/T.json",
          "overrides": [{"object": 3, "type": "Probe", "fields": {"count": 1}}]}]})",
       {{"templates/T.json", R"({"name": "T", "components": [{"type": "Probe"}]})"}},
       {"scenes/Bad.json: object \"A\": component \"Probe\"", "\"object\" must be a path below the instance, got a whole number"}},
      {"override with a wrong type", R"({"objects": [{"name": "A", "template": "templates/T.json",
          "overrides": [{"type": "Probe", "fields": {"count": "x"}}]}]})",
       {{"templates/T.json", R"({"name": "T", "components": [{"type": "Probe"}]})"}},
       {"scenes/Bad.json: object \"A\": component \"Probe\": field \"count\": expected a whole number"}},
      {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "Speaker", "fields": {"clip": "sounds/none.snd"}}]}]})",
       {}, {"object \"A\": component \"Speaker\": field \"clip\"", "sounds/none.snd", "does not exist"}},
      {"asset outside the folder", R"({"objects": [{"name": "A", "components": [{"type": "Speaker", "fields": {"clip": "../x.snd"}}]}]})",
       {}, {"field \"clip\"", "leaves the assets folder"}},
  };
}

// True when a single line contains every part, in whatever order. Parts spread over two lines do
// not count, so a right field name in one problem cannot make up for a wrong path in another. No
// lines at all gives false, which is how a broken scene that is accepted fails its row.
bool hasLine(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
  for (const std::string& l : lines) {
    bool all = true;
    for (const std::string& p : parts) all = all && l.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

TEST(SceneErrors, EveryBrokenFileIsRefusedSayingWhere) {
  for (const BrokenCase& c : brokenCases()) {
    SCOPED_TRACE(c.label);
    // Folder, world and library are new for each row, so nothing cached from one row, such as a
    // template, can change the answer for the next.
    TempAssets assets("errors");
    World world(&fixtureTypes());
    applyFixtureProject(world);
    auto lib = fixtureLibrary(assets.root(), world);
    assets.write("scenes/Bad.json", c.scene);
    for (const auto& [path, text] : c.extra) assets.write(path, text);
    const auto problems = checkScene("Bad", *lib, fixtureTypes(), world.layers());
    EXPECT_TRUE(hasLine(problems, c.expected)) << "got:\n" << joinLines(problems);
  }
}

TEST(SceneErrors, AHundredMegabytesOfJunkIsRefusedUnread) {
  TempAssets assets("junk");
  World world(&fixtureTypes());
  auto lib = fixtureLibrary(assets.root(), world);
  // resize_file works on an existing file, so an empty one is written first.
  assets.write("scenes/Junk.json", "");
  // Growing the file fills it with zero bytes without the test holding them in memory; 100 x 1024
  // x 1024 is the 104857600 in the message.
  std::filesystem::resize_file(assets.root() / "scenes/Junk.json", 100u * 1024u * 1024u);
  const auto problems = checkScene("Junk", *lib, fixtureTypes(), world.layers());
  // Zero bytes are not JSON either, so getting the size message and not a parse error shows that
  // the size is looked at first.
  EXPECT_TRUE(hasLine(problems, {"scenes/Junk.json: the file is too large (104857600 bytes"})) << joinLines(problems);
}

// The running scene and the stored preferences survive every refused load.
TEST(SceneErrors, ARefusedSceneLeavesTheRunningSceneAndTheStoreAlone) {
  TempAssets assets("refused");
  World world(&fixtureTypes());
  applyFixtureProject(world);
  auto lib = fixtureLibrary(assets.root(), world);
  // Kept in one copy, so that an index means the same row when the files are written and when they
  // are loaded.
  const auto cases = brokenCases();
  std::vector<std::string> names{"Good"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    names.push_back("Bad" + std::to_string(i));
    assets.write("scenes/Bad" + std::to_string(i) + ".json", cases[i].scene);
    for (const auto& [path, text] : cases[i].extra) assets.write(path, text);
  }
  assets.write("scenes/Good.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]}]})");
  SceneManager scenes(world, *lib, SceneList(names));
  world.addSystem(scenes);
  PreferenceStore store(assets.root() / "prefs.json");
  store.setInt("CompletedLevels", 7);
  store.setFloat("Volume", 0.25f);
  // The saved file is what the end of the test compares against; without it the rest would prove
  // nothing, hence ASSERT.
  ASSERT_TRUE(store.flush());
  const std::string storedText = store.serialize();

  scenes.loadNow("Good");
  Object* keep = world.findPath("Keep");
  // Tells whether this very object is still there; looking up the name again would also be
  // satisfied by a new Keep from a reloaded scene.
  Ref<Object> keepRef(keep);
  LogCapture log(world.log());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    scenes.loadScene("Bad" + std::to_string(i));
    // The frame gives a requested load the chance to happen, and Keep the chance to update, before
    // the checks.
    world.runFrame(0.02);
    EXPECT_EQ(scenes.activeSceneName(), "Good");
    EXPECT_TRUE(keepRef);
    // Good has one object, so a count of 1 also rules out leftovers of a half-built refused scene.
    EXPECT_EQ(world.objectCount(), 1u);
    // The index in the text keeps an earlier row's message, still in the capture, from passing for
    // this one.
    EXPECT_TRUE(log.contains("scene \"Bad" + std::to_string(i) + "\" not loaded: "));
  }
  EXPECT_GT(keep->getComponent<Probe>()->updates, 0);
  EXPECT_EQ(store.getInt("CompletedLevels"), 7);
  // A second store reads the file afresh, while the check above sees only the values held by the
  // first.
  PreferenceStore reopened(assets.root() / "prefs.json");
  EXPECT_EQ(reopened.serialize(), storedText);
  // scenes is declared after world and so destroyed before it; the world must let go of it first.
  world.removeSystem(scenes);
}

}  // namespace
}  // namespace tiptoe::test
