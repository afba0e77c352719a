#pragma once
#include <memory>
#include <vector>

#include "bench/peer/BenchArgs.h"
#include "bench/peer/HouseDriver.h"
#include "bench/peer/HouseLayout.h"

namespace tiptoe {
class World;
class Object;
class PhysicsWorld;
class PhysicsModule;
}  // namespace tiptoe

namespace tiptoe::peer {

/// The level, the player and the guards of the workload as objects of our engine:
/// the ground and every obstacle a static box collider on "WORLD", capsules with a
/// character mover on "PLAYER" and "GUARD", and the object that drives them.
class HouseScene {
 public:
  HouseScene(World& world, const HouseLayout& layout, const BenchArgs& args);
  ~HouseScene();
  HouseScene(const HouseScene&) = delete;
  HouseScene& operator=(const HouseScene&) = delete;

  World& world() const { return world_; }
  PhysicsWorld& physics() const;
  HouseDriver& driver() const { return *driver_; }
  /// The ground and the obstacles, in the layout's order (ground first).
  const std::vector<Object*>& levelObjects() const { return level_; }

 private:
  World& world_;
  std::unique_ptr<PhysicsModule> physics_;
  std::vector<Object*> level_;
  HouseDriver* driver_ = nullptr;
};

}  // namespace tiptoe::peer
