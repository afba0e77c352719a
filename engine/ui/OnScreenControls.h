#pragma once
// The on-screen controls that feed the InputService on touch screens (and with the
// mouse on the desktop). They are widgets like the others: a RectLayout says where
// they take the pointer.
#include <string>

#include "engine/ui/Widget.h"

namespace tiptoe {

class InputService;

/// A thumb stick: dragging from the rect's centre sets two axes, -1..1, full at
/// `range` canvas units; releasing centres it. Up on the screen is positive.
class OnScreenJoystick : public Widget {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float range = 100.0f;

  bool blocksPointer() const override { return true; }
  void pointerDown(Vec2 position) override { drag(position); }
  void pointerMove(Vec2 position) override { drag(position); }
  void pointerUp(Vec2 position, bool inside) override;
  Vec2 deflection() const { return deflection_; }

 protected:
  void widgetEnabled() override;
  void widgetDisabled() override;

 private:
  void drag(Vec2 position);
  void publish();
  Vec2 deflection_{0.0f};
};

/// A look pad: dragging over it adds the drag of each frame, times `sensitivity`, to
/// the look axes (positive right and up).
class LookTouchpad : public Widget {
 public:
  std::string horizontalAxis = "Horizontal1";
  std::string verticalAxis = "Vertical1";
  float sensitivity = 0.2f;  ///< look units per canvas unit dragged

  bool blocksPointer() const override { return true; }
  void pointerDown(Vec2 position) override;
  void pointerMove(Vec2 position) override;
  void pointerUp(Vec2 position, bool inside) override;

 private:
  bool dragging_ = false;
  Vec2 last_{0.0f};
};

/// A virtual button of the input service ("Jump"): held while the pointer is down.
class OnScreenButton : public Widget {
 public:
  std::string buttonName = "Jump";

  bool blocksPointer() const override { return true; }
  void pointerDown(Vec2 position) override;
  void pointerUp(Vec2 position, bool inside) override;

 protected:
  void widgetEnabled() override;
  void widgetDisabled() override;

 private:
  bool held_ = false;
};

}  // namespace tiptoe
