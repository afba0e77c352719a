/*
 * Checks an effect that retypes a label's own text behind a "|" cursor. Enabling the component on
 * an active object takes the label's text as the full text and shows the first unit at once; a
 * sequence in the world adds the rest as frames run.
 */
#include "game/flow/TextAnimsControl.h"

#include <gtest/gtest.h>

#include "tests/game/flow/TextFixture.h"

namespace tiptoe::game::test {
namespace {

struct TextAnimsTest : ::testing::Test, TextFixture {
  // The label is filled first because adding the component to an active object starts the typing
  // from whatever the label shows.
  TextAnimsControl& effect(const std::string& shown) {
    label->setText(shown);
    return text.addComponent<TextAnimsControl>();
  }
};

TEST_F(TextAnimsTest, TwoCharactersTypeBehindACursorThatStays) {
  TextAnimsControl& a = effect("AB");
  EXPECT_EQ(a.fullText, "AB");
  EXPECT_EQ(label->getText(), "A|");
  // At 60 frames a second 0.4 s is 24 frames: after 23 the second character is still missing, and
  // the next frame brings it.
  run(0.4 - kFrame);
  EXPECT_EQ(label->getText(), "A|");
  run(kFrame);
  EXPECT_EQ(label->getText(), "AB|");
  run(9.6);
  EXPECT_EQ(label->getText(), "AB|");
  EXPECT_EQ(a.typedText, "AB");
  EXPECT_EQ(world.sequences().activeCount(), 0u);
}

TEST_F(TextAnimsTest, AnEmptyLabelStaysEmpty) {
  effect("");
  EXPECT_EQ(label->getText(), "");
  EXPECT_EQ(world.sequences().activeCount(), 0u);
}

TEST_F(TextAnimsTest, ItTypesOnlyOnceItsOwnObjectIsActive) {
  text.setActive(false);
  TextAnimsControl& a = effect("Tasks");
  a.setEnabled(false);
  a.setEnabled(true);
  run(1.0);
  EXPECT_EQ(label->getText(), "Tasks") << "an inactive object's label is left alone";
  text.setActive(true);
  EXPECT_EQ(label->getText(), "T|");
}

TEST_F(TextAnimsTest, ReEnabledMidTypingItTypesWhatTheLabelShowedThen) {
  TextAnimsControl& a = effect("ABC");
  a.charDelay = 0.5f;
  run(0.5);
  EXPECT_EQ(label->getText(), "AB|");
  text.setActive(false);
  run(2.0);
  EXPECT_EQ(label->getText(), "AB|") << "stopped while off";
  text.setActive(true);
  // The old cursor is now part of the text, so three characters are typed and the new cursor
  // follows them, giving two bars at the end.
  EXPECT_EQ(a.fullText, "AB|");
  EXPECT_EQ(label->getText(), "A|");
  run(1.5);
  EXPECT_EQ(label->getText(), "AB||");
}

TEST_F(TextAnimsTest, ATwoUnitCharacterAppearsWholeAfterBothItsUnits) {
  // The key emoji takes two 16-bit units and "!" one, so the three steps fall at 0, 0.5 and 1.0 s.
  TextAnimsControl& a = effect("\U0001F511!");
  a.charDelay = 0.5f;
  EXPECT_EQ(label->getText(), "|") << "half a character shows as nothing";
  run(0.5);
  EXPECT_EQ(label->getText(), "\U0001F511|");
  run(0.5);
  EXPECT_EQ(label->getText(), "\U0001F511!|");
}

}  // namespace
}  // namespace tiptoe::game::test
