#pragma once
#include "engine/core/EngineModule.h"

namespace tiptoe::game {

/// The game's way into a running engine: its component types, and the set-up a
/// level started directly needs.
class GameModule : public EngineModule {
 public:
  std::string_view name() const override { return "game"; }
  void registerTypes(TypeRegistry& types) override;
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World&) override {}
};

}  // namespace tiptoe::game
