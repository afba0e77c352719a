#include "engine/app/EngineModules.h"
#include "engine/app/HeadlessHost.h"
#include "engine/core/EngineModule.h"
#include "game/GameTypes.h"
#ifdef TIPTOE_HAS_DESKTOP
#include "engine/app/DesktopHost.h"
#endif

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
#ifdef TIPTOE_HAS_DESKTOP
  return tiptoe::runHost(argc, argv, modules, [](const tiptoe::HostOptions& o, const tiptoe::ModuleList& m) {
    return tiptoe::runDesktop(o, m);
  });
#else
  return tiptoe::runHost(argc, argv, modules);
#endif
}
