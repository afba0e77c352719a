/*
 * Checks one scripted event at a time and forwards it to the InputService, or returns false with a
 * message in `error`. Axis values are set directly, widget presses are queued by name, and keys go
 * through the service's own key calls. Each check comes before the service is changed, so a
 * refused event has no effect on it.
 */
#include "engine/input/ScriptedInputFeed.h"

#include <cmath>

#include "engine/input/InputService.h"

namespace tiptoe {

bool ScriptedInputFeed::apply(const ScriptedInputEvent& event, std::string& error) {
  using Kind = ScriptedInputEvent::Kind;
  switch (event.kind) {
    case Kind::Axis: {
      const int axis = InputService::axisIndex(event.name);
      if (axis < 0) {
        error = "unknown axis \"" + event.name + "\" (axes: Horizontal, Vertical, Horizontal1, Vertical1)";
        return false;
      }
      // A NaN or infinity is stopped here, before it can spread into whatever reads the axis.
      if (!std::isfinite(event.value)) {
        error = "axis \"" + event.name + "\" needs a finite value";
        return false;
      }
      input_.setScriptedAxis(static_cast<InputService::Axis>(axis), event.value);
      return true;
    }
    case Kind::Click:
    case Kind::PointerDown:
    case Kind::PointerUp: {
      PointerHandler* ui = input_.pointerHandler();
      if (!ui) {
        error = "no user interface is running to press \"" + event.name + "\" on";
        return false;
      }
      // Queueing returns no result here, so this is the point where a wrong widget name can still
      // be reported to the caller.
      if (!ui->knowsWidget(event.name)) {
        error = "no widget object named \"" + event.name + "\"";
        return false;
      }
      const WidgetPress press = event.kind == Kind::Click       ? WidgetPress::Click
                                : event.kind == Kind::PointerDown ? WidgetPress::Down
                                                                  : WidgetPress::Up;
      input_.queueWidgetPress(press, event.name);
      return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp:
      if (event.name.empty()) {
        error = "a key event needs a key name";
        return false;
      }
      if (event.kind == Kind::KeyDown) input_.keyDown(event.name);
      else input_.keyUp(event.name);
      return true;
  }
  // Every case above returns, so only a kind outside the enum gets here.
  error = "unknown input event kind";
  return false;
}

}  // namespace tiptoe
