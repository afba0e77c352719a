/*
 * Steers the highlight over a fixed layout of controls with keys, gamepad and pointer, and checks
 * by name where it lands. Input goes to the input service and takes effect when a frame runs, so
 * the helpers pair each press and release with a frame. Pressed buttons report through the
 * fixture's shared target, whose list of calls shows which actions ran. The highlight works only
 * while an active FocusNavigation exists, which each test adds for itself.
 */
#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace tiptoe::test {
namespace {

/// A menu of buttons: a column A, B, C on the left, D right of B, and a slider under C.
class FocusTest : public UiFixture {
 protected:
  FocusTest() {
    for (auto [name, at] : {std::pair{"A", Vec2(100, 100)}, {"B", Vec2(100, 200)}, {"C", Vec2(100, 300)},
                            {"D", Vec2(500, 210)}}) {
      Object& o = widgetAt(name, at, {200, 60});
      auto& b = o.addComponent<Button>();
      // Each action owns a copy of its button's name, so the recorded call tells which button was
      // pressed.
      b.addAction([this, n = std::string(name)] { target->SetName(n); });
      buttons[name] = &b;
    }
    slider = &widgetAt("Volume", {100, 400}, {200, 40}).addComponent<Slider>();
    slider->setValue(0.5f);
  }
  // The key is down for one frame and up for the next, so calling this twice with the same key
  // gives two separate presses.
  void key(const char* name) {
    inputService().keyDown(name);
    frame();
    inputService().keyUp(name);
    frame();
  }
  void pad(const char* name) {
    inputService().gamepadButton(name, true);
    frame();
    inputService().gamepadButton(name, false);
    frame();
  }
  // An empty string stands for no highlight.
  std::string focused() {
    Object* o = uiSystem().focus().focused();
    return o ? o->name() : "";
  }
  // The controls aren't children of this object, yet it navigates them, since ownControlsOnly is
  // left alone. The object is returned so that a test can switch it off.
  Object& navigation() { return world.create("Screen").addComponent<FocusNavigation>().object(); }

  std::map<std::string, Button*> buttons;
  Slider* slider = nullptr;
};

// A window over a screen keeps the highlight among its own controls while it is open.
TEST_F(FocusTest, AWindowThatKeepsToItsOwnControlsLeavesTheScreenBehindItOut) {
  navigation();
  Object& window = world.create("Window");
  window.addComponent<FocusNavigation>().ownControlsOnly = true;
  for (auto [name, at] : {std::pair{"Yes", Vec2(700, 500)}, {"No", Vec2(900, 500)}}) {
    widgetAt(name, at, {150, 60}, &window).addComponent<Button>().addAction([this, n = std::string(name)] { target->SetName(n); });
  }
  // Up stays on Yes although the screen's controls lie above the window, and Tab goes round from
  // No back to Yes: neither leaves the window.
  const std::pair<const char*, const char*> moves[] = {{"Down", "Yes"}, {"Right", "No"}, {"Left", "Yes"},
                                                       {"Up", "Yes"}, {"Tab", "No"}, {"Tab", "Yes"}};
  for (auto [k, expected] : moves) {
    key(k);
    EXPECT_EQ(focused(), expected) << "after " << k;
  }
  // No key or frame follows, so the highlight has to be right as soon as the window closes.
  window.setActive(false);
  EXPECT_EQ(focused(), "A") << "closed, the screen's own navigation takes over";
}

TEST_F(FocusTest, DirectionKeysMoveToTheNearestControlThatWayAndReturnPressesIt) {
  navigation();
  key("Down");
  EXPECT_EQ(focused(), "A") << "the first key only shows the highlight, on the first control";
  // Moves, each with where the highlight ends; a way with nothing in it stays put.
  const std::pair<const char*, const char*> moves[] = {{"Down", "B"}, {"Right", "D"}, {"Right", "D"}, {"Left", "B"},
                                                       {"Down", "C"}, {"Down", "Volume"}, {"Up", "C"}, {"Up", "B"},
                                                       {"Up", "A"}, {"Up", "A"}, {"Tab", "B"}};
  for (auto [k, expected] : moves) {
    key(k);
    EXPECT_EQ(focused(), expected) << "after " << k;
  }
  key("Return");
  EXPECT_EQ(target->calls, (std::vector<std::string>{"SetName B"}));
}

TEST_F(FocusTest, LockedButtonsAreSkippedAndAClosedControlHandsTheHighlightOn) {
  navigation();
  // The first Down shows the highlight on A. The second would reach B, but passes over it to C
  // because B can't be used.
  buttons["B"]->interactable = false;
  key("Down");
  key("Down");
  EXPECT_EQ(focused(), "C");
  world.findObject("C")->setActive(false);
  EXPECT_EQ(focused(), "A") << "its window closed: the first control there is takes it";
}

TEST_F(FocusTest, LeftAndRightMoveAHighlightedSlider) {
  navigation();
  key("Tab");
  // The first Tab only shows the highlight on A. Four more go through the other three buttons to
  // the slider, the last of the five controls.
  for (int i = 0; i < 4; ++i) key("Tab");
  ASSERT_EQ(focused(), "Volume");
  // On a slider, Left and Right change the value by 0.05 instead of moving the highlight: 0.5
  // becomes 0.55, then two steps down give 0.45.
  key("Right");
  EXPECT_FLOAT_EQ(slider->value(), 0.55f);
  key("Left");
  key("Left");
  EXPECT_FLOAT_EQ(slider->value(), 0.45f);
}

TEST_F(FocusTest, ThePadsCrossStickAndAWorkLikeTheKeysAndBIsEscape) {
  navigation();
  Object& back = widgetAt("Back", {900, 600}, {100, 50});
  auto& b = back.addComponent<Button>();
  // The pad's B acts as Escape, so it presses this button through its shortcut while the highlight
  // is on D.
  b.shortcut = "Escape";
  b.addAction([this] { target->Ping(); });
  pad("DPadDown");
  pad("DPadDown");
  EXPECT_EQ(focused(), "B");
  inputService().gamepadAxis("LeftX", 0.9f);  // the stick pushed right, held
  frame();
  inputService().gamepadAxis("LeftX", 0.95f);
  frame();
  // Letting the stick return to the middle ends the push. The two readings before it, 0.9 and
  // 0.95, belong to the same one.
  inputService().gamepadAxis("LeftX", 0.0f);
  frame();
  EXPECT_EQ(focused(), "D") << "one push of the stick is one step";
  pad("A");
  pad("B");
  EXPECT_EQ(target->calls, (std::vector<std::string>{"SetName D", "Ping"}));
}

TEST_F(FocusTest, TheMouseHidesTheHighlightAndScreensWithoutNavigationIgnoreTheKeys) {
  key("Down");
  key("Return");
  EXPECT_EQ(focused(), "");
  EXPECT_TRUE(target->calls.empty()) << "no FocusNavigation: arrow keys and Return are the player's";

  Object& nav = navigation();
  key("Down");
  EXPECT_EQ(focused(), "A");
  // No control reaches down to this height, so it is the use of the pointer that hides the
  // highlight, not a button being pressed.
  inputService().pointerDown(0, {50, 650});
  inputService().pointerUp(0, {50, 650});
  frame();
  EXPECT_EQ(focused(), "") << "hidden while the pointer is used";
  key("Down");
  EXPECT_EQ(focused(), "A") << "the next key shows it again where it was";
  nav.setActive(false);
  EXPECT_EQ(focused(), "");
}

}  // namespace
}  // namespace tiptoe::test
