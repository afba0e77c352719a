/*
 * Runs one object's state machine: parameters are set from outside, and evaluate moves time on,
 * fires clip events, writes the pose and takes at most one transition. Parameter values, resolved
 * targets and the current and outgoing runs belong to this animator, while the shared controller
 * is only read. Before using them, setters and evaluate go through ready, which rebuilds that
 * state when the controller has changed. Run times are unwrapped, counting on past the clip's
 * length, so looping events and exit times can tell one pass from the next.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MetaError.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tiptoe {

namespace {
using C = AnimationController;

const char* paramTypeName(C::ParamType t) {
  switch (t) {
    case C::ParamType::Bool: return "bool";
    case C::ParamType::Int: return "int";
    case C::ParamType::Float: return "float";
    case C::ParamType::Trigger: return "trigger";
  }
  return "?";
}

// Holds the first or last value outside the keys and interpolates between neighbours inside. With
// keys at 0, 1 and 3 and t = 1.5, hi is the key at 3, lo the one at 1, and f = 0.5 / 2 = 0.25. The
// two early returns ensure that hi is neither the first key nor the end, so hi - 1 is valid. The
// list must not be empty.
Vec3 sampleVec(const std::vector<C::Key>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const C::Key& k) { return x < k.time; });
  const auto lo = hi - 1;
  const float f = (t - lo->time) / (hi->time - lo->time);
  return glm::mix(lo->value, hi->value, f);
}

Quat sampleQuat(const std::vector<C::Key>& keys, float t) {
  if (t <= keys.front().time) return keys.front().rotation;
  if (t >= keys.back().time) return keys.back().rotation;
  const auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const C::Key& k) { return x < k.time; });
  const auto lo = hi - 1;
  const float f = (t - lo->time) / (hi->time - lo->time);
  return glm::slerp(lo->rotation, hi->rotation, f);
}

/// Clip time of an unwrapped state time.
float clipTime(const C::Clip& clip, double t) {
  // With length 2, a time of 5 gives 1 when looping and 2 when not, so a finished clip holds its
  // last pose.
  if (clip.loop) return static_cast<float>(std::fmod(t, static_cast<double>(clip.length)));
  return static_cast<float>(std::min(t, static_cast<double>(clip.length)));
}

// One slot per controller binding. set tells a binding the state moves from one it leaves alone,
// which must not be overwritten with the defaults here.
struct PoseValue {
  bool set = false;
  Vec3 v{0.0f};
  Quat q{1.0f, 0.0f, 0.0f, 0.0f};
};

// Fills both v and q for every track; applyPose later uses the one that fits the binding's
// property. If two tracks share a binding, the later one wins.
void samplePose(const C::State& s, double t, std::vector<PoseValue>& out) {
  const float ct = clipTime(s.clip, t);
  for (const C::Track& track : s.clip.tracks) {
    PoseValue& p = out[static_cast<std::size_t>(track.binding)];
    p.set = true;
    p.v = sampleVec(track.keys, ct);
    p.q = sampleQuat(track.keys, ct);
  }
}
}  // namespace

// ---- parameters ----

bool Animator::ready() {
  // Rebinds when the controller pointer differs from the one last used: values return to their
  // defaults, targets are looked up again, and both runs and any fade are dropped. Indices from
  // the old controller would not fit the new one's lists.
  if (!controller) return false;
  if (bound_ != controller.get()) {
    bound_ = controller.get();
    values_.clear();
    for (const C::Parameter& p : bound_->parameters) values_.push_back(p.defaultValue);
    targets_.assign(bound_->bindings.size(), Ref<Object>());
    resolved_.assign(bound_->bindings.size(), false);
    current_ = Run{};
    previous_ = Run{};
    fading_ = false;
  }
  return true;
}

// Writes one line per name for this animator, so a faulty call made each frame does not flood the
// log. Parameter names, object paths and operation names share the list, and a second, different
// problem with the same name stays silent.
void Animator::warn(std::string_view name, const std::string& line) const {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  log().write(line);
}

// Gives the setters a writable slot, or logs once and returns null if there is no controller, no
// such parameter or another type. The pointer goes stale when ready rebuilds values_, so use it at
// once.
float* Animator::param(std::string_view name, ParamType type, const char* what) {
  const std::string who = "animator \"" + object().path() + "\"";
  if (!ready()) {
    warn(name, who + ": " + what + " \"" + std::string(name) + "\" ignored: no controller");
    return nullptr;
  }
  const int i = bound_->parameterIndex(name);
  if (i < 0) {
    warn(name, who + ": controller " + bound_->path() + " has no parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  const ParamType actual = bound_->parameters[static_cast<std::size_t>(i)].type;
  if (actual != type) {
    warn(name, who + ": parameter \"" + std::string(name) + "\" is a " + paramTypeName(actual) + ", not a " + paramTypeName(type));
    return nullptr;
  }
  return &values_[static_cast<std::size_t>(i)];
}

const float* Animator::paramOrNull(std::string_view name, ParamType type) const {
  // Being const, this cannot bind the controller. Until a setter or evaluate has done so, the
  // getters report false or 0 rather than the controller's defaults.
  if (!bound_ || bound_ != controller.get()) return nullptr;
  const int i = bound_->parameterIndex(name);
  if (i < 0 || bound_->parameters[static_cast<std::size_t>(i)].type != type) return nullptr;
  return &values_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(std::string_view name, bool value) {
  if (float* p = param(name, ParamType::Bool, "SetBool")) *p = value ? 1.0f : 0.0f;
}
void Animator::SetInt(std::string_view name, int value) {
  if (float* p = param(name, ParamType::Int, "SetInt")) *p = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  // NaN and infinity become 0, so they cannot reach the conditions or a state's speed.
  if (float* p = param(name, ParamType::Float, "SetFloat")) *p = std::isfinite(value) ? value : 0.0f;
}
void Animator::SetTrigger(const std::string& name) {
  // Stays set until a transition that tests it is taken or ResetTrigger clears it, so it may be
  // set well before it is used.
  if (float* p = param(name, ParamType::Trigger, "SetTrigger")) *p = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
  if (float* p = param(name, ParamType::Trigger, "ResetTrigger")) *p = 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const float* p = paramOrNull(name, ParamType::Bool);
  // A trigger can be read as a bool too: true while it is set and not yet consumed.
  if (!p) p = paramOrNull(name, ParamType::Trigger);
  return p && *p != 0.0f;
}
int Animator::GetInt(std::string_view name) const {
  const float* p = paramOrNull(name, ParamType::Int);
  return p ? static_cast<int>(*p) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const float* p = paramOrNull(name, ParamType::Float);
  return p ? *p : 0.0f;
}

std::string_view Animator::currentState() const {
  if (!bound_ || current_.state < 0) return {};
  return bound_->states[static_cast<std::size_t>(current_.state)].name;
}

// ---- evaluation ----

float Animator::stateSpeed(int state) const {
  const C::State& s = bound_->states[static_cast<std::size_t>(state)];
  float v = s.speed * speed;
  if (s.speedParameter >= 0) v *= values_[static_cast<std::size_t>(s.speedParameter)];
  // Never negative, so run times do not go backwards; fireEvents depends on that.
  return std::max(0.0f, v);
}

bool Animator::conditionsHold(const C::Transition& t) const {
  if (t.exitTime) {
    const C::State& from = bound_->states[static_cast<std::size_t>(current_.state)];
    // Time is counted in clip lengths and not wrapped: with length 2 and exitTime 1.5 the wait
    // ends at 3 s of state time, looping or not. The small tolerance accepts a sum that lands just
    // short because of rounding.
    if (current_.time / from.clip.length < *t.exitTime - 1e-6) return false;
  }
  for (const C::Condition& c : t.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.test) {
      case C::Test::IsTrue:
      case C::Test::Trigger: ok = v != 0.0f; break;
      case C::Test::IsFalse: ok = v == 0.0f; break;
      case C::Test::Greater: ok = v > c.value; break;
      case C::Test::Less: ok = v < c.value; break;
      case C::Test::Equals: ok = v == c.value; break;
      case C::Test::NotEquals: ok = v != c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::tryTransition() {
  // Any-state transitions first, then the current state's, each in file order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const C::Transition& t : bound_->transitions) {
      const bool any = t.from < 0;
      if (any != (pass == 0)) continue;
      if (!any && t.from != current_.state) continue;
      // Without this, an any-state transition whose conditions keep holding would restart its
      // target again and again.
      if (any && t.to == current_.state && !t.toSelf) continue;
      if (!conditionsHold(t)) continue;
      // Triggers are cleared only for the transition taken; one that failed on another condition
      // leaves its triggers set for a later frame.
      for (const C::Condition& c : t.conditions) {
        if (c.test == C::Test::Trigger) values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
      }
      enter(t.to, t.duration);
      return true;
    }
  }
  return false;
}

void Animator::enter(int state, float fade) {
  // The first state has nothing to fade from, so it starts at once even if a fade is given.
  fading_ = fade > 0.0f && current_.state >= 0;
  if (fading_) {
    previous_ = current_;
    fadeLength_ = fade;
    fadeElapsed_ = 0.0f;
  }
  // firedUpTo starts below zero so that an event at time 0 counts as not yet fired.
  current_ = Run{state, 0.0, -1.0};
}

// Called by AnimationSystem with the frame's game time. The first call enters the start state at
// time 0 without using dt. During a fade both runs advance at their own speeds, but only the
// current one fires events.
void Animator::evaluate(float dt) {
  if (!ready() || bound_->states.empty()) return;
  if (current_.state < 0) {
    enter(bound_->startState, 0.0f);
  } else {
    current_.time += static_cast<double>(dt) * stateSpeed(current_.state);
    if (fading_) {
      previous_.time += static_cast<double>(dt) * stateSpeed(previous_.state);
      fadeElapsed_ += dt;
      // Cleared before the transition check below, so the frame that ends a fade may already start
      // the next transition. With a length of 0.1 and steps of 0.04 that is the third frame.
      if (fadeElapsed_ >= fadeLength_) fading_ = false;
    }
  }
  fireEvents(current_);
  // The pose of the time reached first, so a state left now still shows its end
  // (a throw cue ends at its last key, not one frame short of it).
  applyPose();
  // One transition a frame, so a chain of states shows each for at least a frame.
  if (!fading_ && tryTransition()) {
    fireEvents(current_);
    applyPose();
  }
}

// Fires the events in the span after firedUpTo up to the present time, so each is called once
// however long the frame was. For a looping clip of length 1 going from 0.9 to 2.1, an event at 0
// fires for 1.0 and 2.0, and one at 0.5 only for 1.5.
void Animator::fireEvents(Run& run) {
  const C::Clip& clip = bound_->states[static_cast<std::size_t>(run.state)].clip;
  if (clip.events.empty()) {
    run.firedUpTo = run.time;
    return;
  }
  const double length = clip.length;
  // A clip that does not loop stops at its length, so once its end is reached the next line
  // returns early.
  const double to = clip.loop ? run.time : std::min(run.time, length);
  if (to <= run.firedUpTo) return;
  const double from = run.firedUpTo;
  // Moved on before any event is called, so the span is already marked as done while handlers run.
  run.firedUpTo = to;
  // Unwrapped: pass k of a looping clip holds its events at k * length + time.
  const long firstPass = clip.loop ? static_cast<long>(std::floor(std::max(from, 0.0) / length)) : 0;
  const long lastPass = clip.loop ? static_cast<long>(std::floor(to / length)) : 0;
  // At most 64 passes are handled per call, which bounds the work when a tiny clip meets a long
  // frame; events of passes beyond that are dropped.
  for (long k = firstPass; k <= lastPass && k - firstPass < 64; ++k) {
    for (const C::Event& e : clip.events) {
      const double at = static_cast<double>(k) * length + e.time;
      if (at > from && at <= to) callEvent(e);
    }
  }
}

void Animator::callEvent(const C::Event& e) {
  Object* o = e.path.empty() ? &object() : object().findDescendant(e.path);
  const std::string who = "animator \"" + object().path() + "\" event " + e.operation;
  if (!o) {
    warn(e.path, who + ": no object \"" + e.path + "\"");
    return;
  }
  for (const auto& c : o->components()) {
    // Components about to be destroyed or without type information cannot take the call.
    if (c->isDestroyRequested() || !c->typeInfo()) continue;
    if (!e.component.empty() && c->typeName() != e.component) continue;
    const OperationInfo* op = c->typeInfo()->operation(e.operation);
    if (!op) continue;
    try {
      op->invoke(*c, e.argument);
    } catch (const MetaError& err) {
      log().write(who + ": " + err.what());
    }
    // Only the first matching component is called. Returning here also means the loop does not go
    // on over a component list the operation may have changed.
    return;
  }
  warn(e.operation, who + ": \"" + o->path() + "\" has no component with that operation");
}

Object* Animator::target(int binding) {
  const auto i = static_cast<std::size_t>(binding);
  // Looked up once per binding, even when nothing is found: a missing object is not searched for
  // again until ready rebinds.
  if (!resolved_[i]) {
    resolved_[i] = true;
    const std::string& path = bound_->bindings[i].path;
    Object* o = path.empty() ? &object() : object().findDescendant(path);
    if (!o) warn(path, "animator \"" + object().path() + "\": controller " + bound_->path() + " moves \"" + path +
                           "\", which is not below it");
    targets_[i] = Ref<Object>(o);
  }
  return targets_[i].get();
}

void Animator::applyPose() {
  const std::size_t n = bound_->bindings.size();
  if (n == 0) return;
  std::vector<PoseValue> pose(n);
  samplePose(bound_->states[static_cast<std::size_t>(current_.state)], current_.time, pose);
  if (fading_) {
    std::vector<PoseValue> from(n);
    samplePose(bound_->states[static_cast<std::size_t>(previous_.state)], previous_.time, from);
    // With a fade of 0.2 s and 0.05 s elapsed, w is 0.25: a quarter of the new state and three
    // quarters of the old.
    const float w = std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
      if (!from[i].set) continue;
      // A binding only the outgoing state moves keeps that state's value unblended until the fade
      // ends. One only the new state moves takes its value in full at once.
      if (!pose[i].set) {
        pose[i] = from[i];
        continue;
      }
      pose[i].v = glm::mix(from[i].v, pose[i].v, w);
      pose[i].q = glm::slerp(from[i].q, pose[i].q, w);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!pose[i].set) continue;
    Object* o = target(static_cast<int>(i));
    if (!o) continue;
    switch (bound_->bindings[i].property) {
      case C::Property::Position:
        // The setters are called only when the value differs, so a pose that holds still causes no
        // writes.
        if (o->localPosition() != pose[i].v) o->setLocalPosition(pose[i].v);
        break;
      case C::Property::Rotation:
        if (o->localRotation() != pose[i].q) o->setLocalRotation(pose[i].q);
        break;
      case C::Property::Scale:
        if (o->localScale() != pose[i].v) o->setLocalScale(pose[i].v);
        break;
    }
  }
}

void Animator::onEnable() {
  // With no AnimationSystem provided at this moment the animator is not registered, and so is not
  // advanced.
  if (AnimationSystem* s = world().services().find<AnimationSystem>()) s->add(*this);
}

void Animator::onDisable() {
  if (AnimationSystem* s = world().services().find<AnimationSystem>()) s->remove(*this);
}

}  // namespace tiptoe
