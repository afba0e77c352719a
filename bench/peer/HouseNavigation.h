#pragma once
#include <memory>
#include <string>

#include "bench/peer/BenchArgs.h"

namespace tiptoe {
class World;
class NavigationModule;
class NavigationService;
}  // namespace tiptoe

namespace tiptoe::peer {

class HouseDriver;

/// Our navigation module on the house: the mesh built from the level's colliders with
/// the workload's parameters, and the path queries the guards ask for.
class HouseNavigation {
 public:
  explicit HouseNavigation(World& world);
  ~HouseNavigation();
  HouseNavigation(const HouseNavigation&) = delete;
  HouseNavigation& operator=(const HouseNavigation&) = delete;

  /// Builds the mesh from the world's walkable colliders; false when nothing was built.
  bool build();
  /// Hands the driver its path queries.
  void attach(HouseDriver& driver) const;
  int polygonCount() const;
  NavigationService& service() const;

 private:
  World& world_;
  std::unique_ptr<NavigationModule> module_;
};

}  // namespace tiptoe::peer
