/*
 * Checks where widgets are laid out and which of them answers a pointer, a shortcut key, a loss of
 * focus or a scripted event. Each pointer test queues input, runs a frame to have it dispatched,
 * and compares the calls that reached the recorder. The order of those calls matters: a completed
 * press gives down, then up, then the click. Several cases change a widget between down and up,
 * because a press belongs to the widget it began on.
 */
#include <gtest/gtest.h>

#include "engine/core/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace tiptoe::test {
namespace {

using RectLayoutTest = UiFixture;

// The anchors mark a box on the canvas, `size` is added to that box's own size, and the pivot says
// which point of the rect sits at the anchor plus `offset`. For the centred case the anchor point
// is (640, 360) and half of 100x50 is taken off, giving (590, 335). For the stretched case the box
// is the full 1280x720, so a size of (-40, -20) leaves 1240x700, centred with margins of 20 and
// 10.
TEST_F(RectLayoutTest, AnchorsPivotSizeAndOffsetPlaceTheRect) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, size, offset;
    UiRect expected;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {{590, 335}, {690, 385}}},
      {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 80}, {-10, -10}, {{1070, 630}, {1270, 710}}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {{20, 10}, {1260, 710}}},
      {"top bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {0, 5}, {{0, 5}, {1280, 65}}},
  };
  for (const Case& c : cases) {
    auto& r = world.create(c.what).addComponent<RectLayout>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.size = c.size;
    r.offset = c.offset;
    const UiRect got = r.computeRect({1280, 720});
    EXPECT_EQ(got.min, c.expected.min) << c.what;
    EXPECT_EQ(got.max, c.expected.max) << c.what;
  }
}

TEST_F(RectLayoutTest, ChildrenLayOutInsideTheirParentAndFollowTheCanvas) {
  Object& panel = widgetAt("Panel", {100, 100}, {400, 200});
  Object& child = world.create("Close", &panel);
  auto& r = child.addComponent<RectLayout>();
  // Pins the child's top-right corner to the parent's. The panel ends at x = 500, so a child 40
  // wide starts at 460, and its top stays at 100.
  r.anchorMin = r.anchorMax = r.pivot = {1, 0};
  r.size = {40, 40};
  EXPECT_EQ(r.computeRect(uiSystem().screen().size).min, Vec2(460, 100));
  auto& stretch = world.create("Fill").addComponent<RectLayout>();
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 1};
  stretch.size = {0, 0};
  // The rect follows the canvas size passed in, so a stretched layout with no size of its own
  // covers the new canvas with nothing else to update.
  uiSystem().screen().size = {1920, 1080};
  EXPECT_EQ(stretch.computeRect(uiSystem().screen().size).max, Vec2(1920, 1080));
}

using PointerTest = UiFixture;

// Both buttons use the same operation with different numbers, so the recorded list shows which one
// answered. The middle tap must leave no entry at all: the window's image takes it, although that
// image has no action.
TEST_F(PointerTest, AClickGoesToTheTopmostWidgetAndAnOpenWindowCoversButtons) {
  auto& back = widgetAt("Back", {0, 0}, {200, 100}).addComponent<Button>();
  back.onClick.push_back({Ref<Object>(&target->object()), "Recorder", "LoadLevel", 1});
  Object& window = widgetAt("Window", {0, 0}, {1280, 720});
  window.addComponent<Image>();
  auto& front = widgetAt("Front", {50, 50}, {100, 20}, &window).addComponent<Button>();
  front.onClick.push_back({Ref<Object>(&target->object()), "Recorder", "LoadLevel", 2});

  InputService& in = inputService();
  // Down and up arrive before the same frame, and the pair must still count as one full click.
  auto tap = [&](Vec2 p) {
    in.pointerDown(0, p);
    in.pointerUp(0, p);
    frame();
  };
  tap({60, 55});   // on Front
  tap({10, 10});   // on Back, but the window's panel lies over it
  window.setActive(false);
  tap({10, 10});   // now Back is reachable
  EXPECT_EQ(target->calls, (std::vector<std::string>{"LoadLevel 2", "LoadLevel 1"}));
}

// A small window with a backdrop takes the taps that miss it too: the controls around
// it are dimmed behind it and must not answer.
TEST_F(PointerTest, AWindowWithABackdropTakesTapsAnywhereButLetsItsOwnButtonsWork) {
  // Covers (0, 500) to (200, 700), wholly outside the window at (400, 200) to (880, 500), so only
  // the backdrop can keep a tap at (100, 600) from it.
  auto& stick = widgetAt("Stick", {0, 500}, {200, 200}).addComponent<Button>();
  stick.onClick.push_back({Ref<Object>(&target->object()), "Recorder", "LoadLevel", 1});
  Object& window = widgetAt("Window", {400, 200}, {480, 300});
  auto& panel = window.addComponent<Image>();
  // Placed relative to the window, so it covers (500, 400) to (600, 440) on the canvas and
  // contains the tap at (550, 420).
  auto& next = widgetAt("Next", {100, 200}, {100, 40}, &window).addComponent<Button>();
  next.onClick.push_back({Ref<Object>(&target->object()), "Recorder", "LoadLevel", 2});

  InputService& in = inputService();
  auto tap = [&](Vec2 p) {
    in.pointerDown(0, p);
    in.pointerUp(0, p);
    frame();
  };
  tap({100, 600});  // no backdrop: the stick beside the window answers
  panel.backdrop = {0.0f, 0.0f, 0.0f, 0.7f};
  EXPECT_EQ(uiSystem().hitTest({100, 600}), &window);
  tap({100, 600});  // now the backdrop lies over it
  tap({550, 420});  // the window's own button
  // The backdrop takes pointers only while its image is a raycast target; with that off, the hit
  // test falls through to the stick again.
  panel.raycastTarget = false;
  EXPECT_EQ(uiSystem().hitTest({100, 600}), &stick.object()) << "a backdrop that lets pointers through";
  EXPECT_EQ(target->calls, (std::vector<std::string>{"LoadLevel 1", "LoadLevel 2"}));
}

// The up goes to the widget that took the down, wherever the pointer is by then, while the click
// also needs the release to land on the button. A Ping in the final list would mean the release at
// (400, 400) had counted as a click.
TEST_F(PointerTest, ReleasingOutsideTheButtonIsNoClickButPointerUpStillFires) {
  Object& run = widgetAt("RunButton", {0, 0}, {100, 100});
  run.addComponent<Button>().addAction([&] { target->Ping(); });
  auto& events = run.addComponent<PointerEvents>();
  events.onPointerDown.push_back({Ref<Object>(&target->object()), "Recorder", "SetName", std::string("down")});
  events.onPointerUp.push_back({Ref<Object>(&target->object()), "Recorder", "SetName", std::string("up")});
  InputService& in = inputService();
  in.pointerDown(3, {50, 50});
  frame();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"SetName down"}));
  in.pointerMove(3, {400, 400});
  in.pointerUp(3, {400, 400});
  frame();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"SetName down", "SetName up"}));
}

// The slider spans x = 100 to 300. A press at 150 is a quarter of the way along, and a quarter of
// the maximum 2 is 0.5. The move to 900 lies far outside the rect, but the drag still belongs to
// the slider and the value stops at the maximum.
TEST_F(PointerTest, DraggingASliderSetsItsValueAcrossItsRect) {
  Object& o = widgetAt("Music", {100, 0}, {200, 20});
  auto& slider = o.addComponent<Slider>();
  slider.setMaxValue(2.0f);
  inputService().pointerDown(0, {150, 10});
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  inputService().pointerMove(0, {900, 10});
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);
}

// The key is sent as "escape" while the shortcut is "Escape", so matching must ignore case. Of the
// three presses only the first counts: the second finds the object inactive, the third finds it
// active but not interactable.
TEST_F(PointerTest, ShortcutsPressOnlyVisibleInteractableButtons) {
  Object& o = widgetAt("Pause", {0, 0}, {10, 10});
  auto& button = o.addComponent<Button>();
  button.shortcut = "Escape";
  button.addAction([&] { target->Ping(); });
  InputService& in = inputService();
  auto press = [&] {
    in.keyDown("escape");
    in.keyUp("escape");
    frame();
  };
  press();
  o.setActive(false);
  press();
  o.setActive(true);
  button.interactable = false;
  press();
  EXPECT_EQ(target->calls.size(), 1u);
}

// The second button has no mark and must stay silent both times, or "other" would show up in the
// list. The second loss of focus finds the marked button hidden, so a single Ping remains.
TEST_F(PointerTest, LosingFocusPressesOnlyVisibleButtonsMarkedForIt) {
  Object& pause = widgetAt("Pause", {0, 0}, {10, 10});
  auto& button = pause.addComponent<Button>();
  button.pressOnFocusLoss = true;
  button.addAction([&] { target->Ping(); });
  widgetAt("Other", {20, 0}, {10, 10}).addComponent<Button>().addAction([&] { target->SetName("other"); });
  InputService& in = inputService();
  in.focusLost();
  frame();
  pause.setActive(false);
  in.focusLost();
  frame();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Ping"}));
}

// A shortcut acts like a finger on the button: key down fires the down action, and key up fires
// the up action and then the click. The first hold and release gives three calls, and the second,
// ended by `releaseAll`, three more, which makes the six checked at the end.
TEST_F(PointerTest, AShortcutKeyHoldsItsButtonDownUntilTheKeyComesUp) {
  Object& o = widgetAt("ThrowButton", {0, 0}, {10, 10});
  auto& events = o.addComponent<PointerEvents>();
  events.addDownAction([&] { target->SetName("down"); });
  events.addUpAction([&] { target->SetName("up"); });
  auto& button = o.addComponent<Button>();
  button.shortcut = "Q";
  button.addAction([&] { target->Ping(); });
  InputService& in = inputService();
  in.keyDown("q");
  frame();
  in.keyDown("Q");  // key repeat while held: nothing new
  frame();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"SetName down"}));
  in.keyUp("Q");
  frame();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"SetName down", "SetName up", "Ping"}));
  // Losing focus with the key held lets the button go, as a key release would.
  in.keyDown("Q");
  frame();
  in.releaseAll();
  frame();
  EXPECT_EQ(target->calls.back(), "Ping");
  EXPECT_EQ(target->calls.size(), 6u);
  in.keyUp("Q");  // the real release arrives later and finds nothing held
  frame();
  EXPECT_EQ(target->calls.size(), 6u);
}

// `apply` only queues the event and reports whether the name leads to a widget; the press itself
// happens in the next frame. A widget can be named by its bare name or by its path. A hidden
// widget is still found, so `apply` succeeds and the refusal shows up in the log instead.
TEST_F(PointerTest, ScriptedClicksGoThroughTheSameDispatchAtTheNextFrame) {
  Object& menu = world.create("Menu");
  auto& button = widgetAt("StartButton", {0, 0}, {10, 10}, &menu).addComponent<Button>();
  button.onClick.push_back({Ref<Object>(&target->object()), "Recorder", "LoadLevel", 1});
  ScriptedInputSink& sink = world.services().get<ScriptedInputSink>();
  std::string error;
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::Click, "StartButton"}, error)) << error;
  EXPECT_TRUE(target->calls.empty());  // not outside a frame
  frame();
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::Click, "Menu/StartButton"}, error)) << error;
  frame();
  EXPECT_EQ(target->calls.size(), 2u);

  // A hidden button exists but ignores the press, like under a finger.
  menu.setActive(false);
  LogCapture log(world.log());
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::Click, "StartButton"}, error)) << error;
  frame();
  EXPECT_EQ(target->calls.size(), 2u);
  EXPECT_TRUE(log.contains("\"Menu/StartButton\" is not visible; press ignored"));

  // This object exists but carries no widget, so it is refused at once, just like a name that
  // matches nothing.
  EXPECT_FALSE(sink.apply({0.0, ScriptedInputEvent::Kind::Click, "Target"}, error));
  EXPECT_EQ(error, "no widget object named \"Target\"");
  EXPECT_FALSE(sink.apply({0.0, ScriptedInputEvent::Kind::Click, "Nobody"}, error));
}

// Two frames pass between down and up, and the down action must still have run only once: a held
// press does not repeat.
TEST_F(PointerTest, ScriptedDownAndUpRunPointerBindingsAndClick) {
  Object& o = widgetAt("ThrowButton", {0, 0}, {10, 10});
  auto& events = o.addComponent<PointerEvents>();
  events.addDownAction([&] { target->SetName("down"); });
  events.addUpAction([&] { target->SetName("up"); });
  o.addComponent<Button>().addAction([&] { target->Ping(); });
  ScriptedInputSink& sink = world.services().get<ScriptedInputSink>();
  std::string error;
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::PointerDown, "ThrowButton"}, error));
  frame();
  frame();
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::PointerUp, "ThrowButton"}, error));
  frame();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"SetName down", "SetName up", "Ping"}));
}

TEST_F(PointerTest, APressOutlivingItsWidgetStillGetsItsReleaseButNoClick) {
  // However the press came (finger, shortcut key, input script), hiding or disabling
  // the widget before the release must not swallow the up: a held run button would
  // stay held for good.
  enum class Way { Finger, Key, Script };
  enum class Gone { Hidden, Disabled };
  // Runs all six pairings of how the press came and how the widget went. Each round builds a fresh
  // widget under the same name and with the same shortcut.
  for (const Way way : {Way::Finger, Way::Key, Way::Script}) {
    for (const Gone gone : {Gone::Hidden, Gone::Disabled}) {
      target->calls.clear();
      Object& o = widgetAt("RunButton", {0, 0}, {10, 10});
      auto& events = o.addComponent<PointerEvents>();
      events.addDownAction([&] { target->SetName("down"); });
      events.addUpAction([&] { target->SetName("up"); });
      auto& button = o.addComponent<Button>();
      button.shortcut = "Shift";
      button.addAction([&] { target->Ping(); });
      InputService& in = inputService();
      ScriptedInputSink& sink = world.services().get<ScriptedInputSink>();
      std::string error;
      if (way == Way::Finger) in.pointerDown(1, {5, 5});
      if (way == Way::Key) in.keyDown("Shift");
      if (way == Way::Script) {
        ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::PointerDown, "RunButton"}, error));
      }
      frame();
      ASSERT_EQ(target->calls, (std::vector<std::string>{"SetName down"}));
      if (gone == Gone::Hidden) o.setActive(false);
      // Disables only the component that holds the up action. That action must still run, and the
      // button beside it can still be clicked.
      if (gone == Gone::Disabled) events.setEnabled(false);
      // Runs a frame with the widget already gone and the press still held, so the release comes
      // strictly after the change.
      frame();
      if (way == Way::Finger) in.pointerUp(1, {5, 5});
      if (way == Way::Key) in.keyUp("Shift");
      if (way == Way::Script) {
        ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::PointerUp, "RunButton"}, error));
      }
      frame();
      const bool clickable = gone == Gone::Disabled;  // the Button itself stayed live
      std::vector<std::string> expected{"SetName down", "SetName up"};
      if (clickable) expected.push_back("Ping");
      EXPECT_EQ(target->calls, expected) << static_cast<int>(way) << "/" << static_cast<int>(gone);
      // Removed before the next round creates another "RunButton", so that the name and the
      // shortcut lead to one widget only.
      world.destroy(o);
      frame();
    }
  }
}

}  // namespace
}  // namespace tiptoe::test
