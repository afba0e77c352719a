#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace tiptoe {

class AnimationSystem;

/// Provides the AnimationSystem. The host's asset library loads "controller" assets
/// with loadAnimationController (passing its type registry, so event operations are
/// checked at load).
class AnimModule : public EngineModule {
 public:
  AnimModule();
  ~AnimModule() override;
  std::string_view name() const override { return "anim"; }
  void registerTypes(TypeRegistry& registry) override;
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

 private:
  std::unique_ptr<AnimationSystem> system_;
};

}  // namespace tiptoe
