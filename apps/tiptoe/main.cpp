#include "engine/app/EngineModules.h"
#include "engine/app/HeadlessHost.h"
#include "game/GameModule.h"
#ifdef TIPTOE_HAS_DESKTOP
#include "engine/app/DesktopHost.h"
#endif

// The engine modules the game runs with, in install order; each module is one line.
int main(int argc, char** argv) {
  tiptoe::ModuleList modules;
  tiptoe::addEngineModules(modules);
  modules.add<tiptoe::game::GameModule>();
#ifdef TIPTOE_HAS_DESKTOP
  return tiptoe::runHost(argc, argv, modules, [](const tiptoe::HostOptions& o, const tiptoe::ModuleList& m) {
    return tiptoe::runDesktop(o, m);
  });
#else
  return tiptoe::runHost(argc, argv, modules);
#endif
}
