#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/UiCanvas.h"

union SDL_Event;
struct _SDL_GameController;

namespace tiptoe {

class InputService;
class Log;
class Object;
class UiSystem;

/// Turns SDL's events into the engine's input: keys, mouse look, pointers for the
/// widgets, touch fingers, gamepads.
///
/// The mouse is a pointer for the UI until it is captured for looking: while the
/// right button is held, or after a left click into the view that lands on no
/// widget; Escape (or losing focus) lets it go. While captured the cursor is hidden
/// and its motion turns the view instead of reaching widgets, so the UI stays usable
/// the rest of the time. Finger events are pointers of their own; the mouse events
/// SDL makes up from touches are ignored.
class DesktopInput {
 public:
  /// What the host should do after an event.
  enum class Action { None, Quit, ToggleFullscreen, ToggleOverlay };
  /// Switches SDL's relative mouse mode (the host's; tests pass a recorder).
  using CaptureSwitch = std::function<void(bool captured)>;

  DesktopInput(InputService& input, UiSystem* ui, Log& log, CaptureSwitch capture);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  /// The window's size in SDL's coordinates (points) and its canvas, set each frame
  /// before the events are handled.
  void setView(glm::ivec2 windowPoints, const UiCanvasFit& fit);
  Action handle(const SDL_Event& event);

  bool mouseCaptured() const { return capture_ != Capture::None; }
  /// Whether a pointer that went down on this object is still over it, or a key
  /// held now is the shortcut of a button on it: the pressed look.
  bool pressing(const Object& object) const;
  /// Whether a finger has touched the screen since the game started.
  bool touchSeen() const { return touchSeen_; }
  /// Lets go of everything: keys, buttons, pointers, the mouse.
  void releaseAll();

  /// SDL's name for a key, the one InputService and button shortcuts use ("W",
  /// "Space", "Escape", "Up").
  static std::string keyName(std::int32_t sdlKeycode);
  /// A stick axis as -1..1 with up positive (SDL counts down as positive).
  static float stickValue(std::int16_t raw, bool vertical);

 private:
  enum class Capture { None, WhileHeld, UntilEscape };
  struct Pointer {
    Vec2 position;
    Ref<Object> target;  ///< the widget object it went down on, if any
  };

  Vec2 mouseToCanvas(int x, int y) const;
  void startCapture(Capture how);
  void endCapture();
  void pointerDown(int id, Vec2 at);
  void pointerMove(int id, Vec2 at);
  void pointerUp(int id, Vec2 at);
  int fingerPointer(std::int64_t finger, bool create);
  void controllerAdded(int deviceIndex);
  void controllerRemoved(int instanceId);

  InputService& input_;
  UiSystem* ui_;
  Log& log_;
  CaptureSwitch captureSwitch_;
  Capture capture_ = Capture::None;
  bool touchSeen_ = false;
  Vec2 windowPoints_{1280.0f, 720.0f};
  UiCanvasFit fit_;
  std::map<int, Pointer> pointers_;            // 0 the mouse, then fingers
  std::map<std::int64_t, int> fingers_;        // SDL finger id to pointer id
  int nextFinger_ = 1;
  std::vector<std::string> heldKeys_;
  std::map<int, _SDL_GameController*> controllers_;  // by instance id
};

}  // namespace tiptoe
