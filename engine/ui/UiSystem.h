#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputService.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/Widget.h"

namespace tiptoe {

class World;
class Object;
class Widget;
class Log;

/// The live widgets in draw order, hit testing, pointer capture, keyboard shortcuts
/// and presses by object name. Plugged into the InputService as its pointer handler,
/// so every press arrives at the start of a frame.
///
/// Draw order is the objects' creation order (scene-file order, depth first, then
/// copies): later widgets draw on top and take the pointer first.
///
/// A press always gets its release: the widgets a pointer, a shortcut key or a
/// scripted press went down on hear it come up (and run their release bindings) even
/// if they were hidden or disabled meanwhile. Only the click needs them live.
class UiSystem : public PointerHandler {
 public:
  explicit UiSystem(World& world);
  /// Withdraws itself from the world's services if it is the one provided there.
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  UiScreen& screen() { return screen_; }
  /// The keyboard and gamepad highlight (only on screens with a FocusNavigation).
  FocusNavigator& focus() { return focus_; }
  const UiScreen& screen() const { return screen_; }

  void add(Widget& widget);
  void remove(Widget& widget);
  /// The live widgets, bottom first.
  const std::vector<Widget*>& widgets();

  /// The topmost object whose widget blocks the pointer at `position`, or null.
  Object* hitTest(Vec2 position);

  /// Runs down, up (inside) and click on the widgets of `object`, as a finger would.
  /// A button's shortcut key does the same, with the key's press as the finger going
  /// down and its release as the finger coming up.
  void click(Object& object);

  // PointerHandler
  void pointerDown(int pointer, Vec2 position) override;
  void pointerMove(int pointer, Vec2 position) override;
  void pointerUp(int pointer, Vec2 position) override;
  void keyPressed(std::string_view key) override;
  void keyReleased(std::string_view key) override;
  void padButton(std::string_view button, bool down) override;
  /// Presses every visible button marked `pressOnFocusLoss` (a pause button).
  void focusLost() override;
  bool knowsWidget(std::string_view nameOrPath) const override;
  void pressWidget(WidgetPress kind, std::string_view nameOrPath) override;

 private:
  /// The widgets one press went down on.
  struct Press {
    Ref<Object> object;
    std::vector<Ref<Widget>> widgets;
  };
  struct Capture {
    int pointer;
    Press press;
  };
  struct HeldShortcut {
    std::string key;
    Press press;
  };
  Vec2 centreOf(const Object& object) const;
  /// Down on the live widgets of an object, as a finger landing at `at`.
  Press press(Object& object, Vec2 at);
  /// Up on every widget the press went down on; then, if the finger came up over the
  /// object, the click on those still live.
  void release(const Press& press, Vec2 at, bool inside);
  Object* findWidgetObject(std::string_view nameOrPath) const;
  std::vector<Widget*> widgetsOn(Object& object) const;
  void sortIfNeeded();
  /// Direction and confirm keys while a FocusNavigation is live; whether it took the key.
  bool navigationKey(std::string_view key);
  /// Holds `object` down while `key` is held, as a finger would.
  void holdDown(std::string_view key, Object& object);

  World& world_;
  Log& log_;
  UiScreen screen_;
  std::vector<Widget*> widgets_;
  bool sorted_ = true;
  std::vector<Capture> captures_;
  std::vector<Press> scriptedDown_;
  std::vector<HeldShortcut> heldShortcuts_;
  FocusNavigator focus_{*this};
};

}  // namespace tiptoe
