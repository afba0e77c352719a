#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ScriptedInput.h"

namespace tiptoe {

/// A headless input script (`--input FILE`): one timed event per line.
///
///   # comments and blank lines are skipped
///   0.5 axis Vertical 1          set an axis, held until set again
///   2.0 click Canvas/Buttons/Pick  click the button on that object (name or path)
///   2.1 down RunButton           press the widget on that object ...
///   2.4 up RunButton             ... and release it
///   3   key down Space           keyboard key down / up
///   3.2 key up Space
///   20  play 4-win.txt           another script's events, its times counted from here
///
/// Times are seconds of unscaled time since the start of the run and may not go
/// backwards; a line after a `play` may not go back before the played script's last
/// event. A played script's path is relative to the folder of the script naming it.
/// An event is handed on before the first frame that begins at or after its time.
struct InputScript {
  static constexpr int kMaxPlayDepth = 8;  ///< scripts playing scripts: deeper is a ring
  struct Line {
    ScriptedInputEvent event;
    int line = 0;
  };
  std::vector<Line> events;

  /// Throws InputScriptError naming `file`, the line and what is wrong.
  static InputScript parse(std::string_view text, const std::string& file, int depth = 0);
  static InputScript load(const std::string& file, int depth = 0);
};

class InputScriptError : public std::runtime_error {
 public:
  explicit InputScriptError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tiptoe
