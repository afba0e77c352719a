#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace tiptoe {

AnimationSystem::AnimationSystem(World& world) : world_(world) {}

AnimationSystem::~AnimationSystem() {
  if (world_.services().find<AnimationSystem>() == this) world_.services().remove<AnimationSystem>();
}

void AnimationSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::afterUpdate(World& world) {
  const float dt = world.time().frameDelta;
  // Events may switch objects (and so animators) on and off: walk a snapshot and
  // skip what went away meanwhile.
  const auto snapshot = animators_;
  for (Animator* a : snapshot) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
    a->evaluate(dt);
  }
}

}  // namespace tiptoe
