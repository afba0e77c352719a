#include "engine/app/EngineModules.h"
#include "engine/app/HeadlessHost.h"
#include "engine/core/EngineModule.h"
#include "game/GameTypes.h"

namespace {

// The game's components: types only; they reach the engine through its services.
class GameModule : public tiptoe::EngineModule {
 public:
  std::string_view name() const override { return "game"; }
  void registerTypes(tiptoe::TypeRegistry& types) override { tiptoe::game::registerGameTypes(types); }
  void install(tiptoe::World&, const tiptoe::ModuleContext&) override {}
  void uninstall(tiptoe::World&) override {}
};

}  // namespace

// The engine modules the game runs with, in install order; each module is one line.
int main(int argc, char** argv) {
  tiptoe::ModuleList modules;
  tiptoe::addEngineModules(modules);
  modules.add<GameModule>();
  return tiptoe::runHost(argc, argv, modules);
}
