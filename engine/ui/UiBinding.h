#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace tiptoe {

class Log;

/// A widget event bound in the scene: call `operation` of the component of type
/// `component` on `target`, with the optional constant `argument`.
///
/// In a scene file: {"target": "Canvas/Menu", "component": "GeneralMenu",
///                   "operation": "LoadLevel", "argument": 3}
struct UiBinding {
  Ref<Object> target;
  std::string component;
  std::string operation;
  OpArg argument;
};

/// Calls a binding. What cannot be called (target gone, no such component or
/// operation, an argument that does not fit) is one log line naming `owner`, never
/// an exception: a click must not stop the game.
void invokeBinding(const UiBinding& binding, Log& log, std::string_view owner);

/// Problems with a list of bindings, for scene validation: each names the field, the
/// item and what is wrong.
std::vector<std::string> checkBindings(const std::vector<UiBinding>& bindings, std::string_view field);

/// Actions attached by code at run time, beside the scene's bindings.
class RuntimeActions {
 public:
  using Action = std::function<void()>;
  /// Returns an id for remove.
  int add(Action action);
  void remove(int id);
  void clear() { actions_.clear(); }
  std::size_t size() const { return actions_.size(); }
  /// Runs a snapshot of the actions, so an action may add or remove actions
  /// (itself too) without changing this dispatch.
  void dispatch() const;

 private:
  std::vector<std::pair<int, Action>> actions_;
  int nextId_ = 1;
};

template <>
struct FieldCodec<UiBinding> {
  static std::string typeName() { return "binding"; }
  static void read(const Json& j, UiBinding& out, LoadContext& ctx);
  static Json write(const UiBinding& b);
};

}  // namespace tiptoe
