#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextScript.h"
#include "engine/ui/Label.h"

namespace tiptoe {
namespace {

TEST(TextScript, RunsSplitByScriptAndArabicParagraphsReadRightToLeft) {
  const struct {
    const char* text;
    std::vector<std::pair<TextScript, std::string>> runs;  // left to right as drawn
  } cases[] = {
      {"Play", {{TextScript::Latin, "Play"}}},
      {"Level 3: Дом", {{TextScript::Latin, "Level 3: "}, {TextScript::Cyrillic, "Дом"}}},
      {"开始 Start", {{TextScript::Cjk, "开始 "}, {TextScript::Latin, "Start"}}},
      {"  ابدأ", {{TextScript::Arabic, "  ابدأ"}}},
      // Right to left: the first word read is the rightmost run; digits keep their order.
      {"المستوى 12", {{TextScript::Latin, "12"}, {TextScript::Arabic, "المستوى "}}},
      // Marks after a number or a Latin word in Arabic read right to left with the Arabic.
      {"المستوى 2: منزل", {{TextScript::Arabic, ": منزل"}, {TextScript::Latin, "2"}, {TextScript::Arabic, "المستوى "}}},
      {"اضغط Escape.", {{TextScript::Arabic, "."}, {TextScript::Latin, "Escape"}, {TextScript::Arabic, "اضغط "}}},
      {"...", {{TextScript::Latin, "..."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<ScriptRun> runs = splitScriptRuns(c.text);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].script, c.runs[i].first);
      EXPECT_EQ(runs[i].text, c.runs[i].second);
      EXPECT_EQ(runs[i].rightToLeft, c.runs[i].first == TextScript::Arabic);
    }
  }
}

TEST(TextScript, ALabelThatReadsRightToLeftIsDrawnWithItsSidesSwapped) {
  const struct {
    const char* text;
    const char* designed;
    const char* drawn;
  } cases[] = {
      {"Play", "TopLeft", "TopLeft"},
      {"ابدأ اللعبة", "TopLeft", "TopRight"},
      {"ابدأ اللعبة", "Left", "Right"},
      {"ابدأ اللعبة", "BottomRight", "BottomLeft"},
      {"ابدأ اللعبة", "Center", "Center"},
      {"ابدأ اللعبة", "Top", "Top"},
      {"2: منزل", "Left", "Right"},       // a number first: the first letter decides
      {"Escape: اضغط", "Left", "Left"},  // a Latin word first reads left to right
      {"12 ...", "Left", "Left"},         // no letter at all
      {"", "Right", "Right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.designed);
    EXPECT_EQ(drawnAlignment(c.designed, readsRightToLeft(c.text)), c.drawn);
  }
}

TEST(TextScript, BrokenUtf8DecodesToReplacementCharacters) {
  EXPECT_EQ(decodeUtf8("a\xC3"), (std::vector<char32_t>{'a', 0xFFFD}));
  EXPECT_EQ(decodeUtf8("\xE4\xBD\xA0\xFF!"), (std::vector<char32_t>{0x4F60, 0xFFFD, '!'}));
  EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), (std::vector<char32_t>{0x1F600}));
}

// SDL2_ttf needs no display; these run wherever the font packages are installed.
struct TextFixture : ::testing::Test {
  Log log;
  LogCapture lines{log};
  TextRenderer text{log};
};

TEST_F(TextFixture, EveryInterfaceScriptHasItsGlyphs) {
  const char* labels[] = {"Tiptoe: Spiel starten, Niveau 3", "Начать игру", "开始游戏",
                          "ゲームを始める", "게임 시작", "ابدأ اللعبة", "Ξεκίνα"};
  for (const char* label : labels) {
    const TextLine line = text.layout(label, 24);
    EXPECT_TRUE(line.missing().empty()) << label;
    EXPECT_GT(line.width, 0) << label;
  }
  EXPECT_TRUE(text.problems().empty()) << text.problems().front();
}

TEST_F(TextFixture, AMissingGlyphIsReportedOnceWithItsCodePoint) {
  // U+0E01 is Thai: none of our fonts draws it.
  const std::string thai = "ok \xE0\xB8\x81";
  EXPECT_EQ(text.layout(thai, 20).missing(), (std::vector<char32_t>{0x0E01}));
  text.layout(thai, 28);
  EXPECT_EQ(text.missingGlyphReports(), 1);
  EXPECT_TRUE(lines.contains("no glyph for U+0E01")) << (lines.lines().empty() ? "" : lines.lines().back());
}

TEST_F(TextFixture, ArabicIsJoinedAndRightToLeft) {
  const std::string word = "السلام";  // six letters including a lam-alef pair
  const TextLine shaped = text.layout(word, 32);
  const TextLine plain = text.layout(word, 32, false);
  ASSERT_EQ(shaped.runs.size(), 1u);
  EXPECT_TRUE(shaped.runs[0].rightToLeft);
  // Joining picks connected forms (narrower) and the lam-alef ligature (one glyph less).
  EXPECT_NE(shaped.width, plain.width);
  EXPECT_LT(shaped.glyphCount(), plain.glyphCount());

  // Right to left on the page: in "A B" the first word A lies at the right. Find
  // where A's own picture fits best inside the picture of the pair.
  const std::string first = "مرحبا";
  const std::string second = "بالعالم";
  const TextBitmap a = text.render(first, 32);
  const TextBitmap pair = text.render(first + " " + second, 32);
  ASSERT_GT(pair.width, a.width);
  ASSERT_EQ(pair.height, a.height);
  int bestX = -1;
  long bestError = -1;
  for (int x = 0; x + a.width <= pair.width; ++x) {
    long error = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int i = 0; i < a.width; ++i) error += std::abs(int(pair.at(x + i, y)) - int(a.at(i, y)));
    }
    if (bestError < 0 || error < bestError) {
      bestError = error;
      bestX = x;
    }
  }
  EXPECT_EQ(bestX + a.width, pair.width) << "the first word is not at the right end";
  long ink = 0;
  for (std::uint8_t v : a.coverage) ink += v;
  EXPECT_LT(bestError, ink / 20) << "the first word's picture is not in the pair";
}

TEST_F(TextFixture, AMarkTheArabicFontLacksIsDrawnByTheLatinFontAtTheLineEnd) {
  // The typing cursor behind an Arabic text: last in reading order, so leftmost.
  const TextLine line = text.layout("لم يرك أحد.|", 24);
  EXPECT_TRUE(line.missing().empty());
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_EQ(line.runs[0].script, TextScript::Latin);
  EXPECT_EQ(line.runs[0].text, "|");
  EXPECT_EQ(line.runs[1].script, TextScript::Arabic);
  EXPECT_TRUE(line.runs[1].rightToLeft);
  EXPECT_EQ(line.runs[1].x, line.runs[0].width);
}

// A label's font draws the scripts it is made for; every other run keeps its own.
TEST_F(TextFixture, ANamedFontDrawsTheScriptsItIsMadeForAndLeavesTheRest) {
  const struct {
    const char* font;
    const char* text;
    std::vector<const char*> files;  // per run, left to right
  } cases[] = {
      {"", "Play 开始", {"DejaVuSans.ttf", "wqy-microhei.ttc"}},
      {"DejaVuSerif", "Play 开始", {"DejaVuSerif.ttf", "wqy-microhei.ttc"}},
      {"DejaVuSans-Bold", "Играть", {"DejaVuSans-Bold.ttf"}},
      {"NotoNaskhArabic", "العب Escape", {"DejaVuSans.ttf", "NotoNaskhArabic-Regular.ttf"}},
      // DejaVu Sans has Arabic letters, but is not the font an Arabic text is drawn with.
      {"DejaVuSans", "العب", {"NotoSansArabic-Regular.ttf"}},
      {"WenQuanYiMicroHei", "开始 Play", {"wqy-microhei.ttc", "wqy-microhei.ttc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + ": " + c.text);
    const TextLine line = text.layout(c.text, 24, true, c.font);
    ASSERT_EQ(line.runs.size(), c.files.size());
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
      EXPECT_TRUE(line.runs[i].fontFile.ends_with(c.files[i])) << line.runs[i].fontFile;
    }
    EXPECT_TRUE(line.missing().empty());
  }
  // The picture changes with the font, not only the layout's record of it.
  EXPECT_NE(text.render("Play", 32, true, "DejaVuSerif").coverage, text.render("Play", 32).coverage);
  EXPECT_TRUE(text.problems().empty()) << text.problems().front();
}

TEST_F(TextFixture, AnUnknownFontIsNamedOnceAndTheTextStillDraws) {
  const TextLine asked = text.layout("Play", 24, true, "Comic Sans");
  text.layout("Again", 24, true, "Comic Sans");
  EXPECT_EQ(asked.width, text.layout("Play", 24).width);
  ASSERT_EQ(text.problems().size(), 1u);
  EXPECT_NE(text.problems().front().find("\"Comic Sans\""), std::string::npos) << text.problems().front();
  EXPECT_NE(text.problems().front().find("DejaVuSerif"), std::string::npos) << "the known names are listed";
  EXPECT_FALSE(TextRenderer::knowsFont("Comic Sans"));
  EXPECT_TRUE(TextRenderer::knowsFont("NotoNaskhArabic"));
}

TEST(TextFonts, AMissingFontDirectoryIsNamedWithThePackages) {
  Log log;
  LogCapture lines(log);
  TextRenderer text(log, "/nonexistent/fonts");
  EXPECT_TRUE(lines.contains("fonts-wqy-microhei"));
  EXPECT_TRUE(lines.contains("/nonexistent/fonts"));
  const TextLine line = text.layout("Play", 20);
  EXPECT_EQ(line.missing().size(), 4u);
}

}  // namespace
}  // namespace tiptoe
