/*
 * Turns queued device events and values held by on-screen controls into four axis values and named
 * button states. Key, mouse, pointer and gamepad feeds append to a queue; once a frame, frameBegin
 * clears the one-frame state, applies the queue in arrival order, moves the keyboard axes and sums
 * the sources into `value_`, which getAxis reads. Button presses are counted by holder, so several
 * devices can share one button. With devicesThroughControls set, open routes decide whether
 * movement and jump from devices get through.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/KeyName.h"

namespace tiptoe {

namespace {

// The order must match the Axis enum: axisIndex returns a position here that getAxis uses to index
// `value_`, and combine uses the first two as route names.
constexpr std::array<std::string_view, InputService::kAxisCount> kAxisNames = {
    "Horizontal", "Vertical", "Horizontal1", "Vertical1"};

// Lands exactly on the target once it is within one step, so it can't overshoot: 0.98 towards 1
// with a step of 0.05 gives 1, not 1.03.
float moveTowards(float value, float target, float maxStep) {
  if (std::fabs(target - value) <= maxStep) return target;
  return value + (target > value ? maxStep : -maxStep);
}

// Output starts from 0 at the edge of the zone, so there is no jump there: with a zone of 0.15,
// 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
float deadZoned(float v, float zone) {
  const float a = std::fabs(v);
  if (a <= zone) return 0.0f;
  // Rescale so the stick still reaches 1 at full deflection.
  return std::copysign(std::min(1.0f, (a - zone) / (1.0f - zone)), v);
}

}  // namespace

InputService::InputService(Log& log) : log_(log) {}

int InputService::axisIndex(std::string_view name) {
  for (int i = 0; i < kAxisCount; ++i) {
    if (kAxisNames[i] == name) return i;
  }
  return -1;
}

float InputService::getAxis(std::string_view name) const {
  const int i = axisIndex(name);
  if (i >= 0) return value_[i];
  if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
    warnedNames_.emplace_back(name);
    log_.write("input: no axis named \"" + std::string(name) + "\"; it reads 0");
  }
  return 0.0f;
}

bool InputService::getButtonDown(std::string_view name) const {
  const ButtonState* b = findButton(name);
  return b && b->downThisFrame;
}

bool InputService::getButton(std::string_view name) const {
  const ButtonState* b = findButton(name);
  return b && b->holders > 0;
}

// ---- feeds: queued, applied at the start of the next frame ----

void InputService::keyDown(std::string_view key) { queue_.push_back({Event::Kind::KeyDown, std::string(key)}); }
void InputService::keyUp(std::string_view key) { queue_.push_back({Event::Kind::KeyUp, std::string(key)}); }

void InputService::mouseLook(float dx, float dy) {
  Event e{Event::Kind::Mouse, {}};
  e.position = {dx, dy};
  queue_.push_back(std::move(e));
}

void InputService::pointerDown(int pointer, Vec2 position) {
  queue_.push_back({Event::Kind::PointerDown, {}, pointer, position});
}
void InputService::pointerMove(int pointer, Vec2 position) {
  queue_.push_back({Event::Kind::PointerMove, {}, pointer, position});
}
void InputService::pointerUp(int pointer, Vec2 position) {
  queue_.push_back({Event::Kind::PointerUp, {}, pointer, position});
}

void InputService::gamepadAxis(std::string_view axis, float value) {
  Event e{Event::Kind::PadAxis, std::string(axis)};
  e.value = value;
  queue_.push_back(std::move(e));
}

void InputService::gamepadButton(std::string_view button, bool down) {
  Event e{Event::Kind::PadButton, std::string(button)};
  e.value = down ? 1.0f : 0.0f;
  queue_.push_back(std::move(e));
}

void InputService::queueWidgetPress(WidgetPress kind, std::string_view nameOrPath) {
  Event e{Event::Kind::Widget, std::string(nameOrPath)};
  e.press = kind;
  queue_.push_back(std::move(e));
}

void InputService::focusLost() { queue_.push_back({Event::Kind::FocusLost, {}}); }

void InputService::releaseAll() {
  // Held keys go up through the queue so a button held by its shortcut is let go too.
  for (const std::string& k : heldKeys_) keyUp(k);
  for (ButtonState& b : buttons_) b.holders = 0;
  // Cleared along with the counts: a device left listed here would have its next jump press
  // ignored, and the queued Space release would take a holder off a count already reset.
  jumpHolders_.clear();
  padLeftX_ = padLeftY_ = padRightX_ = padRightY_ = 0.0f;
}

// ---- on-screen controls ----

void InputService::setControlAxis(const void* control, Axis a, float value) {
  // One entry per control and axis: a repeated call replaces the value, while values from
  // different controls add up in combine.
  for (ControlValue& c : controls_) {
    if (c.control == control && c.axis == a) {
      c.value = value;
      return;
    }
  }
  controls_.push_back({control, a, value});
}

void InputService::clearControl(const void* control) {
  std::erase_if(controls_, [control](const ControlValue& c) { return c.control == control; });
}

InputService::ButtonState& InputService::button(std::string_view name) {
  for (ButtonState& b : buttons_) {
    if (b.name == name) return b;
  }
  buttons_.push_back({std::string(name)});
  return buttons_.back();
}

const InputService::ButtonState* InputService::findButton(std::string_view name) const {
  for (const ButtonState& b : buttons_) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

void InputService::pressButton(std::string_view name) {
  ButtonState& b = button(name);
  // Only the step from 0 to 1 holders marks a fresh press: Space and then pad A count 1, 2 and set
  // the flag once, and the button stays held until both let go. A press and release in one batch
  // still leave downThisFrame set.
  if (b.holders++ == 0) b.downThisFrame = true;
}

void InputService::releaseButton(std::string_view name) {
  ButtonState& b = button(name);
  if (b.holders > 0) --b.holders;
}

void InputService::openRoute(const void* control, std::string_view name) {
  for (const Route& r : routes_) {
    // Each control keeps its own entry, so a name opened by two controls stays open until both
    // have closed.
    if (r.control == control && r.name == name) return;
  }
  routes_.push_back({control, std::string(name)});
}

void InputService::closeRoutes(const void* control) {
  std::erase_if(routes_, [control](const Route& r) { return r.control == control; });
}

bool InputService::routeOpen(std::string_view name) const {
  if (!devicesThroughControls) return true;
  return std::any_of(routes_.begin(), routes_.end(), [name](const Route& r) { return r.name == name; });
}

void InputService::deviceJump(std::string_view device, bool down) {
  const auto held = std::find(jumpHolders_.begin(), jumpHolders_.end(), device);
  if (down) {
    // A press with the jump button hidden is no press, and has no release later.
    if (held != jumpHolders_.end() || !routeOpen("Jump")) return;
    jumpHolders_.emplace_back(device);
    pressButton("Jump");
  } else if (held != jumpHolders_.end()) {
    // A release skips the route check, so a jump begun while the button was shown still ends after
    // it is hidden.
    jumpHolders_.erase(held);
    releaseButton("Jump");
  }
}

// ---- the frame ----

void InputService::frameBegin(World& world) {
  // Reset before the events run, because handlers may press buttons or add look amounts for this
  // frame while the batch is applied.
  for (ButtonState& b : buttons_) b.downThisFrame = false;
  frameDelta_.fill(0.0f);
  // Handlers may queue more (a widget press from a click); take the batch first.
  std::vector<Event> batch;
  batch.swap(queue_);
  for (const Event& e : batch) apply(e);
  smoothKeys(world.time().unscaledDelta);
  combine();
}

void InputService::apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::KeyDown: applyKey(e.name, true); break;
    case Event::Kind::KeyUp: applyKey(e.name, false); break;
    case Event::Kind::Mouse:
      frameDelta_[kHorizontal1] += e.position.x * mouseLookScale;
      // Mouse y runs down while positive look is up, hence the minus: dy = -10 at a scale of 0.2
      // adds 2.
      frameDelta_[kVertical1] -= e.position.y * mouseLookScale;
      break;
    case Event::Kind::PointerDown:
      if (handler_) handler_->pointerDown(e.pointer, e.position);
      break;
    case Event::Kind::PointerMove:
      if (handler_) handler_->pointerMove(e.pointer, e.position);
      break;
    case Event::Kind::PointerUp:
      if (handler_) handler_->pointerUp(e.pointer, e.position);
      break;
    case Event::Kind::PadAxis:
      if (e.name == "LeftX") {
        stickAsCross(padLeftX_, e.value, "DPadLeft", "DPadRight");
        padLeftX_ = e.value;
      } else if (e.name == "LeftY") {
        stickAsCross(padLeftY_, e.value, "DPadDown", "DPadUp");
        padLeftY_ = e.value;
      }
      else if (e.name == "RightX") padRightX_ = e.value;
      else if (e.name == "RightY") padRightY_ = e.value;
      break;
    case Event::Kind::PadButton:
      if (e.name == "A") deviceJump("pad A", e.value > 0.5f);
      if (handler_) handler_->padButton(e.name, e.value > 0.5f);
      break;
    case Event::Kind::Widget:
      if (handler_) handler_->pressWidget(e.press, e.name);
      break;
    case Event::Kind::FocusLost:
      if (handler_) handler_->focusLost();
      break;
  }
}

// Reports only changes of side, release first so opposite directions don't overlap: 0.8 to -0.7 on
// LeftX releases DPadRight, then presses DPadLeft, while 0.6 to 0.9 sends nothing.
void InputService::stickAsCross(float before, float after, const char* negative, const char* positive) {
  if (!handler_) return;
  constexpr float kPushed = 0.5f;
  auto side = [](float v) { return v >= kPushed ? 1 : v <= -kPushed ? -1 : 0; };
  const int was = side(before);
  const int now = side(after);
  if (was == now) return;
  if (was != 0) handler_->padButton(was > 0 ? positive : negative, false);
  if (now != 0) handler_->padButton(now > 0 ? positive : negative, true);
}

void InputService::applyKey(const std::string& key, bool down) {
  auto held = std::find_if(heldKeys_.begin(), heldKeys_.end(), [&](const std::string& k) { return sameKeyName(k, key); });
  const bool wasDown = held != heldKeys_.end();
  if (down == wasDown) return;  // key repeat, or a release we never saw pressed
  if (down) {
    heldKeys_.push_back(key);
    if (sameKeyName(key, "Space")) deviceJump("Space", true);
    if (handler_) handler_->keyPressed(key);
  } else {
    heldKeys_.erase(held);
    if (sameKeyName(key, "Space")) deviceJump("Space", false);
    if (handler_) handler_->keyReleased(key);
  }
}

void InputService::smoothKeys(float dt) {
  auto heldAny = [this](std::initializer_list<std::string_view> names) {
    for (const std::string& k : heldKeys_) {
      for (std::string_view n : names) {
        if (sameKeyName(k, n)) return true;
      }
    }
    return false;
  };
  // Opposite keys cancel to 0, which lets the axis fall back as if both were released.
  const float targets[2] = {
      (heldAny({"D", "Right"}) ? 1.0f : 0.0f) - (heldAny({"A", "Left"}) ? 1.0f : 0.0f),
      (heldAny({"W", "Up"}) ? 1.0f : 0.0f) - (heldAny({"S", "Down"}) ? 1.0f : 0.0f),
  };
  for (int i = 0; i < 2; ++i) {
    float& v = keyAxis_[i];
    const float target = targets[i];
    if (target != 0.0f) {
      // Reversing snaps through zero, as players expect from a keyboard.
      if (v != 0.0f && (v > 0.0f) != (target > 0.0f)) v = 0.0f;
      // At a sensitivity of 3 and a frame of 1/60 s the step is 0.05, so full deflection takes
      // about 20 frames; reversing from 0.8 gives -0.05 in the first frame.
      v = moveTowards(v, target, keySensitivity * dt);
    } else {
      v = moveTowards(v, 0.0f, keyGravity * dt);
    }
  }
}

void InputService::combine() {
  std::array<float, kAxisCount> control{};
  for (const ControlValue& c : controls_) control[c.axis] += c.value;
  const float padMove[2] = {deadZoned(padLeftX_, gamepadDeadZone), deadZoned(padLeftY_, gamepadDeadZone)};
  for (int i = 0; i < 2; ++i) {
    const float devices = routeOpen(kAxisNames[i]) ? keyAxis_[i] + padMove[i] + scripted_[i] : 0.0f;
    // Clamped once, after the sum, so opposing sources offset in full: key 1, stick 0.5 and
    // control -1 give 0.5, where clamping the devices first would give 0. The route gates only the
    // device part.
    value_[i] = std::clamp(devices + control[i], -1.0f, 1.0f);
  }
  // Look is an amount for this frame rather than a position, so it is neither clamped nor gated by
  // a route. Held stick and scripted values are added again each frame, with no factor for frame
  // time.
  value_[kHorizontal1] = frameDelta_[kHorizontal1] + control[kHorizontal1] +
                         deadZoned(padRightX_, gamepadDeadZone) * gamepadLookScale + scripted_[kHorizontal1];
  value_[kVertical1] = frameDelta_[kVertical1] + control[kVertical1] +
                       deadZoned(padRightY_, gamepadDeadZone) * gamepadLookScale + scripted_[kVertical1];
}

}  // namespace tiptoe
