// The gameplay screen's layout on the window shapes the game meets: every widget
// placed, on the canvas, reachable where a thumb or the mouse looks for it, and not
// hidden under another control.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

// The canvas is the 1280x720 design scaled to fit the window by the smaller ratio and
// grown along the other side.
struct Shape {
  const char* name;
  Vec2 canvas;
};
const Shape kShapes[] = {
    {"desktop 1280x720", {1280.0f, 720.0f}},
    {"phone 2340x1080", {1560.0f, 720.0f}},
    {"tablet 1024x768", {1280.0f, 960.0f}},
};

// The leave-bed button stands beside the action buttons, not in them: hiding switches the
// action buttons' group off and must leave this one usable.
std::string actionButtonPath(const std::string& name) {
  return name == "LeaveBedButton" ? "Canvas/Controls/LeaveBedButton" : "Canvas/Controls/ActionButtons/" + name;
}

const char* const kActionButtons[] = {"PickButton",     "ThrowButton",     "DoorButton",      "LockButton",
                                      "HideButton",     "LeaveBedButton",  "ActivateButton",  "DeactivateButton"};
// Eat and trap sit under their icons at the top left, shown with them while food or
// traps are carried.
const char* const kIconButtons[] = {"Canvas/Inventory/FoodIcon/EatButton", "Canvas/Inventory/TrapIcon/TrapButton"};
const char* const kWindows[] = {"OptionsWindow", "TasksWindow", "WinWindow", "GameOverWindow", "RewardedWindow"};

bool hasWidget(const Object& o) {
  for (const auto& c : o.components()) {
    if (dynamic_cast<const Widget*>(c.get())) return true;
  }
  return false;
}

bool blocks(const Object& o) {
  for (const auto& c : o.components()) {
    if (const auto* w = dynamic_cast<const Widget*>(c.get()); w && w->blocksPointer()) return true;
  }
  return false;
}

bool under(const Object& o, const std::string& path) { return o.path().rfind(path, 0) == 0; }

bool overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const UiRect& r) {
  // Formatted in one go: chained string additions trip a false -Wrestrict in GCC 12 at -O3.
  char text[96];
  std::snprintf(text, sizeof text, "(%g, %g)-(%g, %g)", r.min.x, r.min.y, r.max.x, r.max.y);
  return text;
}

class GameplayScreenLayout : public ::testing::Test {
 protected:
  Level level;

  std::vector<Object*> screenObjects() {
    std::vector<Object*> out;
    for (Object* o : level.world().allObjects()) {
      if (under(*o, "Canvas/")) out.push_back(o);
    }
    return out;
  }
  UiRect rectOf(const std::string& path, Vec2 canvas) {
    const auto* layout = level.object(path).getComponent<RectLayout>();
    if (!layout) throw std::runtime_error(path + " has no RectLayout");
    return layout->computeRect(canvas);
  }
  UiSystem& ui() { return level.world().services().get<UiSystem>(); }
};

TEST_F(GameplayScreenLayout, EveryWidgetIsPlacedInsideTheCanvasAtEveryWindowShape) {
  int widgets = 0;
  for (Object* o : screenObjects()) {
    if (!hasWidget(*o)) continue;
    ++widgets;
    const auto* layout = o->getComponent<RectLayout>();
    ASSERT_NE(layout, nullptr) << o->path() << " is a widget without a RectLayout: it is never drawn";
    for (const Shape& s : kShapes) {
      const UiRect r = layout->computeRect(s.canvas);
      EXPECT_GT(r.size().x, 0.0f) << o->path() << " at " << s.name;
      EXPECT_GT(r.size().y, 0.0f) << o->path() << " at " << s.name;
      EXPECT_TRUE(r.min.x >= -0.01f && r.min.y >= -0.01f && r.max.x <= s.canvas.x + 0.01f &&
                  r.max.y <= s.canvas.y + 0.01f)
          << o->path() << " at " << s.name << " lies at " << describe(r);
    }
  }
  EXPECT_GT(widgets, 40) << "the screen's widgets were not found under Canvas/";
}

TEST_F(GameplayScreenLayout, ControlsKeepToTheirCornersAndTheLookPadHoldsTheRightHalf) {
  const std::string controls = "Canvas/Controls/";
  std::vector<std::string> right = {controls + "JumpButton", controls + "RunButton"};
  for (const char* b : kActionButtons) right.push_back(actionButtonPath(b));
  const Shape& narrow = kShapes[0];
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    // Bottom-right buttons stay the same distance from that corner whatever the window,
    // within reach of the right thumb and on the look pad's half.
    for (const std::string& path : right) {
      const Vec2 fromCorner = rectOf(path, s.canvas).center() - s.canvas;
      EXPECT_NEAR(glm::length(fromCorner - (rectOf(path, narrow.canvas).center() - narrow.canvas)), 0.0f, 0.01f) << path;
      EXPECT_LT(glm::length(fromCorner), 560.0f) << path << " is out of thumb reach";
      EXPECT_GT(rectOf(path, s.canvas).min.x, s.canvas.x * 0.5f) << path;
    }
    for (const char* path : kIconButtons) {
      EXPECT_NEAR(glm::length(rectOf(path, s.canvas).min - rectOf(path, narrow.canvas).min), 0.0f, 0.01f) << path;
      EXPECT_LT(rectOf(path, s.canvas).max.x, s.canvas.x * 0.5f) << path;
    }
    const UiRect stick = rectOf(controls + "Joystick", s.canvas);
    EXPECT_LT(stick.max.x, s.canvas.x * 0.5f);
    EXPECT_NEAR(stick.max.y, s.canvas.y - 50.0f, 0.01f) << "the stick sits on the bottom edge";
    const UiRect pad = rectOf(controls + "LookPad", s.canvas);
    EXPECT_NEAR(pad.min.x, s.canvas.x * 0.5f, 0.01f);
    EXPECT_NEAR(pad.max.x, s.canvas.x, 0.01f);
    EXPECT_NEAR(pad.size().y, s.canvas.y, 0.01f);
    const UiRect options = rectOf(controls + "OptionsButton", s.canvas);
    EXPECT_NEAR(options.max.x, s.canvas.x - 20.0f, 0.01f);
    EXPECT_LT(options.max.y, 100.0f);
    for (const char* w : kWindows) {
      const UiRect r = rectOf(std::string("Canvas/") + w, s.canvas);
      EXPECT_NEAR(glm::length(r.center() - s.canvas * 0.5f), 0.0f, 0.01f) << w << " is centred";
    }
  }
}

TEST_F(GameplayScreenLayout, NoControlCoversAnotherThatCanBeShownWithIt) {
  // Hide and leave-bed share one place: the one is shown only while the other is not.
  auto exclusive = [](const Object& a, const Object& b) {
    return (a.name() == "HideButton" && b.name() == "LeaveBedButton") ||
           (a.name() == "LeaveBedButton" && b.name() == "HideButton");
  };
  std::vector<Object*> controls;
  for (Object* o : screenObjects()) {
    // The look pad lies under the controls by design, and an open window over them.
    if (!blocks(*o) || o->name() == "LookPad") continue;
    bool inWindow = false;
    for (const char* w : kWindows) inWindow = inWindow || under(*o, std::string("Canvas/") + w);
    if (!inWindow) controls.push_back(o);
  }
  ASSERT_GE(controls.size(), 15u);
  for (const Shape& s : kShapes) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        if (exclusive(*controls[i], *controls[j])) continue;
        const UiRect a = controls[i]->getComponent<RectLayout>()->computeRect(s.canvas);
        const UiRect b = controls[j]->getComponent<RectLayout>()->computeRect(s.canvas);
        EXPECT_FALSE(overlap(a, b)) << controls[i]->path() << " " << describe(a) << " and " << controls[j]->path()
                                    << " " << describe(b) << " at " << s.name;
      }
    }
  }
}

TEST_F(GameplayScreenLayout, TapsReachEachButtonOverTheLookPadAndPassThroughTheHud) {
  const std::string buttons = "Canvas/Controls/ActionButtons/";
  for (const char* b : kActionButtons) level.object(actionButtonPath(b)).setActive(std::string(b) != "LeaveBedButton");
  level.object("Canvas/ThrowPowerSlider").setActive(true);
  level.object("Canvas/StaminaBar").setActive(true);
  for (const char* icon : {"GoldKeyIcon", "FoodIcon", "TrapIcon"}) level.object(std::string("Canvas/Inventory/") + icon).setActive(true);
  Object& pad = level.object("Canvas/Controls/LookPad");
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    ui().screen().size = s.canvas;
    for (Object* o : screenObjects()) {
      if (!o->activeInHierarchy() || !blocks(*o) || o == &pad) continue;
      if (under(*o, "Canvas/OptionsWindow") || under(*o, "Canvas/TasksWindow")) continue;
      const Vec2 at = o->getComponent<RectLayout>()->computeRect(s.canvas).center();
      EXPECT_EQ(ui().hitTest(at), o) << "a tap on " << o->path() << " lands elsewhere";
    }
    // The map, the icons and the captions show things; a drag over them still looks.
    EXPECT_EQ(ui().hitTest(rectOf("Canvas/MapFrame", s.canvas).center()), &pad);
    EXPECT_EQ(ui().hitTest(rectOf("Canvas/Inventory/GoldKeyIcon", s.canvas).center()), nullptr);
    EXPECT_EQ(ui().hitTest(s.canvas * 0.5f + Vec2(1.0f, 0.0f)), &pad) << "the crosshair lets the drag through";
  }
  // In the bed the leave button takes the hide button's place.
  level.object(buttons + "HideButton").setActive(false);
  level.object(actionButtonPath("LeaveBedButton")).setActive(true);
  EXPECT_EQ(ui().hitTest(rectOf(actionButtonPath("LeaveBedButton"), ui().screen().size).center()),
            &level.object(actionButtonPath("LeaveBedButton")));
}

TEST_F(GameplayScreenLayout, WindowsStartHiddenAndAnOpenOneTakesTapsOffTheControls) {
  for (const char* w : kWindows) EXPECT_FALSE(level.object(std::string("Canvas/") + w).activeSelf()) << w;
  Object& options = level.object("Canvas/OptionsWindow");
  options.setActive(true);
  const Vec2 canvas = kShapes[1].canvas;
  ui().screen().size = canvas;
  for (const char* slider : {"SensitivitySlider", "VolumeSlider", "MusicVolumeSlider"}) {
    Object& o = level.object(std::string("Canvas/OptionsWindow/") + slider);
    EXPECT_EQ(ui().hitTest(o.getComponent<RectLayout>()->computeRect(canvas).center()), &o) << slider;
  }
  // A window as large as the options one covers whatever control lies under it.
  const UiRect r = rectOf("Canvas/OptionsWindow", canvas);
  for (const Vec2 corner : {r.min + 2.0f, r.max - 2.0f, Vec2(r.min.x + 2.0f, r.max.y - 2.0f)}) {
    const Object* hit = ui().hitTest(corner);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(under(*hit, "Canvas/OptionsWindow")) << hit->path();
  }
}

TEST_F(GameplayScreenLayout, ActionButtonsHaveDesktopKeysThatPressThem) {
  for (const char* b : kActionButtons) {
    const auto* button = level.object(actionButtonPath(b)).getComponent<Button>();
    ASSERT_NE(button, nullptr) << b;
    EXPECT_FALSE(button->shortcut.empty()) << b;
  }
  EXPECT_EQ(level.object("Canvas/Controls/OptionsButton").getComponent<Button>()->shortcut, "Escape");
  for (const char* path : kIconButtons) EXPECT_FALSE(level.object(path).getComponent<Button>()->shortcut.empty()) << path;
  // The eat key eats through the button's binding, and only while the food icon shows
  // the button: with nothing carried there is nothing to press.
  level.player().foodCount = 2;
  level.player().stamina = 0.0f;
  level.input().keyDown("f");
  level.input().keyUp("f");
  level.frame();
  level.input().keyUp("f");
  level.frame();
  EXPECT_EQ(level.player().foodCount, 2) << "the eat key works with the food icon hidden";
  level.object("Canvas/Inventory/FoodIcon").setActive(true);
  level.input().keyDown("f");
  level.frame();
  level.input().keyUp("f");
  level.frame();
  EXPECT_EQ(level.player().foodCount, 1);
  EXPECT_EQ(level.screen().foodCountText->getText(), "1");
}

TEST_F(GameplayScreenLayout, TheMapShowsTheMapCamerasPicture) {
  const auto* map = level.object("Canvas/MapFrame/MapView").getComponent<Image>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->sprite, "Map");
  const UiRect r = rectOf("Canvas/MapFrame/MapView", kShapes[0].canvas);
  EXPECT_NEAR(r.size().x, r.size().y, 0.01f) << "the map camera draws a square picture";
}

}  // namespace
}  // namespace tiptoe::game::test
