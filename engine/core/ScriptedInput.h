#pragma once
#include <string>

namespace tiptoe {

/// One timed line of a headless input script (`--input FILE`).
struct ScriptedInputEvent {
  enum class Kind {
    Axis,         ///< set axis `name` to `value`, held until changed
    Click,        ///< click the button on the object `name` (name or path)
    PointerDown,  ///< press the widget on object `name`
    PointerUp,    ///< release it
    KeyDown,      ///< key `name` ("W", "Space", "Escape", ...)
    KeyUp,
  };
  double time = 0.0;  ///< s of unscaled time since the start of the run
  Kind kind = Kind::Axis;
  std::string name;
  float value = 0.0f;
};

/// Whoever turns scripted input into the game's input: the input and UI modules
/// provide it as a service; the headless host feeds it the due events each frame,
/// before the frame runs.
class ScriptedInputSink {
 public:
  virtual ~ScriptedInputSink() = default;
  /// Returns false with `error` set when the event names nothing it knows.
  virtual bool apply(const ScriptedInputEvent& event, std::string& error) = 0;
};

}  // namespace tiptoe
