#pragma once
#include <vector>

#include "engine/core/WorldSystem.h"

namespace tiptoe {

class Animator;
class World;

/// Advances every enabled Animator after the frame updates, by the frame's game time.
class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World& world);
  /// Withdraws itself from the world's services if it is the one provided there.
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void add(Animator& animator);
  void remove(Animator& animator);
  void afterUpdate(World& world) override;

 private:
  World& world_;
  std::vector<Animator*> animators_;
};

}  // namespace tiptoe
