/*
 * Checks what happens when controller descriptions are loaded, from text and from disk. Faulty
 * input has to throw an error whose message names the file and the exact item, and a good file has
 * to keep its path and parameter defaults. Both tests turn the thrown error into a string with one
 * helper and search that string for the expected words.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/anim/AnimFixture.h"

namespace tiptoe::test {
namespace {

using AnimationControllerTest = AnimFixture;

// Runs the load and returns the message of the error it throws. An exception that is not a
// std::runtime_error passes through and fails the test. A load that succeeds gives a text that
// matches none of the expected messages, so the caller's search fails and prints it.
std::string loadError(const std::function<void()>& load) {
  try {
    load();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST_F(AnimationControllerTest, BadControllersNameTheFileAndTheItem) {
  // The expected text is a part of the message, not all of it. Items are counted from zero: of two
  // keys at 0.5 and 0.2 the second is at fault, so the message says key 1.
  const struct {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Opne", "exitTime": 1}]})",
       "animation controller door.json: transition 0 (Idle -> Opne): no state named \"Opne\""},
      {R"({"states": [{"name": "Idle"}], "start": "Closed"})",
       "animation controller door.json: start: no state named \"Closed\""},
      {R"({"states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "OpenDoor", "is": true}]}]})",
       "animation controller door.json: transition 0 (A -> B) condition 0: no parameter named \"OpenDoor\""},
      {R"({"parameters": [{"name": "WalkSpeed", "type": "float"}], "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "WalkSpeed", "is": true}]}]})",
       "condition 0: \"WalkSpeed\" is not a bool"},
      {R"({"parameters": [{"name": "X", "type": "vector"}], "states": [{"name": "A"}]})",
       "parameter 0 \"X\": unknown type \"vector\""},
      {R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [{"property": "rotation",
           "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 1, 0]}]}]}}]})",
       "state \"A\" clip track 0 key 1: keys must be in increasing time"},
      {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "operation": "NoSuchOperation"}]}}]})",
       "state \"A\" clip event 0: no component type has an operation \"NoSuchOperation\""},
      {R"({"states": [{"name": "A", "clip": {"events": [{"component": "EventTarget", "operation": "Stop"}]}}]})",
       "EventTarget has no operation \"Stop\""},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 1 \"A\": is declared twice"},
      {R"({"states": []})", "states: needs at least one state"},
      {R"({"states": [{"name": "A", "spead": 2}]})", "state \"A\": unknown key \"spead\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "transition 0 (A -> A): needs conditions or an exitTime"},
  };
  for (const auto& c : cases) {
    const std::string e = loadError([&] { controller(c.json, "door.json"); });
    EXPECT_NE(e.find(c.expected), std::string::npos) << e;
    // Checked separately because several of the expected texts leave out the file name.
    EXPECT_NE(e.find("door.json"), std::string::npos) << e;
  }
}

TEST_F(AnimationControllerTest, FilesLoadAndUnreadableFilesAreErrors) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("tiptoe-anim-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of its statement, so the text is on disk before the load
  // below reads it.
  std::ofstream(dir / "door.controller.json") << R"({"parameters": [{"name": "OpenDoor", "type": "bool", "default": true}],
                                                    "states": [{"name": "Idle"}]})";
  std::ofstream(dir / "broken.controller.json") << R"({"states": [)";
  const auto c = loadAnimationController(dir / "door.controller.json", &types());
  ASSERT_EQ(c->parameters.size(), 1u);
  // A bool default is held as a float: true becomes 1.0.
  EXPECT_EQ(c->parameters[0].defaultValue, 1.0f);
  EXPECT_EQ(c->path(), (dir / "door.controller.json").string());
  EXPECT_NE(loadError([&] { loadAnimationController(dir / "broken.controller.json"); }).find("broken.controller.json: not valid JSON"),
            std::string::npos);
  EXPECT_NE(loadError([&] { loadAnimationController(dir / "none.controller.json"); }).find("none.controller.json: cannot be opened"),
            std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tiptoe::test
