#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/AppServices.h"
#include "engine/app/ModuleList.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceFlusher.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneManager.h"

namespace tiptoe {

struct SessionConfig {
  std::filesystem::path assets;
  std::filesystem::path prefsFile;  ///< empty: no preference store (validation runs)
  std::uint64_t seed = 0;
  bool headless = true;
  std::filesystem::path settingsFile;  ///< the game's settings file; empty: the assets' settings.json
};

/// Everything a running game needs, shared by the headless and desktop hosts: the
/// type registry, the world, the assets, the scene manager, the preference store,
/// the application services, and the engine modules installed into the world.
///
/// World services: AssetLibrary, SceneManager, PreferenceStore, AppServices, plus
/// whatever the modules provide.
class GameSession {
 public:
  /// Reads project.json and scenes.json and installs the modules; throws SceneError
  /// for a broken project file or scene list.
  GameSession(const ModuleList& modules, const SessionConfig& config);
  /// Saves the preferences, clears the world and uninstalls the modules in reverse.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Loads the first scene by name or build index ("0", "3", "MainMenu") and wakes
  /// it; throws SceneError.
  void startScene(const std::string& nameOrIndex);
  /// Runs one frame of the game, or, while something covers it (AppServices::suspend),
  /// lets `dt` pass for the cover alone: no game or unscaled time passes meanwhile.
  void runFrame(double dt);

  World& world() { return *world_; }
  TypeRegistry& types() { return types_; }
  AssetLibrary& assets() { return *assets_; }
  SceneManager& scenes() { return *scenes_; }
  /// Null when the session was made without a preference file.
  PreferenceStore* prefs() { return prefs_.get(); }
  AppServices& app() { return *app_; }
  const ProjectSettings& project() const { return project_; }

 private:
  void uninstallModules();
  const ModuleList& modules_;
  TypeRegistry types_;
  ProjectSettings project_;
  std::unique_ptr<World> world_;
  std::unique_ptr<AssetLibrary> assets_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<PreferenceFlusher> flusher_;
  std::unique_ptr<AppServices> app_;
  std::size_t installed_ = 0;
};

}  // namespace tiptoe
