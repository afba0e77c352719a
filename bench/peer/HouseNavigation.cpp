/*
 * Owns a navigation module for as long as the object lives: the constructor installs it in the
 * world with fixed bake settings and the destructor uninstalls it. Baking is a separate step, so
 * the level can be created in between.
 */
#include "bench/peer/HouseNavigation.h"

#include "bench/peer/HouseDriver.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationModule.h"
#include "engine/nav/NavigationService.h"

namespace tiptoe::peer {

HouseNavigation::HouseNavigation(World& world) : world_(world) {
  // The reference bakes with these; everything else is at both engines' Recast defaults
  // (region min 8 / merge 20, edge 12 m / 1.3, detail 6 / 1).
  Json project;
  // Radius, height and slope repeat the capsule values in HouseScene.cpp (0.4, 2 * 0.9 and 45);
  // change them together.
  project["navigation"] = {
      {"cellSize", 0.2},      {"cellHeight", 0.2},     {"agentHeight", 1.8},       {"agentRadius", 0.4},
      {"agentMaxClimb", 0.4}, {"agentMaxSlope", 45.0}, {"regionMinSize", 8.0},     {"regionMergeSize", 20.0},
      {"edgeMaxLength", 12.0}, {"edgeMaxError", 1.3},  {"detailSampleDistance", 6.0}, {"detailSampleMaxError", 1.0},
  };
  module_ = std::make_unique<NavigationModule>();
  module_->install(world, ModuleContext{project, {}, true});
}

HouseNavigation::~HouseNavigation() { module_->uninstall(world_); }

NavigationService& HouseNavigation::service() const { return *module_->service(); }

bool HouseNavigation::build() { return service().rebuild(world_); }

int HouseNavigation::polygonCount() const {
  const NavMesh* mesh = service().mesh();
  return mesh ? mesh->polygonCount() : 0;
}

// The stored query holds a plain pointer to the service, so this object must outlive the driver's
// last query. The result replaces whatever `out` held.
void HouseNavigation::attach(HouseDriver& driver) const {
  NavigationService* nav = &service();
  driver.queryPath = [nav](Vec3 from, Vec3 to, std::vector<Vec3>& out) {
    out = nav->findPath(from, to);
    return !out.empty();
  };
}

}  // namespace tiptoe::peer
