#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// Drifts its object in one random horizontal direction for ever, 0.05 m a physics
/// step (2.5 m/s at the default step). Nothing stops or turns it, so it suits things
/// that may leave the scene: far clouds, a bird passing over.
class Random_movement : public Component {
 public:
  void start() override;
  void physicsStep() override;

  Vec3 direction() const { return driftDirection; }

  static constexpr float kStepLength = 1.0f / 20.0f;  ///< m a physics step

 private:
  friend void registerRandom_movement(TypeRegistry& registry);

  Vec3 driftDirection{0.0f};
};

void registerRandom_movement(TypeRegistry& registry);

}  // namespace tiptoe::game
