/*
 * Checks how fitText picks a text size and line breaks for a box, using a made-up font whose
 * widths can be worked out by hand. Each test passes the measure function along with the largest
 * and smallest size allowed, then compares the chosen size, the lines and whether the result fits.
 * Sizes are whole pixels, and the larger one is preferred as long as the text fits.
 */
#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include "engine/ui/TextUnits.h"

namespace tiptoe {
namespace {

// A font of fixed advances: Latin half the size wide, Chinese and Japanese the full size.
Vec2 measure(std::string_view line, int px) {
  float width = 0.0f;
  // The loop has no step of its own, because next moves i past one whole character, however many
  // bytes it takes. At size 20, "Run" is 3 x 10 = 30 wide and a Chinese character 20.
  for (std::size_t i = 0; i < line.size();) width += text_units::next(line, i) >= 0x3000 ? px : px * 0.5f;
  return {width, px * 1.2f};
}

TEST(TextFit, ATextThatFitsKeepsItsSizeAndLines) {
  const TextFit fit = fitText("Run\nnow", {100.0f, 80.0f}, 24, 10, false, measure);
  EXPECT_TRUE(fit.fits);
  EXPECT_EQ(fit.px, 24);
  EXPECT_EQ(fit.lines, (std::vector<std::string>{"Run", "now"}));
  EXPECT_FLOAT_EQ(fit.extent.y, 30.0f + 29.0f) << "a line spacing, then one line's height";
}

TEST(TextFit, ALineTooWideShrinksToTheLargestSizeThatFits) {
  // Widths decide the first two: 10 x 6 = 60 fits at size 12, but 13 gives 65; twelve letters give
  // 60 at size 10 and 66 at 11. Heights count as whole pixels, so 19.2 passes as 19 at size 16,
  // while 17 gives 20.4.
  struct Case {
    const char* text;
    Vec2 box;
    int expected;
  } cases[] = {
      {"Switch off", {60.0f, 40.0f}, 12},   // 10 characters of half a size each
      {"Aufschließen", {60.0f, 40.0f}, 10},
      {"Run", {100.0f, 19.0f}, 16},         // too tall: 1.2 x 16 is the last height within 19
  };
  for (const Case& c : cases) {
    const TextFit fit = fitText(c.text, c.box, 24, 6, false, measure);
    EXPECT_TRUE(fit.fits) << c.text;
    EXPECT_EQ(fit.px, c.expected) << c.text;
    EXPECT_LE(fit.extent.x, c.box.x) << c.text;
    // With both limits one above the expected size there is a single size to try, and its failure
    // proves that the expected one is the largest.
    EXPECT_FALSE(fitText(c.text, c.box, c.expected + 1, c.expected + 1, false, measure).fits) << c.text;
  }
}

TEST(TextFit, WrappingBreaksAtSpacesOrBetweenChineseCharactersButNotBeforeClosingMarks) {
  // "Nobody saw" is 10 characters of 10, exactly the width of 100, so a line that just fills the
  // box is kept.
  const TextFit latin = fitText("Nobody saw you.", {100.0f, 100.0f}, 20, 10, true, measure);
  EXPECT_EQ(latin.px, 20);
  EXPECT_EQ(latin.lines, (std::vector<std::string>{"Nobody saw", "you."}));
  // Equal limits fix the size at 10, 5 per character. The first line takes 20 characters, 100 of
  // the 110, and "behind" would bring it to 135.
  const TextFit three = fitText("one in the storeroom behind the red door", {110.0f, 100.0f}, 10, 10, true, measure);
  EXPECT_EQ(three.lines, (std::vector<std::string>{"one in the storeroom", "behind the red door"}))
      << "a word that starts a line keeps its space to the next";

  // Three characters of 20 fit in 70. Filling the second line would leave the full stop alone at
  // the start of the third, so the character before it moves down too.
  const TextFit chinese = fitText("你被守卫抓住。", {70.0f, 100.0f}, 20, 10, true, measure);
  EXPECT_EQ(chinese.px, 20);
  EXPECT_EQ(chinese.lines, (std::vector<std::string>{"你被守", "卫抓", "住。"}));
  EXPECT_TRUE(chinese.fits) << "the full stop goes down with the character before it";

  // The katakana word needs 4 x 20 = 80 at full size, more than 70, so the text shrinks instead of
  // splitting it. At 17 the word takes 68.
  const TextFit japanese = fitText("食べ物アイテム", {70.0f, 100.0f}, 20, 5, true, measure);
  EXPECT_EQ(japanese.lines, (std::vector<std::string>{"食べ物", "アイテム"})) << "a katakana word stays whole";
  EXPECT_LT(japanese.px, 20);
}

TEST(TextFit, AWrappedTextTooTallShrinksAndAWordTooLongStopsAtTheSmallestSize) {
  // At size 20 a line holds six characters, so each word gets its own line, and four lines of 24
  // are far above 40.
  const TextFit tall = fitText("one two three four", {60.0f, 40.0f}, 20, 8, true, measure);
  EXPECT_TRUE(tall.fits);
  EXPECT_LT(tall.px, 20);
  EXPECT_LE(tall.extent.y, 40.0f);

  // Twenty letters at the smallest size still take 20 x 4 = 80, twice the box. The word is
  // returned whole on one line, with fits false to tell the caller.
  const TextFit word = fitText("Blickempfindlichkeit", {40.0f, 40.0f}, 20, 8, true, measure);
  EXPECT_FALSE(word.fits);
  EXPECT_EQ(word.px, 8);
  EXPECT_EQ(word.lines.size(), 1u);
}

}  // namespace
}  // namespace tiptoe
