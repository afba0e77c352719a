#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {

class Object;

/// Runs an AnimationController on an object: keeps its parameter values, its current
/// state and a cross-fade, moves the child objects its clips name, and calls the
/// operations of its clips' events. The AnimationSystem advances it after the frame
/// updates, in game time (a paused game's animations stand still).
///
/// Setting a parameter the controller does not have, or with the wrong type, writes
/// one log line for that name and changes nothing.
class Animator : public Component {
 public:
  std::shared_ptr<AnimationController> controller;
  float speed = 1.0f;  ///< multiplies every state's speed

  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(std::string_view name) const;
  int GetInt(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  /// The state playing (the target of a cross-fade in progress); empty before the
  /// first evaluation.
  std::string_view currentState() const;
  /// Seconds the current state has played, speed included.
  double stateTime() const { return current_.time; }
  bool inTransition() const { return fading_; }

  /// Advances by `dt` s: events, transitions, then the pose.
  void evaluate(float dt);

  void onEnable() override;
  void onDisable() override;

 private:
  struct Run {
    int state = -1;
    double time = 0.0;       ///< unwrapped state time
    double firedUpTo = -1.0; ///< events up to this unwrapped time have fired
  };
  using ParamType = AnimationController::ParamType;

  bool ready();
  float* param(std::string_view name, ParamType type, const char* what);
  const float* paramOrNull(std::string_view name, ParamType type) const;
  void warn(std::string_view name, const std::string& line) const;
  float stateSpeed(int state) const;
  bool conditionsHold(const AnimationController::Transition& t) const;
  bool tryTransition();
  void enter(int state, float fade);
  void fireEvents(Run& run);
  void callEvent(const AnimationController::Event& e);
  void applyPose();
  Object* target(int binding);

  const AnimationController* bound_ = nullptr;
  std::vector<float> values_;
  std::vector<Ref<Object>> targets_;
  std::vector<bool> resolved_;
  Run current_;
  Run previous_;
  bool fading_ = false;
  float fadeLength_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  mutable std::vector<std::string> warned_;
};

}  // namespace tiptoe
