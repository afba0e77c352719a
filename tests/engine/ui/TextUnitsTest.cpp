#include <gtest/gtest.h>

#include "engine/ui/TextUnits.h"

namespace tiptoe::test {
namespace {

namespace tu = text_units;

TEST(TextUnitsTest, CountsSixteenBitUnits) {
  const struct {
    const char* text;
    std::size_t units;
  } cases[] = {
      {"", 0},
      {"Level 12", 8},
      {"Открой дверь ключом сейча", 25},        // 25 Cyrillic letters and spaces
      {"找到钥匙打开门然后离开这座房子不要被看守发现快走吧", 25},  // 25 Han characters
      {"é", 1},
      {"\xF0\x9F\x94\x91", 2},                   // U+1F511 needs two units
      {"\xFF\xFE" "a", 3},                       // stray bytes count one each
  };
  for (const auto& c : cases) EXPECT_EQ(tu::length(c.text), c.units) << c.text;
}

TEST(TextUnitsTest, CutsNeverSplitACharacterOfTwoUnits) {
  const std::string key = "\xF0\x9F\x94\x91";  // two units
  const std::string text = "a" + key + "b";     // units: a=0, key=1..2, b=3
  EXPECT_EQ(tu::prefix(text, 1), "a");
  EXPECT_EQ(tu::prefix(text, 2), "a");  // would split the key
  EXPECT_EQ(tu::prefix(text, 3), "a" + key);
  EXPECT_EQ(tu::substring(text, 2, 2), "b");  // starts inside the key
  EXPECT_EQ(tu::substring(text, 1, 10), key + "b");
  EXPECT_EQ(tu::prefix("Дверь", 3), "Две");

  // Typing a text unit by unit ends with the whole text and never shows half a key.
  std::string typed;
  for (std::size_t i = 0; i < tu::length(text); ++i) {
    tu::appendUnits(typed, text, i, 1);
    EXPECT_EQ(tu::length(typed) <= i + 1, true);
  }
  EXPECT_EQ(typed, "ab");  // one unit at a time cannot carry a two-unit character
  std::string whole;
  tu::appendUnits(whole, text, 0, tu::length(text));
  EXPECT_EQ(whole, text);
}

TEST(TextUnitsTest, InvalidBytesComeBackAsReplacementCharacters) {
  EXPECT_EQ(tu::substring("a\xC3", 0, 5), "a\xEF\xBF\xBD");
  EXPECT_EQ(tu::length("\xE0\x80\x80"), 3u);  // overlong encoding: three stray bytes
}

}  // namespace
}  // namespace tiptoe::test
