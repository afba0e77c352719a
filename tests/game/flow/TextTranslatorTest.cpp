/*
 * Checks a component that, when enabled, puts the text and font of the stored language on its
 * label, either at once or typed unit by unit. The language is read only at that moment, so the
 * tests store it first and then switch the object on. Typing shows the first unit immediately and
 * one more every 0.1 s, without a cursor, driven by the world's sequences.
 */
#include "game/flow/TextTranslator.h"

#include <gtest/gtest.h>

#include "game/flow/PreferenceKeys.h"
#include "tests/game/flow/TextFixture.h"

namespace tiptoe::game::test {
namespace {

struct TranslatorTest : ::testing::Test, TextFixture {
  /// A translator on a switched-off object, each language's text naming its index.
  TextTranslator& translator(bool typed = false) {
    // Switched off before the component is added, so nothing is shown until the fields below are
    // filled and a test enables the object.
    text.setActive(false);
    label->setText("kept");
    label->font = "KeptFont";
    auto& t = text.addComponent<TextTranslator>();
    for (int i = 0; i < 10; ++i) *t.textFor(i) = "text " + std::to_string(i);
    t.languageFont = "LanguageFont";
    t.typeOnEnable = typed;
    return t;
  }
  // The order matters: the language must be in the store before the object is activated, because
  // activation is what reads it.
  void show(int language) {
    prefs->setInt(prefkeys::kLanguage, language);
    text.setActive(true);
  }
};

TEST_F(TranslatorTest, EachLanguageIndexShowsItsOwnFieldAndAnyOtherKeepsTheLabel) {
  TextTranslator& t = translator();
  // Three fields are set by name to tie indices 0, 1 and 2 to them; the others keep the "text N"
  // given through textFor.
  t.defaultText = "Options";
  t.russianText = "Настройки";
  t.spanishText = "Opciones";
  const std::pair<int, std::string> cases[] = {
      {0, "Options"}, {1, "Настройки"}, {2, "Opciones"}, {3, "text 3"}, {4, "text 4"}, {5, "text 5"},
      {6, "text 6"},  {7, "text 7"},    {8, "text 8"},   {9, "text 9"}, {12, "kept"},  {-1, "kept"}};
  for (const auto& [language, expected] : cases) {
    // Each case starts from an inactive object with the kept text and font, or the previous
    // language's result would pass for the one kept at 12 and -1.
    text.setActive(false);
    label->setText("kept");
    label->font = "KeptFont";
    show(language);
    EXPECT_EQ(label->getText(), expected) << "language " << language;
    EXPECT_EQ(label->font, language >= 0 && language <= 9 ? "LanguageFont" : "KeptFont") << "language " << language;
  }
}

TEST_F(TranslatorTest, ALanguageChangeShowsOnlyAtTheNextEnable) {
  translator();
  show(1);
  prefs->setInt(prefkeys::kLanguage, 9);
  run(1.0);
  EXPECT_EQ(label->getText(), "text 1");
  text.setActive(false);
  text.setActive(true);
  EXPECT_EQ(label->getText(), "text 9");
}

TEST_F(TranslatorTest, ATwentyFiveUnitTextShowsItsFirstUnitAtOnceAndIsCompleteAfterTwoPointFourSeconds) {
  TextTranslator& t = translator(true);
  t.defaultText = "Find the key to the study";
  ASSERT_EQ(t.defaultText.size(), 25u);
  // Time spent before the enable must not count towards the typing.
  run(0.5);
  show(0);
  // The first of 25 units costs no time, so the other 24 take 24 x 0.1 = 2.4 s.
  EXPECT_EQ(label->getText(), "F");
  // This field holds the whole text from the start, while the label shows only the part typed so
  // far.
  EXPECT_EQ(t.typedText, "Find the key to the study");
  run(0.1);
  EXPECT_EQ(label->getText(), "Fi");
  run(2.2);
  EXPECT_EQ(label->getText(), "Find the key to the stud") << "2.3 s after enable";
  run(0.1);
  EXPECT_EQ(label->getText(), "Find the key to the study") << "2.4 s after enable";
  run(3.0);
  EXPECT_EQ(label->getText(), "Find the key to the study") << "no cursor, nothing more";
  EXPECT_EQ(world.sequences().activeCount(), 0u);
}

TEST_F(TranslatorTest, AnEmptyTranslationTypesNothingAndEndsAtOnce) {
  TextTranslator& t = translator(true);
  t.russianText.clear();
  show(1);
  // The translation is empty but its language is valid, so it replaces the kept text instead of
  // leaving it.
  EXPECT_EQ(label->getText(), "");
  EXPECT_EQ(world.sequences().activeCount(), 0u);
  run(1.0);
  EXPECT_EQ(label->getText(), "");
}

TEST_F(TranslatorTest, AnOutOfRangeLanguageTypesTheKeptText) {
  translator(true);
  show(12);
  // No language field matches 12, so the label's own text is typed: "k" at once and the other
  // three letters by 0.3 s.
  EXPECT_EQ(label->getText(), "k");
  run(0.3);
  EXPECT_EQ(label->getText(), "kept");
  EXPECT_EQ(label->font, "KeptFont");
}

TEST_F(TranslatorTest, SwitchedOffMidTypingItStopsAndTheNextEnableTypesTheWholeTextAgain) {
  // The component alone or its whole object: either way the typing stops.
  for (bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "object switched off" : "component switched off");
    // A fresh fixture with its own world and store for each pass, so a typing left over from the
    // first can't affect the second.
    TextFixture f;
    f.text.setActive(false);
    auto& t = f.text.addComponent<TextTranslator>();
    t.typeOnEnable = true;
    t.defaultText = "Level complete";
    f.text.setActive(true);
    f.run(0.3);
    // One unit at once and three more in 0.3 s.
    EXPECT_EQ(f.label->getText(), "Leve");
    if (wholeObject) f.text.setActive(false); else t.setEnabled(false);
    f.run(1.0);
    EXPECT_EQ(f.label->getText(), "Leve") << "no typing while off";
    if (wholeObject) f.text.setActive(true); else t.setEnabled(true);
    EXPECT_EQ(f.label->getText(), "L") << "from the start again";
    // The text has 14 units, so a full typing from the start needs 13 x 0.1 = 1.3 s.
    f.run(1.3);
    EXPECT_EQ(f.label->getText(), "Level complete");
    f.run(1.0);
    EXPECT_EQ(f.label->getText(), "Level complete") << "one typing, not two interleaved";
  }
}

TEST_F(TranslatorTest, ACharacterOfTwoUnitsTakesTwoStepsAndNeverShowsHalfOfItself) {
  TextTranslator& t = translator(true);
  // Four units in all: one for each Chinese character and two for the emoji, shown at 0, 0.1, 0.2
  // and 0.3 s.
  t.chineseText = "钥\U0001F511匙";  // the key emoji lies outside the 16-bit range
  show(5);
  EXPECT_EQ(label->getText(), "钥");
  run(0.1);
  EXPECT_EQ(label->getText(), "钥") << "the first half of the emoji shows as nothing";
  run(0.1);
  EXPECT_EQ(label->getText(), "钥\U0001F511");
  run(0.1);
  EXPECT_EQ(label->getText(), "钥\U0001F511匙");
}

}  // namespace
}  // namespace tiptoe::game::test
