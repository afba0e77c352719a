// Outside JSON that the library would take silently: a key given twice, where the last one
// would win, and nesting deep enough to exhaust the stack of whatever walks the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StrictJson.h"

namespace tiptoe::test {
namespace {

std::string deep(int levels, char open, char close) { return std::string(levels, open) + std::string(levels, close); }

std::string objectsDeep(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"a": )";
  return text + "1" + std::string(levels, '}');
}

TEST(StrictJson, RefusesRepeatedKeysAndDeepNestingSayingWhere) {
  struct Case {
    const char* label;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"top-level key twice", R"({"objects": [1], "objects": []})", "the key \"objects\" appears twice in the object at /"},
      {"key twice inside a list", R"({"objects": [{"a": 1}, {"b": 1, "b": 2}]})",
       "the key \"b\" appears twice in the object at /objects/1"},
      {"key twice after nested values", R"({"a": {"x": [1, {"y": 2}]}, "b": [[], {}], "c": {"k": 1, "k": 1}})",
       "the key \"k\" appears twice in the object at /c"},
      {"lists 257 deep", deep(257, '[', ']'), "nesting deeper than 256 levels at /0/0/0"},
      {"objects 100,000 deep", objectsDeep(100000), "nesting deeper than 256 levels"},
      {"a number beyond a double", R"({"intensity": 1e309})", "the number 1e309 is beyond the range of numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      parseStrictJson(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const nlohmann::json::parse_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      if (c.message.find("1e309") != std::string::npos) {
        EXPECT_EQ(e.byte, 15u) << "the place of the number";
      }
    }
  }
}

TEST(StrictJson, TakesWhatIsSound) {
  // The same key in sibling objects is not a repeat, and the deepest allowed tree loads.
  EXPECT_EQ(parseStrictJson(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])")[2]["b"]["a"], 3);
  EXPECT_NO_THROW(parseStrictJson(deep(256, '[', ']')));
  EXPECT_THROW(parseStrictJson("{\"a\": 1 /* why */}"), nlohmann::json::parse_error);
  EXPECT_EQ(parseStrictJson("{\"a\": 1 /* why */}", true)["a"], 1);
}

}  // namespace
}  // namespace tiptoe::test
