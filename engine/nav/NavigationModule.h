#pragma once
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/core/WorldSystem.h"

namespace tiptoe {

class NavigationService;

/// Registers NavAgent.
void registerNavTypes(TypeRegistry& registry);

/// Walks the agents once a frame, after the frame updates (so destinations set there
/// count at once) and before the late updates.
class NavigationSystem : public WorldSystem {
 public:
  explicit NavigationSystem(NavigationService& service) : service_(service) {}
  void afterUpdate(World& world) override;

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
