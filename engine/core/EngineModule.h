#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tiptoe {

class World;
class TypeRegistry;
using Json = nlohmann::json;

/// What a host tells the modules it installs.
struct ModuleContext {
  const Json& project;              ///< assets/project.json, parsed; one section per module
  std::filesystem::path assets;     ///< the assets folder
  bool headless = true;             ///< null render and audio backends, fixed frame time
  std::filesystem::path settingsFile;  ///< the game's settings (--settings); empty: assets/settings.json
  std::uint64_t seed = 0;           ///< the run's random seed, for streams of a module's own
};

/// One engine folder's way into a running game: it registers its component types,
/// then provides its services and systems to the world. The host installs modules in
/// a fixed order and uninstalls them in reverse, after the world is cleared.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual std::string_view name() const = 0;
  virtual void registerTypes(TypeRegistry&) {}
  virtual void install(World& world, const ModuleContext& context) = 0;
  virtual void uninstall(World& world) = 0;
};

}  // namespace tiptoe
