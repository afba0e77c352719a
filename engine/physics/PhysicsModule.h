#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace tiptoe {

class PhysicsWorld;
class PhysicsSystem;

/// Registers BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody
/// and CharacterMover.
void registerPhysicsTypes(TypeRegistry& registry);

/// Provides the PhysicsWorld service and its system. Reads the project's "physics"
/// section (see PhysicsSettings); install it after the layer names are set.
class PhysicsModule : public EngineModule {
 public:
  PhysicsModule();
  ~PhysicsModule() override;
  std::string_view name() const override { return "physics"; }
  void registerTypes(TypeRegistry& registry) override { registerPhysicsTypes(registry); }
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

  PhysicsWorld* physics() const { return physics_.get(); }

 private:
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<PhysicsSystem> system_;
};

}  // namespace tiptoe
