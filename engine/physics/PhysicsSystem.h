#pragma once
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/WorldSystem.h"

namespace tiptoe {

class PhysicsWorld;

/// Steps the physics world at the world's fixed step, after the components' own
/// physics-step hooks, so a mover moved there is seen by the triggers of that step.
class PhysicsSystem : public WorldSystem {
 public:
  /// `section` is the project's "physics" settings, re-read when layer names change.
  PhysicsSystem(PhysicsWorld& physics, nlohmann::json section = {});
  void physicsStep(World& world, float step) override;

 private:
  PhysicsWorld& physics_;
  nlohmann::json section_;
  std::array<std::string, 32> layerNames_;
};

}  // namespace tiptoe
