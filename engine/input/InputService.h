#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace tiptoe {

class Log;

/// How a scripted or programmatic press reaches a widget.
enum class WidgetPress { Click, Down, Up };

/// Whoever turns pointer positions into widget presses: the UI module plugs in here,
/// so input knows nothing about widgets.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// Pointer positions are in canvas units (see UiScreen), origin top-left, y down.
  virtual void pointerDown(int pointer, Vec2 position) = 0;
  virtual void pointerMove(int pointer, Vec2 position) = 0;
  virtual void pointerUp(int pointer, Vec2 position) = 0;
  /// A key went down or up: a button's shortcut key holds the button down while the
  /// key is held, so hold-to-run and charge-and-throw buttons work from the keyboard.
  virtual void keyPressed(std::string_view key) = 0;
  virtual void keyReleased(std::string_view key) = 0;
  /// A gamepad button went down or up ("A", "B", "DPadUp"...); the left stick pushed
  /// past half way counts as the cross in its direction.
  virtual void padButton(std::string_view /*button*/, bool /*down*/) {}
  /// The game's window lost the focus (the player switched to another program).
  virtual void focusLost() {}
  /// Whether an object of this name or "Root/Child" path carries a widget.
  virtual bool knowsWidget(std::string_view nameOrPath) const = 0;
  /// Presses the widget on that object directly, as a click on it would.
  virtual void pressWidget(WidgetPress kind, std::string_view nameOrPath) = 0;
};

/// The movement and look input the game reads, and the feeds that fill it.
///
/// Read side (any time during a frame):
///   getAxis("Horizontal"), getAxis("Vertical"): movement, about -1..1, smoothed;
///   getButtonDown("Jump"): true only in the frame the jump button went down;
///   getAxis("Horizontal1"), getAxis("Vertical1"): look input of this frame
///   (positive turns right / looks up), the sum of every look feed.
///
/// Feed side: the hosts call the feed functions between frames; the events are
/// applied in order at the start of the next frame (frameBegin), so a press is seen
/// by every hook of exactly one frame. Input runs on unscaled time, so a paused game
/// still reads its controls.
///
/// With `devicesThroughControls` set, keys, the gamepad and scripted axes move and
/// jump only through the on-screen controls: the movement axes while a joystick that
/// publishes them is live, "Jump" while a jump button is live. Hiding a control takes
/// its input away from every device at once. Look input never needs a control.
class InputService : public WorldSystem {
 public:
  enum Axis : int { kHorizontal, kVertical, kHorizontal1, kVertical1, kAxisCount };

  explicit InputService(Log& log);

  // ---- what the game reads ----
  /// 0 (and one log line per name) for a name that is none of the four axes.
  float getAxis(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButton(std::string_view name) const;
  /// The axis by index, for hot paths.
  float axis(Axis a) const { return value_[a]; }
  static int axisIndex(std::string_view name);

  // ---- platform feeds (desktop host, touch) ----
  /// Key names: "W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space", and any
  /// other name a button shortcut uses ("Escape", "E", ...). Case does not matter.
  void keyDown(std::string_view key);
  void keyUp(std::string_view key);
  /// Mouse motion in canvas units since the last call (y down).
  void mouseLook(float dx, float dy);
  void pointerDown(int pointer, Vec2 position);
  void pointerMove(int pointer, Vec2 position);
  void pointerUp(int pointer, Vec2 position);
  /// Gamepad axes "LeftX", "LeftY", "RightX", "RightY", -1..1, Y positive = up.
  void gamepadAxis(std::string_view axis, float value);
  /// Gamepad buttons by name; "A" is the jump button.
  void gamepadButton(std::string_view button, bool down);
  /// Releases every held key and button (window lost focus).
  void releaseAll();
  /// The window lost the focus: handed to the pointer handler at the next frame,
  /// after the releases queued before it.
  void focusLost();

  // ---- scripted feed ----
  /// Holds an axis value until changed.
  void setScriptedAxis(Axis a, float value) { scripted_[a] = value; }
  void queueWidgetPress(WidgetPress kind, std::string_view nameOrPath);

  // ---- what on-screen controls call while events are dispatched ----
  /// A held analog value for `axis` from one control (a joystick); 0 clears it.
  void setControlAxis(const void* control, Axis a, float value);
  void clearControl(const void* control);
  /// Adds to this frame's look value (a look touchpad's drag).
  void addLookDelta(Axis a, float amount) { frameDelta_[a] += amount; }
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  /// A live control lets the devices reach the axis or button `name`; a control
  /// opens its names when it goes live and closes them when it goes.
  void openRoute(const void* control, std::string_view name);
  void closeRoutes(const void* control);
  /// Whether devices reach `name` now.
  bool routeOpen(std::string_view name) const;

  void setPointerHandler(PointerHandler* handler) { handler_ = handler; }
  PointerHandler* pointerHandler() const { return handler_; }

  // Tuning.
  float keySensitivity = 3.0f;  ///< axis units per second a held key moves its axis
  float keyGravity = 3.0f;      ///< axis units per second a released axis falls back
  float mouseLookScale = 0.2f;  ///< look units per canvas unit of mouse motion
  float gamepadLookScale = 4.0f;  ///< look units per frame at full stick
  float gamepadDeadZone = 0.15f;
  bool devicesThroughControls = false;

  void frameBegin(World& world) override;

 private:
  struct Event {
    enum class Kind { KeyDown, KeyUp, Mouse, PointerDown, PointerMove, PointerUp, PadAxis, PadButton, Widget, FocusLost };
    Kind kind;
    std::string name;
    int pointer = 0;
    Vec2 position{0.0f};
    float value = 0.0f;
    WidgetPress press = WidgetPress::Click;
  };
  struct ButtonState {
    std::string name;
    int holders = 0;
    bool downThisFrame = false;
  };
  struct ControlValue {
    const void* control;
    Axis axis;
    float value;
  };
  struct Route {
    const void* control;
    std::string name;
  };

  void apply(const Event& e);
  void applyKey(const std::string& key, bool down);
  /// A device's jump press or release; a release only undoes a press that happened.
  void deviceJump(std::string_view device, bool down);
  ButtonState& button(std::string_view name);
  const ButtonState* findButton(std::string_view name) const;
  void smoothKeys(float dt);
  void combine();

  Log& log_;
  PointerHandler* handler_ = nullptr;
  std::vector<Event> queue_;
  std::vector<std::string> heldKeys_;
  std::vector<ButtonState> buttons_;
  std::vector<ControlValue> controls_;
  std::vector<Route> routes_;
  std::vector<std::string> jumpHolders_;  ///< devices holding "Jump" down
  std::array<float, kAxisCount> keyAxis_{};
  std::array<float, kAxisCount> frameDelta_{};
  std::array<float, kAxisCount> scripted_{};
  std::array<float, kAxisCount> value_{};
  void stickAsCross(float before, float after, const char* negative, const char* positive);

  float padLeftX_ = 0.0f, padLeftY_ = 0.0f, padRightX_ = 0.0f, padRightY_ = 0.0f;
  mutable std::vector<std::string> warnedNames_;
};

}  // namespace tiptoe
