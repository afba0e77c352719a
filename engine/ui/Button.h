#pragma once
#include <string>
#include <vector>

#include "engine/ui/UiBinding.h"
#include "engine/ui/Widget.h"

namespace tiptoe {

/// A clickable button. A click runs the scene's `onClick` bindings, then the actions
/// code attached at run time, each from a snapshot taken when the click began.
class Button : public Widget {
 public:
  bool interactable = true;
  std::vector<UiBinding> onClick;  ///< bound in the scene
  std::string shortcut;            ///< a key name that presses the button while it is visible
  bool pressOnFocusLoss = false;   ///< pressed when the game window loses focus while it is visible (a pause button)

  /// Attaches a run-time action; returns its id.
  int addAction(RuntimeActions::Action action) { return runtime_.add(std::move(action)); }
  void removeAction(int id) { runtime_.remove(id); }
  /// Drops every action attached at run time; the scene's bindings stay.
  void removeAllRuntimeActions() { runtime_.clear(); }
  std::size_t runtimeActionCount() const { return runtime_.size(); }

  /// A press as a player makes it: nothing unless the button is live and interactable.
  void press();

  bool blocksPointer() const override { return true; }
  void click() override { press(); }

 private:
  RuntimeActions runtime_;
};

/// Scene bindings (and run-time actions) for a pointer going down and up on a widget,
/// whether or not the release would count as a click: hold-to-run and throw buttons.
class PointerEvents : public Widget {
 public:
  std::vector<UiBinding> onPointerDown;
  std::vector<UiBinding> onPointerUp;

  int addDownAction(RuntimeActions::Action a) { return down_.add(std::move(a)); }
  int addUpAction(RuntimeActions::Action a) { return up_.add(std::move(a)); }
  void removeAllRuntimeActions() {
    down_.clear();
    up_.clear();
  }

  bool blocksPointer() const override { return true; }
  void pointerDown(Vec2 position) override;
  void pointerUp(Vec2 position, bool inside) override;

 private:
  RuntimeActions down_;
  RuntimeActions up_;
};

}  // namespace tiptoe
