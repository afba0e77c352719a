#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"

namespace tiptoe {
class InputService;
class PreferenceStore;
}  // namespace tiptoe

namespace tiptoe::game {
class FirstPersonController;
class UIGameplayScript;
}  // namespace tiptoe::game

namespace tiptoe::game::test {

using Json = nlohmann::json;

/// The engine modules the game runs with, and the game's types.
void addGameModules(ModuleList& modules);

/// A scratch assets folder for one test: the shipped project settings, templates and sounds,
/// the test level under each of `levels` (all in the scene list), generated sound
/// clips and the hands' controller. Removed when it goes.
class FixtureAssets {
 public:
  explicit FixtureAssets(const std::vector<std::string>& levels = {"3"});
  ~FixtureAssets();
  FixtureAssets(const FixtureAssets&) = delete;
  FixtureAssets& operator=(const FixtureAssets&) = delete;

  const std::filesystem::path& root() const { return root_; }
  /// The test level's scene as JSON, to change and write back under another name.
  static Json levelScene();
  /// The same with the teaching level's intro camera and task panel, which the
  /// gameplay screen's intro finds by name on level 1.
  static Json levelOneScene();
  /// A shipped template as JSON.
  static Json shippedTemplate(const std::string& file);
  void writeScene(const std::string& name, const Json& scene) const;
  /// Writes `file` (a path under the assets folder) with `content`.
  void writeJson(const std::string& file, const Json& content) const;

 private:
  std::filesystem::path root_;
};

/// The numbers of the levels that have a source in `levels/`, in order: a house counts as
/// shipped once its source is committed, so checks and benchmarks pick new houses up.
std::vector<int> shippedLevels();

/// A level running in a headless session with a fixed frame time.
class Level {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// Loads `scene`; `prefs` runs on the store before the scene starts (by default it
  /// writes the first-start values the main menu writes). `levels` are the scenes in
  /// the list (just `scene` when empty); `content`, if given, replaces the test level
  /// as `scene`; `settings`, if given, is the run's settings file.
  explicit Level(const std::string& scene = "3", const std::function<void(PreferenceStore&)>& prefs = {},
                 const std::vector<std::string>& levels = {}, const Json* content = nullptr,
                 const Json* settings = nullptr);
  ~Level();

  World& world() { return session_->world(); }
  GameSession& session() { return *session_; }
  FixtureAssets& assets() { return *assets_; }
  FirstPersonController& player() { return *player_; }
  UIGameplayScript& screen() { return *screen_; }
  InputService& input();
  PreferenceStore& prefs() { return *session_->prefs(); }
  Object& object(const std::string& path);

  void frame() { session_->runFrame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  /// Runs whole frames for about `seconds`.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  double now() const;

  /// Writes the first-start values: sensitivity 4.9, both volumes 1.
  static void firstStartDefaults(PreferenceStore& prefs);

 private:
  ModuleList modules_;
  std::unique_ptr<FixtureAssets> assets_;
  std::unique_ptr<GameSession> session_;
  FirstPersonController* player_ = nullptr;
  UIGameplayScript* screen_ = nullptr;
};

}  // namespace tiptoe::game::test
