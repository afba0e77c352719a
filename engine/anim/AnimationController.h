#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace tiptoe {

class TypeRegistry;

/// A state machine asset: named parameters, states that play simple clips, and
/// transitions on parameter conditions. Loaded once and shared; each Animator keeps
/// its own parameter values and current state. See loadAnimationController for the
/// file format.
class AnimationController : public Asset {
 public:
  static constexpr const char* kAssetKind = "controller";

  enum class ParamType { Bool, Int, Float, Trigger };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0.0f;  ///< bools and triggers 0 or 1, ints whole
  };

  enum class Property { Position, Rotation, Scale };
  /// One object and property the clips move, by path from the animator's object.
  struct Binding {
    std::string path;  ///< "" is the animator's own object
    Property property = Property::Position;
  };
  struct Key {
    float time = 0.0f;
    Vec3 value{0.0f};  ///< position, Euler degrees or scale
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Track {
    int binding = 0;
    std::vector<Key> keys;  ///< by time
  };
  struct Event {
    float time = 0.0f;
    std::string path;       ///< object, from the animator's object
    std::string component;  ///< type name; empty takes the first that has the operation
    std::string operation;
    OpArg argument;
  };
  struct Clip {
    float length = 1.0f;  ///< s
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;  ///< by time
  };
  struct State {
    std::string name;
    Clip clip;
    float speed = 1.0f;
    int speedParameter = -1;  ///< a float parameter multiplying the speed, or -1
  };

  enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEquals, Trigger };
  struct Condition {
    int parameter = 0;
    Test test = Test::IsTrue;
    float value = 0.0f;
  };
  struct Transition {
    int from = -1;  ///< -1: from any state
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;  ///< normalized time of `from` the transition waits for
    float duration = 0.0f;          ///< s of cross-fade
    bool toSelf = false;            ///< an any-state transition may restart its own target
  };

  std::vector<Parameter> parameters;
  std::vector<Binding> bindings;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int startState = 0;

  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;
};

/// Reads a controller file (JSON). Throws std::runtime_error naming the file and the
/// item at fault: an unknown parameter in a condition, a transition to a missing
/// state, keys out of order, an event operation no registered type has (checked when
/// `types` is given), and so on.
///
///   {
///     "parameters": [ {"name": "OpenDoor", "type": "bool", "default": false},
///                     {"name": "Throw", "type": "trigger"} ],
///     "start": "Idle",
///     "states": [
///       {"name": "Idle"},
///       {"name": "Open", "speed": 1, "speedParameter": "WalkSpeed",
///        "clip": {"length": 1.2, "loop": false,
///                 "tracks": [{"path": "Hinge", "property": "rotation",
///                             "keys": [{"time": 0, "value": [0, 0, 0]},
///                                      {"time": 1.2, "value": [0, 90, 0]}]}],
///                 "events": [{"time": 1.2, "path": "", "component": "DoorSound",
///                             "operation": "Play", "argument": 1}]}}
///     ],
///     "transitions": [
///       {"from": "Idle", "to": "Open", "conditions": [{"parameter": "OpenDoor", "is": true}],
///        "duration": 0.1},
///       {"from": "any", "to": "Hit", "conditions": [{"parameter": "Throw"}]},
///       {"from": "Hit", "to": "Idle", "exitTime": 1.0}
///     ]
///   }
///
/// Conditions: {"is": true|false} for bools; {"greater": x}, {"less": x} for ints and
/// floats; {"equals": n}, {"notEquals": n} for ints; a trigger alone (consumed when its
/// transition is taken). Properties: "position", "rotation" (Euler degrees), "scale".
std::shared_ptr<AnimationController> loadAnimationController(const std::filesystem::path& file,
                                                             const TypeRegistry* types = nullptr);
/// The same from already parsed JSON; `source` names it in errors.
std::shared_ptr<AnimationController> parseAnimationController(const nlohmann::json& doc, const std::string& source,
                                                              const TypeRegistry* types = nullptr);

}  // namespace tiptoe
