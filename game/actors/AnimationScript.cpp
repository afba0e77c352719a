/*
 * Adds small steps to the object's current local rotation, position and scale each frame, so
 * switching a motion off leaves the object where it was, not in its placed pose. The swing moves
 * along the rotation the spin has just changed, so using both bends the swing's path.
 */
#include "game/actors/AnimationScript.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::game {

void AnimationScript::update() {
  // The timers stand still too, so a motion switched back on resumes in mid-phase.
  if (!animate) return;
  const float dt = time().frameDelta;
  if (spin) Spin(dt);
  if (swing) Swing(dt);
  if (pulse) Pulse(dt);
}

void AnimationScript::Spin(float dt) {
  Object& o = object();
  // Multiplying on the right turns about the object's own axes. Angles (0, 90, 0) at speed 2 over
  // 0.01 s give 1.8 degrees.
  o.setLocalRotation(o.localRotation() * eulerDegrees(spinAngles * spinSpeed * dt));
}

void AnimationScript::Swing(float dt) {
  swingTimer += dt;
  Object& o = object();
  o.setLocalPosition(o.localPosition() + o.localRotation() * Vec3(0.0f, 0.0f, swingStep));
  // With swingTime 1 the step changes sign at about 1, 3 and 5 s: one second out, then two seconds
  // each way.
  if (swingTimer >= swingTime) {
    swingTimer = 0.0f;
    // Turning only at every second phase change makes the first phase a half swing
    // out from the placed position, so the swing stays centred on it.
    if (swingForward) {
      swingForward = false;
      swingStep = -swingStep;
    } else {
      swingForward = true;
    }
  }
}

void AnimationScript::Pulse(float dt) {
  pulseTimer += dt;
  const Vec3 target = towardScaleB ? scaleB : scaleA;
  // The clamp stops a long frame from overshooting: speed 3 over 0.5 s gives 1.5, cut to 1, which
  // lands on the target.
  const float f = std::clamp(pulseSpeed * dt, 0.0f, 1.0f);
  Object& o = object();
  const Vec3 current = o.localScale();
  o.setLocalScale(current + (target - current) * f);
  if (pulseTimer >= pulseTime) {
    pulseTimer = 0.0f;
    towardScaleB = !towardScaleB;
  }
}

void registerAnimationScript(TypeRegistry& registry) {
  registerType<AnimationScript>(registry, "AnimationScript", [](TypeBuilder<AnimationScript>& t) {
    t.field("animate", &AnimationScript::animate);
    t.field("spin", &AnimationScript::spin);
    t.field("swing", &AnimationScript::swing);
    t.field("pulse", &AnimationScript::pulse);
    t.field("spinAngles", &AnimationScript::spinAngles);
    t.field("spinSpeed", &AnimationScript::spinSpeed);
    t.field("swingStep", &AnimationScript::swingStep);
    t.state("swingForward", &AnimationScript::swingForward);
    t.field("swingTime", &AnimationScript::swingTime);
    t.state("swingTimer", &AnimationScript::swingTimer);
    t.field("scaleA", &AnimationScript::scaleA);
    t.field("scaleB", &AnimationScript::scaleB);
    t.state("towardScaleB", &AnimationScript::towardScaleB);
    t.field("pulseSpeed", &AnimationScript::pulseSpeed);
    t.field("pulseTime", &AnimationScript::pulseTime);
    t.state("pulseTimer", &AnimationScript::pulseTimer);
  });
}

}  // namespace tiptoe::game
