/*
 * Connects widget events to component operations found by name, and keeps a list of callbacks
 * added by code. FieldCodec reads a binding from JSON and writes it back, checkBindings tests a
 * list of them in advance, and invokeBinding looks up the component and operation anew at each
 * call. Both go through findComponentNamed, so checking and calling agree on which component is
 * meant. RuntimeActions stands apart from this and holds plain functions under integer ids.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MetaError.h"
#include "engine/core/Object.h"

namespace tiptoe {

namespace {

// The first component with exactly this type name wins. One already marked for destruction is
// passed over, so a replacement of the same type on the object can be found.
Component* findComponentNamed(const Object& target, std::string_view type) {
  for (const auto& c : target.components()) {
    if (!c->isDestroyRequested() && c->typeName() == type) return c.get();
  }
  return nullptr;
}

std::string describe(const UiBinding& b) { return b.component + "." + b.operation; }

}  // namespace

void invokeBinding(const UiBinding& binding, Log& log, std::string_view owner) {
  Object* target = binding.target.get();
  if (!target) {
    log.write("ui: " + std::string(owner) + ": the target of " + describe(binding) + " is gone");
    return;
  }
  Component* c = findComponentNamed(*target, binding.component);
  if (!c || !c->typeInfo()) {
    log.write("ui: " + std::string(owner) + ": \"" + target->path() + "\" has no " + binding.component);
    return;
  }
  // A press that lands in the first frame of a scene (a key let go as the level appears)
  // reaches components whose start has not run, and whose references are not found yet.
  if (!c->hasStarted() && target->activeInHierarchy()) {
    log.write("ui: " + std::string(owner) + ": " + describe(binding) + " pressed before \"" + target->path() +
              "\" started; ignored");
    return;
  }
  try {
    c->typeInfo()->invoke(*c, binding.operation, binding.argument);
  } catch (const MetaError& e) {
    log.write("ui: " + std::string(owner) + ": " + e.what());
  }
}

// Reports at most one problem per binding, since each check needs what the one before it found.
// Items are numbered from 0.
std::vector<std::string> checkBindings(const std::vector<UiBinding>& bindings, std::string_view field) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const UiBinding& b = bindings[i];
    const std::string where = std::string(field) + " item " + std::to_string(i) + " (" + describe(b) + "): ";
    const Object* target = b.target.get();
    if (!target) {
      problems.push_back(where + "no target object");
      continue;
    }
    const Component* c = findComponentNamed(*target, b.component);
    if (!c || !c->typeInfo()) {
      problems.push_back(where + "object \"" + target->path() + "\" has no component " + b.component);
      continue;
    }
    const OperationInfo* op = c->typeInfo()->operation(b.operation);
    if (!op) {
      problems.push_back(where + b.component + " has no operation \"" + b.operation + "\"");
      continue;
    }
    // The cast relies on ArgKind listing its values in the same order as the alternatives of
    // OpArg; change both together.
    const auto given = static_cast<ArgKind>(b.argument.index());
    // A missing argument passes for any parameter. An int passes for a float parameter because
    // read stores a JSON 3 as an int, even when the operation takes a float.
    const bool fits = given == op->arg || given == ArgKind::None ||
                      (op->arg == ArgKind::Float && given == ArgKind::Int);
    if (!fits) problems.push_back(where + "the argument does not fit the operation's parameter");
  }
  return problems;
}

int RuntimeActions::add(Action action) {
  // Ids start at 1 and are not reused, not even after clear, so an old id cannot remove a newer
  // action.
  actions_.emplace_back(nextId_, std::move(action));
  return nextId_++;
}

void RuntimeActions::remove(int id) {
  std::erase_if(actions_, [id](const auto& a) { return a.first == id; });
}

void RuntimeActions::dispatch() const {
  // Because the loop runs over a copy, an action removed by an earlier one in the same dispatch
  // still runs this time.
  const auto snapshot = actions_;
  for (const auto& a : snapshot) a.second();
}

void FieldCodec<UiBinding>::read(const Json& j, UiBinding& out, LoadContext& ctx) {
  if (!j.is_object()) detail::wrongType("a binding {target, component, operation[, argument]}", j);
  // Unknown keys are refused so that a misspelt "argument" is reported instead of silently
  // dropped.
  for (const auto& [key, value] : j.items()) {
    if (key != "target" && key != "component" && key != "operation" && key != "argument") {
      throw FieldError("unknown binding key \"" + key + "\"");
    }
  }
  for (const char* key : {"target", "component", "operation"}) {
    if (!j.contains(key)) throw FieldError(std::string("a binding needs \"") + key + "\"");
  }
  // The presence loop has to come first, because indexing a const Json needs the key to exist.
  if (!j["component"].is_string() || !j["operation"].is_string()) {
    throw FieldError("a binding's component and operation are strings");
  }
  UiBinding b;
  Object* target = ctx.resolveObject(j["target"]);
  if (!target) throw FieldError("a binding needs a target object");
  b.target = Ref<Object>(target);
  b.component = j["component"].get<std::string>();
  b.operation = j["operation"].get<std::string>();
  if (const auto it = j.find("argument"); it != j.end()) {
    // The integer test must precede is_number, which is true for integers too: 3 stays an int, 3.0
    // becomes a float.
    if (it->is_number_integer()) b.argument = it->get<int>();
    else if (it->is_number()) b.argument = it->get<float>();
    else if (it->is_string()) b.argument = it->get<std::string>();
    else throw FieldError("a binding's argument is a number or a string, not " + detail::jsonKind(*it));
  }
  // Assigned last, so a binding that throws on the way leaves out unchanged.
  out = std::move(b);
}

Json FieldCodec<UiBinding>::write(const UiBinding& b) {
  Json j = {{"target", b.target ? Json(b.target->path()) : Json(nullptr)},
            {"component", b.component},
            {"operation", b.operation}};
  // With no argument set, none of the branches matches and the key is omitted, which read accepts.
  if (const int* i = std::get_if<int>(&b.argument)) j["argument"] = *i;
  else if (const float* f = std::get_if<float>(&b.argument)) j["argument"] = *f;
  else if (const std::string* s = std::get_if<std::string>(&b.argument)) j["argument"] = *s;
  return j;
}

}  // namespace tiptoe
