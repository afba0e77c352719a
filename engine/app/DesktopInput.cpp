/*
 * Turns SDL events into calls on the input service: key names, pointers in canvas units, mouse
 * look and gamepad state. The host calls setView before it polls events, because mouse, look and
 * touch positions are scaled by the window size and canvas fit stored there. A mouse press either
 * becomes a pointer on a UI object or captures the mouse for looking around, while each finger
 * gets a pointer of its own. Quit, fullscreen and overlay requests are not acted on here but
 * returned to the host loop. Pressed pointers and keys are also remembered here, so that
 * releaseAll can let go of them and pressing can answer the UI drawing.
 */
#include "engine/app/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputService.h"
#include "engine/input/KeyName.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace tiptoe {

namespace {

// Shares the pointer map with the fingers, so no finger may be given this id.
constexpr int kMouse = 0;

// Null for a button without a name here; handle then drops the event.
const char* padButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    default: return nullptr;
  }
}

}  // namespace

DesktopInput::DesktopInput(InputService& input, UiSystem* ui, Log& log, CaptureSwitch capture)
    : input_(input), ui_(ui), log_(log), captureSwitch_(std::move(capture)) {}

// Pads must be closed while SDL's controller support is still running; runDesktop ensures this by
// creating GamepadSupport before the input.
DesktopInput::~DesktopInput() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void DesktopInput::setView(glm::ivec2 windowPoints, const UiCanvasFit& fit) {
  // At least one point each way, since positions are divided by this size.
  windowPoints_ = glm::max(Vec2(windowPoints), Vec2(1.0f));
  fit_ = fit;
}

// Empty when SDL has no name for the key; handle passes no such key on.
std::string DesktopInput::keyName(std::int32_t sdlKeycode) {
  // Either shift key runs; a scene names the key once, as the player reads it.
  if (sdlKeycode == SDLK_LSHIFT || sdlKeycode == SDLK_RSHIFT) return "Shift";
  const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
  return name ? name : "";
}

float DesktopInput::stickValue(std::int16_t raw, bool vertical) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp. SDL counts
  // down as positive on vertical axes, so those are negated to make up positive.
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return vertical ? -v : v;
}

// Scales by the share of the window, with y still counted from the top: (640, 180) in a 1280 x 720
// window on a 1600 x 900 canvas gives (800, 225).
Vec2 DesktopInput::mouseToCanvas(int x, int y) const {
  return Vec2(static_cast<float>(x), static_cast<float>(y)) / windowPoints_ * fit_.canvas;
}

void DesktopInput::startCapture(Capture how) {
  // The switch is called only on the change from free to captured, and endCapture mirrors this, so
  // calls stay paired and endCapture may be called at any time.
  if (capture_ == Capture::None && captureSwitch_) captureSwitch_(true);
  capture_ = how;
}

void DesktopInput::endCapture() {
  if (capture_ != Capture::None && captureSwitch_) captureSwitch_(false);
  capture_ = Capture::None;
}

void DesktopInput::pointerDown(int id, Vec2 at) {
  // The object under the press is kept as the target for as long as the pointer is down; pressing
  // compares against it.
  Pointer p{at, ui_ ? Ref<Object>(ui_->hitTest(at)) : Ref<Object>()};
  pointers_[id] = p;
  input_.pointerDown(id, at);
}

void DesktopInput::pointerMove(int id, Vec2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.position = at;
  input_.pointerMove(id, at);
}

void DesktopInput::pointerUp(int id, Vec2 at) {
  // After releaseAll the real button or finger still comes up later; that second release finds no
  // entry and is dropped.
  if (pointers_.erase(id) == 0) return;
  input_.pointerUp(id, at);
}

// Only a finger-down event creates an id. Motion or release of a finger not in the map, as after
// releaseAll, yields -1 and is ignored.
int DesktopInput::fingerPointer(std::int64_t finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  const int id = nextFinger_++;
  fingers_[finger] = id;
  return id;
}

bool DesktopInput::pressing(const Object& object) const {
  for (const auto& [id, p] : pointers_) {
    // The press must have begun on the object and still be over it: sliding off shows it released,
    // sliding back shows it pressed again.
    if (p.target.get() == &object && ui_ && ui_->hitTest(p.position) == &object) return true;
  }
  const Button* b = object.getComponent<Button>();
  // An interactable button also looks pressed while its shortcut key is held.
  if (!b || b->shortcut.empty() || !b->interactable) return false;
  return std::any_of(heldKeys_.begin(), heldKeys_.end(), [b](const std::string& k) { return sameKeyName(k, b->shortcut); });
}

void DesktopInput::releaseAll() {
  // Calls the service directly, as the member pointerUp would erase from the map being walked.
  for (const auto& [id, p] : pointers_) input_.pointerUp(id, p.position);
  pointers_.clear();
  fingers_.clear();
  heldKeys_.clear();
  input_.releaseAll();
  endCapture();
}

void DesktopInput::controllerAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log_.write(std::string("input: a gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  // The added event carries a device index but the removed event an instance id, so the map is
  // keyed by the latter.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (controllers_.count(id)) {
    SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start once more
    return;
  }
  controllers_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  log_.write(std::string("input: gamepad \"") + (name ? name : "?") + "\" connected");
}

void DesktopInput::controllerRemoved(int instanceId) {
  auto it = controllers_.find(instanceId);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  // A pad pulled out mid-move must not leave the player walking.
  for (const char* axis : {"LeftX", "LeftY", "RightX", "RightY"}) input_.gamepadAxis(axis, 0.0f);
  input_.gamepadButton("A", false);
  log_.write("input: gamepad disconnected");
}

DesktopInput::Action DesktopInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Action::Quit;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        releaseAll();
        input_.focusLost();
      }
      return Action::None;

    case SDL_KEYDOWN: {
      // Auto-repeat is dropped, so holding a key adds one entry to heldKeys_ and sends one
      // keyDown.
      if (e.key.repeat) return Action::None;
      if (e.key.keysym.sym == SDLK_F11) return Action::ToggleFullscreen;
      if (e.key.keysym.sym == SDLK_F3) return Action::ToggleOverlay;
      const std::string name = keyName(e.key.keysym.sym);
      if (name.empty()) return Action::None;
      // Escape frees the mouse and still reaches the game as a key.
      if (e.key.keysym.sym == SDLK_ESCAPE) endCapture();
      heldKeys_.push_back(name);
      input_.keyDown(name);
      return Action::None;
    }
    case SDL_KEYUP: {
      const std::string name = keyName(e.key.keysym.sym);
      std::erase_if(heldKeys_, [&](const std::string& k) { return sameKeyName(k, name); });
      if (!name.empty()) input_.keyUp(name);
      return Action::None;
    }

    case SDL_MOUSEBUTTONDOWN: {
      // SDL also reports touches as mouse events; the finger cases handle those, so taking both
      // would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || mouseCaptured()) return Action::None;
      const Vec2 at = mouseToCanvas(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_RIGHT) {
        startCapture(Capture::WhileHeld);
      } else if (e.button.button == SDL_BUTTON_LEFT) {
        // A left click on UI presses it; anywhere else it captures the mouse, and no pointer is
        // made, so the matching button-up does nothing.
        if (ui_ && ui_->hitTest(at)) {
          pointerDown(kMouse, at);
        } else {
          startCapture(Capture::UntilEscape);
        }
      }
      return Action::None;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;
      if (e.button.button == SDL_BUTTON_RIGHT && capture_ == Capture::WhileHeld) endCapture();
      if (e.button.button == SDL_BUTTON_LEFT) pointerUp(kMouse, mouseToCanvas(e.button.x, e.button.y));
      return Action::None;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return Action::None;
      if (mouseCaptured()) {
        // Relative motion is scaled like positions, so look speed does not depend on window size.
        const Vec2 d = Vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) / windowPoints_ * fit_.canvas;
        input_.mouseLook(d.x, d.y);
      } else if (pointers_.count(kMouse)) {
        pointerMove(kMouse, mouseToCanvas(e.motion.x, e.motion.y));
      }
      return Action::None;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as 0 to 1 of the window, so the canvas size alone scales them.
      const Vec2 at = Vec2(e.tfinger.x, e.tfinger.y) * fit_.canvas;
      const int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return Action::None;
      if (e.type == SDL_FINGERDOWN) {
        touchSeen_ = true;
        pointerDown(id, at);
      }
      if (e.type == SDL_FINGERMOTION) pointerMove(id, at);
      if (e.type == SDL_FINGERUP) {
        pointerUp(id, at);
        fingers_.erase(e.tfinger.fingerId);
      }
      return Action::None;
    }

    case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which); return Action::None;
    case SDL_CONTROLLERAXISMOTION: {
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: input_.gamepadAxis("LeftX", stickValue(e.caxis.value, false)); break;
        case SDL_CONTROLLER_AXIS_LEFTY: input_.gamepadAxis("LeftY", stickValue(e.caxis.value, true)); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: input_.gamepadAxis("RightX", stickValue(e.caxis.value, false)); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: input_.gamepadAxis("RightY", stickValue(e.caxis.value, true)); break;
        default: break;
      }
      return Action::None;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = padButtonName(e.cbutton.button)) input_.gamepadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return Action::None;
    default: return Action::None;
  }
}

}  // namespace tiptoe
