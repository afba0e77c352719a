#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace tiptoe::game {

class AdServices;
struct GameSettings;

/// The game's way into a running engine: its component types, its settings and ad
/// networks, and the set-up a level started directly needs.
class GameModule : public EngineModule {
 public:
  GameModule();
  ~GameModule() override;
  std::string_view name() const override { return "game"; }
  void registerTypes(TypeRegistry& types) override;
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

 private:
  std::unique_ptr<GameSettings> settings_;
  std::unique_ptr<AdServices> ads_;
};

}  // namespace tiptoe::game
