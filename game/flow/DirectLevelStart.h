#pragma once
#include <vector>

namespace tiptoe {
class World;
class Object;
}

namespace tiptoe::game {

/// The game's own flow always passes the main menu, which writes the first-start
/// defaults. A level started directly (a designer's `--scene 5`) gets the same set-up
/// here instead, before the level wakes, so its sensitivity and volumes are not 0.
/// This is the one place that brings up what the menu and the logo would have.
class DirectLevelStart {
 public:
  /// Hooks into the world's scene manager; only the first scene of the run counts.
  static void install(World& world);
  /// Runs the set-up if the scene just built is a level; returns whether it was one.
  static bool prepare(World& world, const char* sceneName);
  /// Every scene after the logo finds the ad manager the logo brought; a run that
  /// starts elsewhere gets one here, unless its first scene carries one itself.
  static void bringAdManager(World& world, const std::vector<Object*>& sceneObjects);

  static constexpr const char* kAdManagerName = "ADManager";
};

}  // namespace tiptoe::game
