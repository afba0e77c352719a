/*
 * Turns controller JSON into an AnimationController and refuses the whole file at the first
 * mistake. Loading reads the text and parses it strictly, then a Parser walks the document and
 * replaces names with indices, so Animator can index the lists without searching. The order
 * matters: parameters come before states, and all state names before clips, the start state and
 * transitions, because each reference is looked up among what has been added so far. Errors leave
 * as exceptions, so no half-built controller is returned.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/StrictJson.h"
#include "engine/core/TypeRegistry.h"

namespace tiptoe {

// Exact, case-sensitive search that returns -1 for a missing name, so test the result before
// indexing. The parser also uses it to detect duplicates.
int AnimationController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimationController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

namespace {

using Json = nlohmann::json;
using C = AnimationController;

/// Builds one controller, throwing with the file and the item in every message.
class Parser {
 public:
  // types may be null, in which case event operations are not checked. Otherwise the registry must
  // outlive the parser, which keeps only the pointer.
  Parser(std::string source, const TypeRegistry* types) : source_(std::move(source)), types_(types) {}

  // c_ is a plain pointer to the controller under construction for the helpers to fill; the shared
  // pointer here keeps it alive. An exception on the way discards everything built so far.
  std::shared_ptr<C> parse(const Json& doc) {
    auto c = std::make_shared<C>();
    c_ = c.get();
    if (!doc.is_object()) fail("the file", "must be a JSON object");
    checkKeys(doc, {"parameters", "start", "states", "transitions"}, "the file");
    if (const auto it = doc.find("parameters"); it != doc.end()) {
      list(*it, "parameters");
      for (std::size_t i = 0; i < it->size(); ++i) parameter((*it)[i], i);
    }
    const auto states = doc.find("states");
    if (states == doc.end()) fail("the file", "needs \"states\"");
    list(*states, "states");
    if (states->empty()) fail("states", "needs at least one state");
    // Names first, so clips and transitions may refer to any state.
    for (std::size_t i = 0; i < states->size(); ++i) stateName((*states)[i], i);
    for (std::size_t i = 0; i < states->size(); ++i) stateBody((*states)[i], i);
    // Without "start", startState stays 0, the first state listed.
    if (const auto it = doc.find("start"); it != doc.end()) {
      if (!it->is_string()) fail("start", "must be a state name");
      c->startState = stateRef(it->get<std::string>(), "start");
    }
    if (const auto it = doc.find("transitions"); it != doc.end()) {
      list(*it, "transitions");
      for (std::size_t i = 0; i < it->size(); ++i) transition((*it)[i], i);
    }
    c->setPath(source_);
    return c;
  }

 private:
  // Builds messages such as: animation controller door.json: state "Open" clip: length must be
  // above 0. Since it never returns, callers may use a value straight after the check that guards
  // it.
  [[noreturn]] void fail(const std::string& item, const std::string& what) const {
    throw std::runtime_error("animation controller " + source_ + ": " + item + ": " + what);
  }

  // Refusing unknown keys makes a misspelt "lenght" stop the load instead of silently leaving the
  // default length in place.
  void checkKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& item) const {
    for (const auto& [key, value] : j.items()) {
      bool known = false;
      for (const char* a : allowed) known = known || key == a;
      if (!known) fail(item, "unknown key \"" + key + "\"");
    }
  }
  void list(const Json& j, const std::string& item) const {
    if (!j.is_array()) fail(item, "must be a list");
  }
  // A missing optional key gives "", the same as an empty string in the file. An empty string also
  // passes when the key is required, so callers that need real text test for it themselves.
  std::string str(const Json& j, const char* key, const std::string& item, bool required = true) const {
    const auto it = j.find(key);
    if (it == j.end()) {
      if (required) fail(item, std::string("needs \"") + key + "\"");
      return {};
    }
    if (!it->is_string()) fail(item, std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
  }
  float num(const Json& j, const char* key, const std::string& item, float fallback) const {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) fail(item, std::string("\"") + key + "\" must be a number");
    const float v = it->get<float>();
    // Tested after the conversion to float, because a number such as 1e39 is valid JSON but too
    // large for a float.
    if (!std::isfinite(v)) fail(item, std::string("\"") + key + "\" must be finite");
    return v;
  }
  // Works only once every state name has been added, which is why parse makes two passes over the
  // states.
  int stateRef(const std::string& name, const std::string& item) const {
    const int i = c_->stateIndex(name);
    if (i < 0) fail(item, "no state named \"" + name + "\"");
    return i;
  }
  int paramRef(const std::string& name, const std::string& item) const {
    const int i = c_->parameterIndex(name);
    if (i < 0) fail(item, "no parameter named \"" + name + "\"");
    return i;
  }

  void parameter(const Json& j, std::size_t index) {
    std::string item = "parameter " + std::to_string(index);
    if (!j.is_object()) fail(item, "must be an object");
    checkKeys(j, {"name", "type", "default"}, item);
    C::Parameter p;
    p.name = str(j, "name", item);
    // From here on errors give the name as well as the index, for example: parameter 2 "Throw".
    item += " \"" + p.name + "\"";
    if (p.name.empty()) fail(item, "needs a name");
    if (c_->parameterIndex(p.name) >= 0) fail(item, "is declared twice");
    const std::string type = str(j, "type", item);
    if (type == "bool") p.type = C::ParamType::Bool;
    else if (type == "int") p.type = C::ParamType::Int;
    else if (type == "float") p.type = C::ParamType::Float;
    else if (type == "trigger") p.type = C::ParamType::Trigger;
    else fail(item, "unknown type \"" + type + "\" (bool, int, float, trigger)");
    // Without a default the value stays 0, which is false for a bool and not set for a trigger. A
    // trigger with default true starts out set.
    if (const auto it = j.find("default"); it != j.end()) {
      if (p.type == C::ParamType::Bool || p.type == C::ParamType::Trigger) {
        if (!it->is_boolean()) fail(item, "default must be true or false");
        p.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
      } else if (p.type == C::ParamType::Int) {
        // 2 is accepted and 2.0 is not, since JSON numbers with a fraction part are held as
        // floating point.
        if (!it->is_number_integer()) fail(item, "default must be a whole number");
        p.defaultValue = static_cast<float>(it->get<int>());
      } else {
        p.defaultValue = num(j, "default", item, 0.0f);
      }
    }
    c_->parameters.push_back(std::move(p));
  }

  // Adds exactly one state per list entry, so a state's index equals its position in the JSON.
  // stateBody relies on that to find the state it has to fill.
  void stateName(const Json& j, std::size_t index) {
    const std::string item = "state " + std::to_string(index);
    if (!j.is_object()) fail(item, "must be an object");
    C::State s;
    s.name = str(j, "name", item);
    if (s.name.empty()) fail(item, "needs a name");
    if (c_->stateIndex(s.name) >= 0) fail(item + " \"" + s.name + "\"", "is declared twice");
    c_->states.push_back(std::move(s));
  }

  void stateBody(const Json& j, std::size_t index) {
    // This reference stays valid only while no state is added; reading the clip appends to
    // bindings, not to states.
    C::State& s = c_->states[index];
    const std::string item = "state \"" + s.name + "\"";
    checkKeys(j, {"name", "clip", "speed", "speedParameter"}, item);
    s.speed = num(j, "speed", item, 1.0f);
    if (j.contains("speedParameter")) {
      s.speedParameter = paramRef(str(j, "speedParameter", item), item + " speedParameter");
      // Animator multiplies the speed by this value directly, so a bool, an int or a trigger is
      // refused here.
      if (c_->parameters[static_cast<std::size_t>(s.speedParameter)].type != C::ParamType::Float) {
        fail(item, "speedParameter must name a float parameter");
      }
    }
    // A state without a clip keeps the default one: length 1, no tracks and no events. At speed 1
    // an exitTime of 1.0 therefore leaves it after one second.
    if (const auto it = j.find("clip"); it != j.end()) clip(*it, item + " clip", s.clip);
  }

  void clip(const Json& j, const std::string& item, C::Clip& out) {
    if (!j.is_object()) fail(item, "must be an object");
    checkKeys(j, {"length", "loop", "tracks", "events"}, item);
    // Read first, because key and event times are checked against it.
    out.length = num(j, "length", item, 1.0f);
    // Animator takes looping times modulo the length and divides by it for exit times, so zero
    // must not get through.
    if (!(out.length > 0.0f)) fail(item, "length must be above 0");
    if (const auto it = j.find("loop"); it != j.end()) {
      if (!it->is_boolean()) fail(item, "loop must be true or false");
      out.loop = it->get<bool>();
    }
    if (const auto it = j.find("tracks"); it != j.end()) {
      list(*it, item + " tracks");
      for (std::size_t i = 0; i < it->size(); ++i) out.tracks.push_back(track((*it)[i], item + " track " + std::to_string(i), out.length));
    }
    if (const auto it = j.find("events"); it != j.end()) {
      list(*it, item + " events");
      for (std::size_t i = 0; i < it->size(); ++i) out.events.push_back(event((*it)[i], item + " event " + std::to_string(i), out.length));
      // Events may be listed in any order, unlike keys. The stable sort keeps file order for
      // events at the same time, so they fire as written.
      std::stable_sort(out.events.begin(), out.events.end(), [](const C::Event& a, const C::Event& b) { return a.time < b.time; });
    }
  }

  // Reads one track and ties it to a binding shared by the whole controller. At least one key is
  // required, since sampling reads the first and last key without checking for an empty list.
  C::Track track(const Json& j, const std::string& item, float length) {
    if (!j.is_object()) fail(item, "must be an object");
    checkKeys(j, {"path", "property", "keys"}, item);
    C::Binding b;
    b.path = str(j, "path", item, false);
    const std::string prop = str(j, "property", item);
    if (prop == "position") b.property = C::Property::Position;
    else if (prop == "rotation") b.property = C::Property::Rotation;
    else if (prop == "scale") b.property = C::Property::Scale;
    else fail(item, "unknown property \"" + prop + "\" (position, rotation, scale)");
    C::Track t;
    t.binding = bindingIndex(b);
    const auto keys = j.find("keys");
    if (keys == j.end()) fail(item, "needs \"keys\"");
    list(*keys, item + " keys");
    if (keys->empty()) fail(item, "needs at least one key");
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const std::string keyItem = item + " key " + std::to_string(i);
      const Json& k = (*keys)[i];
      if (!k.is_object()) fail(keyItem, "must be an object {time, value}");
      checkKeys(k, {"time", "value"}, keyItem);
      C::Key key;
      key.time = num(k, "time", keyItem, 0.0f);
      if (key.time < 0.0f || key.time > length) fail(keyItem, "time lies outside the clip's 0.." + std::to_string(length));
      // Strictly increasing times keep the gap between neighbouring keys above zero, and sampling
      // divides by that gap. A missing time counts as 0, so only the first key can leave it out.
      if (!t.keys.empty() && key.time <= t.keys.back().time) fail(keyItem, "keys must be in increasing time");
      const auto v = k.find("value");
      if (v == k.end() || !v->is_array() || v->size() != 3) fail(keyItem, "value must be [x, y, z]");
      for (int a = 0; a < 3; ++a) {
        if (!(*v)[a].is_number()) fail(keyItem, "value must be [x, y, z] numbers");
        key.value[a] = (*v)[a].get<float>();
      }
      // Converted once at load so that sampling can slerp quaternions; tracks of other properties
      // keep the identity rotation.
      if (b.property == C::Property::Rotation) key.rotation = eulerDegrees(key.value);
      t.keys.push_back(key);
    }
    return t;
  }

  // Returns the index of an equal path and property, adding them if new. When both "Idle" and
  // "Open" turn "Hinge", their tracks share one index, which lets a cross-fade blend the two.
  // Entries are only appended, so indices already handed out stay valid.
  int bindingIndex(const C::Binding& b) {
    for (std::size_t i = 0; i < c_->bindings.size(); ++i) {
      if (c_->bindings[i].path == b.path && c_->bindings[i].property == b.property) return static_cast<int>(i);
    }
    c_->bindings.push_back(b);
    return static_cast<int>(c_->bindings.size() - 1);
  }

  C::Event event(const Json& j, const std::string& item, float length) {
    if (!j.is_object()) fail(item, "must be an object");
    checkKeys(j, {"time", "path", "component", "operation", "argument"}, item);
    C::Event e;
    e.time = num(j, "time", item, 0.0f);
    // Both ends are allowed: an event at 1.2 in a clip of length 1.2 fires when the clip reaches
    // its end.
    if (e.time < 0.0f || e.time > length) fail(item, "time lies outside the clip");
    e.path = str(j, "path", item, false);
    e.component = str(j, "component", item, false);
    e.operation = str(j, "operation", item);
    if (const auto it = j.find("argument"); it != j.end()) {
      // Whole numbers are tested first because is_number is true for them too, and they would
      // otherwise be stored as floats.
      if (it->is_number_integer()) e.argument = it->get<int>();
      else if (it->is_number()) e.argument = it->get<float>();
      else if (it->is_string()) e.argument = it->get<std::string>();
      else fail(item, "argument must be a number or a string");
    }
    if (types_) checkOperation(e, item);
    return e;
  }

  // With a component named, that type must have the operation. Without one, a single registered
  // type having it is enough; whether the target object carries such a component shows only when
  // the event fires.
  void checkOperation(const C::Event& e, const std::string& item) const {
    if (!e.component.empty()) {
      const TypeInfo* t = types_->find(e.component);
      if (!t) fail(item, "no component type \"" + e.component + "\"");
      if (!t->operation(e.operation)) fail(item, e.component + " has no operation \"" + e.operation + "\"");
      return;
    }
    for (const TypeInfo* t : types_->all()) {
      if (t->operation(e.operation)) return;
    }
    fail(item, "no component type has an operation \"" + e.operation + "\"");
  }

  void transition(const Json& j, std::size_t index) {
    std::string item = "transition " + std::to_string(index);
    if (!j.is_object()) fail(item, "must be an object");
    checkKeys(j, {"from", "to", "conditions", "exitTime", "duration", "toSelf"}, item);
    const std::string from = str(j, "from", item);
    const std::string to = str(j, "to", item);
    item += " (" + from + " -> " + to + ")";
    C::Transition t;
    // "any" in "from" always means -1, even if a state has that name.
    t.from = from == "any" ? -1 : stateRef(from, item);
    t.to = stateRef(to, item);
    // Left unset when absent, which differs from 0: an unset exitTime adds no wait and does not
    // count as a reason to leave. Values above 1 are allowed, and 2.0 means two clip lengths.
    if (j.contains("exitTime")) {
      t.exitTime = num(j, "exitTime", item, 0.0f);
      if (*t.exitTime < 0.0f) fail(item, "exitTime must not be negative");
    }
    t.duration = num(j, "duration", item, 0.0f);
    if (t.duration < 0.0f) fail(item, "duration must not be negative");
    if (const auto it = j.find("toSelf"); it != j.end()) {
      if (!it->is_boolean()) fail(item, "toSelf must be true or false");
      t.toSelf = it->get<bool>();
    }
    if (const auto it = j.find("conditions"); it != j.end()) {
      list(*it, item + " conditions");
      for (std::size_t i = 0; i < it->size(); ++i) t.conditions.push_back(condition((*it)[i], item + " condition " + std::to_string(i)));
    }
    // A transition with neither would be taken as soon as its source state was entered. From any
    // state an exitTime alone is not enough either.
    if (t.conditions.empty() && !t.exitTime) fail(item, "needs conditions or an exitTime");
    if (t.from < 0 && t.conditions.empty()) fail(item, "a transition from any state needs conditions");
    c_->transitions.push_back(std::move(t));
  }

  // Accepts "parameter" plus at most one test and checks that the test suits the parameter's type.
  // A range such as above 1 and below 3 takes two conditions, since all conditions of a transition
  // must hold.
  C::Condition condition(const Json& j, const std::string& item) const {
    if (!j.is_object()) fail(item, "must be an object");
    checkKeys(j, {"parameter", "is", "greater", "less", "equals", "notEquals"}, item);
    C::Condition c;
    c.parameter = paramRef(str(j, "parameter", item), item);
    const C::ParamType type = c_->parameters[static_cast<std::size_t>(c.parameter)].type;
    const std::string& name = c_->parameters[static_cast<std::size_t>(c.parameter)].name;
    // checkKeys has already limited the keys, so the count alone tells how many tests there are:
    // one key means no test, two mean one.
    if (j.size() > 2) fail(item, "takes one test");
    if (type == C::ParamType::Trigger) {
      if (j.size() != 1) fail(item, "trigger \"" + name + "\" takes no test");
      c.test = C::Test::Trigger;
      return c;
    }
    if (j.size() != 2) fail(item, "needs a test for \"" + name + "\"");
    if (type == C::ParamType::Bool) {
      const auto it = j.find("is");
      if (it == j.end() || !it->is_boolean()) fail(item, "bool \"" + name + "\" is tested with {\"is\": true|false}");
      c.test = it->get<bool>() ? C::Test::IsTrue : C::Test::IsFalse;
      return c;
    }
    if (j.contains("is")) fail(item, "\"" + name + "\" is not a bool");
    if (j.contains("greater")) {
      c.test = C::Test::Greater;
      c.value = num(j, "greater", item, 0.0f);
    } else if (j.contains("less")) {
      c.test = C::Test::Less;
      c.value = num(j, "less", item, 0.0f);
    } else {
      if (type != C::ParamType::Int) fail(item, "float \"" + name + "\" is tested with greater or less");
      const bool eq = j.contains("equals");
      // Two keys are present, and "is", "greater" and "less" are ruled out, so the second is
      // "equals" or "notEquals". The lookup depends on this, because indexing a const JSON object
      // needs an existing key.
      const Json& v = j[eq ? "equals" : "notEquals"];
      if (!v.is_number_integer()) fail(item, "int \"" + name + "\" is compared with a whole number");
      c.test = eq ? C::Test::Equals : C::Test::NotEquals;
      c.value = static_cast<float>(v.get<int>());
    }
    return c;
  }

  std::string source_;
  const TypeRegistry* types_;
  C* c_ = nullptr;
};

}  // namespace

std::shared_ptr<AnimationController> parseAnimationController(const nlohmann::json& doc, const std::string& source,
                                                              const TypeRegistry* types) {
  return Parser(source, types).parse(doc);
}

std::shared_ptr<AnimationController> loadAnimationController(const std::filesystem::path& file,
                                                             const TypeRegistry* types) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("animation controller " + file.string() + ": cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  // Syntax errors become the same exception type as the parser's own, with the file named;
  // exceptions of other types pass through unchanged.
  try {
    doc = parseStrictJson(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error("animation controller " + file.string() + ": not valid JSON (" + withoutJsonTags(e.what()) + ")");
  }
  return parseAnimationController(doc, file.string(), types);
}

}  // namespace tiptoe
