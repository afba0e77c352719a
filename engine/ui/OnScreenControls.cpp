/*
 * Translates pointer events on three widgets into InputService axes, look deltas and button
 * presses. The stick and the button also open routes under their own address when enabled and
 * close them when disabled, giving back whatever they still hold at that point. The service is
 * looked up on each use, and without one the input is dropped.
 */
#include "engine/ui/OnScreenControls.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace tiptoe {

namespace {
InputService* inputOf(const Component& c) { return c.world().services().find<InputService>(); }

void setAxis(InputService& in, const void* owner, const std::string& name, float v) {
  // An axis name the service does not know yields a negative index and is ignored.
  const int axis = InputService::axisIndex(name);
  if (axis >= 0) in.setControlAxis(owner, static_cast<InputService::Axis>(axis), v);
}
}  // namespace

// ---- joystick ----

void OnScreenJoystick::drag(Vec2 position) {
  const RectLayout* r = layout();
  UiSystem* s = ui();
  if (!r || !s || range <= 0.0f) return;
  Vec2 d = (position - r->computeRect(s->screen().size).center()) / range;
  // Canvas y grows downward, while the axis is positive upward.
  d.y = -d.y;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Limits the stick to a circle, keeping its direction: with a range of 100, a drag of (120,
  // -160) becomes (1.2, 1.6), of length 2, and then (0.6, 0.8).
  if (len > 1.0f) d /= len;
  deflection_ = d;
  publish();
}

void OnScreenJoystick::pointerUp(Vec2, bool) {
  deflection_ = Vec2(0.0f);
  if (isLive()) publish();  // a hidden stick already took its value back
}

void OnScreenJoystick::widgetEnabled() {
  // The keys and the gamepad's stick move through a visible stick only.
  if (InputService* in = inputOf(*this)) {
    in->openRoute(this, horizontalAxis);
    in->openRoute(this, verticalAxis);
  }
}

void OnScreenJoystick::widgetDisabled() {
  deflection_ = Vec2(0.0f);
  if (InputService* in = inputOf(*this)) {
    in->clearControl(this);
    in->closeRoutes(this);
  }
}

void OnScreenJoystick::publish() {
  InputService* in = inputOf(*this);
  if (!in) return;
  setAxis(*in, this, horizontalAxis, deflection_.x);
  setAxis(*in, this, verticalAxis, deflection_.y);
}

// ---- look pad ----

void LookTouchpad::pointerDown(Vec2 position) {
  dragging_ = true;
  last_ = position;
}

void LookTouchpad::pointerMove(Vec2 position) {
  if (!dragging_) return;
  const Vec2 d = position - last_;
  // Moved on even when no service is found, so the next delta covers only the latest movement.
  last_ = position;
  InputService* in = inputOf(*this);
  if (!in) return;
  const int h = InputService::axisIndex(horizontalAxis);
  const int v = InputService::axisIndex(verticalAxis);
  if (h >= 0) in->addLookDelta(static_cast<InputService::Axis>(h), d.x * sensitivity);
  if (v >= 0) in->addLookDelta(static_cast<InputService::Axis>(v), -d.y * sensitivity);
}

void LookTouchpad::pointerUp(Vec2, bool) { dragging_ = false; }

// ---- button ----

void OnScreenButton::pointerDown(Vec2) {
  // held_ pairs each press with one release: a second pointer going down does not press again, and
  // a release without a press does nothing.
  if (held_) return;
  if (InputService* in = inputOf(*this)) {
    in->pressButton(buttonName);
    held_ = true;
  }
}

void OnScreenButton::pointerUp(Vec2, bool) {
  if (!held_) return;
  held_ = false;
  if (InputService* in = inputOf(*this)) in->releaseButton(buttonName);
}

void OnScreenButton::widgetEnabled() {
  if (InputService* in = inputOf(*this)) in->openRoute(this, buttonName);
}

void OnScreenButton::widgetDisabled() {
  // A button hidden while held would otherwise stay pressed in the service. The real pointer-up,
  // if it still comes, finds held_ false.
  pointerUp(Vec2(0.0f), false);
  if (InputService* in = inputOf(*this)) in->closeRoutes(this);
}

}  // namespace tiptoe
