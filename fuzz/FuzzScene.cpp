// A scene file: parsed, its assets warmed, built into a scratch world, every check run,
// over the shipped templates, models and sounds.
#include <memory>

#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoading.h"
#include "fuzz/FuzzInput.h"
#include "game/GameModule.h"

namespace fs = std::filesystem;

namespace {

/// The shipped assets, seen through links, with the input as scenes/Fuzz.json.
tiptoe::GameSession& session() {
  static tiptoe::ModuleList modules;
  static std::unique_ptr<tiptoe::GameSession> s = [] {
    tiptoe::addEngineModules(modules);
    modules.add<tiptoe::game::GameModule>();
    const fs::path assets = tiptoe::fuzz::scratchFolder() / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& e : fs::directory_iterator(fs::path(TIPTOE_SOURCE_DIR) / "assets")) {
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), assets / e.path().filename());
    }
    return std::make_unique<tiptoe::GameSession>(modules, tiptoe::SessionConfig{assets, {}, 0, true});
  }();
  return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tiptoe::GameSession& s = session();
  tiptoe::fuzz::writeScratch("assets/scenes/Fuzz.json", tiptoe::fuzz::textOf(data, size));
  tiptoe::checkScene("Fuzz", s.assets(), s.types(), s.world().layers());
  return 0;
}
