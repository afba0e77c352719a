#pragma once
// One level played headless the way `tiptoe --headless` plays it (same session, same
// frame order, same random stream), with the world open to a tool between frames.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/core/ScriptedInput.h"

namespace tiptoe::game {
class FirstPersonController;
class GuardsAI;
}  // namespace tiptoe::game

namespace tiptoe::levelplay {

struct RunOptions {
  std::filesystem::path assets = "assets";
  std::string scene;
  std::uint64_t seed = 0;
  double fps = 60.0;
};

class LevelRun {
 public:
  /// Loads the level with a preference file of its own (a fresh one, as CTest's route
  /// runs have); throws std::runtime_error naming what failed.
  LevelRun(const ModuleList& modules, const RunOptions& options);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  World& world() { return session_->world(); }
  /// Unscaled seconds since the start: the time an input event given now carries.
  double now() const;
  double frameTime() const { return 1.0 / fps_; }
  /// Hands one input event to the game, as an input script line would.
  bool apply(const ScriptedInputEvent& event, std::string& error);
  /// One frame. When it loads a scene (a restart), the player and guards are the new
  /// scene's from then on.
  void step();
  /// False once a frame has left for a scene with no player (the next level's loading screen).
  bool onLevel() const { return player_ != nullptr; }

  game::FirstPersonController& player() { return *player_; }
  Object& playerObject();
  const std::vector<game::GuardsAI*>& guards() const { return guards_; }
  /// The name a report gives a guard: its object's name.
  static std::string nameOf(const game::GuardsAI& guard);

 private:
  void bind();

  std::filesystem::path prefs_;
  std::unique_ptr<GameSession> session_;
  ScriptedInputSink* sink_ = nullptr;
  game::FirstPersonController* player_ = nullptr;
  std::vector<game::GuardsAI*> guards_;
  double fps_ = 60.0;
  bool reloaded_ = false;
};

}  // namespace tiptoe::levelplay
