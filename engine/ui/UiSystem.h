#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/InputService.h"
#include "engine/ui/UiScreen.h"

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
class UiSystem : public PointerHandler {
 public:
  explicit UiSystem(World& world);
  /// Withdraws itself from the world's services if it is the one provided there.
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  UiScreen& screen() { return screen_; }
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
  bool knowsWidget(std::string_view nameOrPath) const override;
  void pressWidget(WidgetPress kind, std::string_view nameOrPath) override;

 private:
  struct Capture {
    int pointer;
    Ref<Object> object;
  };
  struct HeldShortcut {
    std::string key;
    Ref<Object> object;
  };
  Vec2 centreOf(const Object& object) const;
  /// Down on the widgets of an object, as a finger landing at `at`.
  void press(Object& object, Vec2 at);
  /// Up (inside) and click on the widgets of an object that a press holds down.
  void release(Object& object, Vec2 at);
  Object* findWidgetObject(std::string_view nameOrPath) const;
  std::vector<Widget*> widgetsOn(Object& object) const;
  void sortIfNeeded();

  World& world_;
  Log& log_;
  UiScreen screen_;
  std::vector<Widget*> widgets_;
  bool sorted_ = true;
  std::vector<Capture> captures_;
  std::vector<Ref<Object>> scriptedDown_;
  std::vector<HeldShortcut> heldShortcuts_;
};

}  // namespace tiptoe
