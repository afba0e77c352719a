#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {

class RectLayout;
class UiSystem;

/// Base of every UI component: while live it is in the UI's draw and hit-test list.
/// Widgets keep whatever values code sets on them, active or not; nothing is reset
/// when they first wake.
///
/// Pointer hooks arrive at the start of a frame, from real pointers (through hit
/// testing of the object's RectLayout) or from scripted presses.
class Widget : public Component {
 public:
  void onEnable() final;
  void onDisable() final;

  /// Whether a pointer landing on this widget's rect stops there (buttons, panels).
  virtual bool blocksPointer() const { return false; }
  /// Whether it stops a pointer anywhere on the screen, not only on its rect.
  virtual bool coversScreen() const { return false; }
  virtual void pointerDown(Vec2 /*position*/) {}
  virtual void pointerMove(Vec2 /*position*/) {}
  /// `inside`: the pointer went up over the widget's rect.
  virtual void pointerUp(Vec2 /*position*/, bool /*inside*/) {}
  /// Down and up on the same widget.
  virtual void click() {}

 protected:
  virtual void widgetEnabled() {}
  virtual void widgetDisabled() {}
  UiSystem* ui() const;
  RectLayout* layout() const;
};

}  // namespace tiptoe
