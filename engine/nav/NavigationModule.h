#pragma once
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/core/WorldSystem.h"

namespace tiptoe {

class NavigationService;

/// Registers NavAgent.
void registerNavTypes(TypeRegistry& registry);

/// Walks the agents once a physics step, after the simulation: at a steady rate
/// whatever the frame rate, as the player's own moves. Destinations set in a frame
/// update count from the next step.
class NavigationSystem : public WorldSystem {
 public:
  explicit NavigationSystem(NavigationService& service) : service_(service) {}
  void physicsStep(World& world, float step) override;

 private:
  NavigationService& service_;
};

/// Provides the NavigationService and its system; reads the project's "navigation"
/// section (NavBuildSettings by name). The scene loader calls
/// NavigationService::rebuild (or setMesh with a mesh built in the background).
class NavigationModule : public EngineModule {
 public:
  NavigationModule();
  ~NavigationModule() override;
  std::string_view name() const override { return "navigation"; }
  void registerTypes(TypeRegistry& registry) override { registerNavTypes(registry); }
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

  NavigationService* service() const { return service_.get(); }

 private:
  std::unique_ptr<NavigationService> service_;
  std::unique_ptr<NavigationSystem> system_;
};

}  // namespace tiptoe
