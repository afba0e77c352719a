/*
 * Wraps one game session so that a tool can play a level frame by frame. The constructor builds
 * the session, finds the input sink, loads the scene and then has bind() cache pointers to the
 * player and the guards. Those pointers hold for one scene, so step() refreshes them after a frame
 * in which a scene was unloaded.
 */
#include "tools/levelplay/LevelRun.h"

#include <stdexcept>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/scene/SceneError.h"
#include "game/actors/GuardsAI.h"
#include "game/player/FirstPersonController.h"

namespace tiptoe::levelplay {

namespace {
std::string joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const std::string& p : problems) out += (out.empty() ? "" : "\n") + p;
  return out;
}
}  // namespace

LevelRun::LevelRun(const ModuleList& modules, const RunOptions& options) : fps_(options.fps) {
  // Process id and object address together keep two runs from sharing a file, within one process
  // or across several.
  prefs_ = std::filesystem::temp_directory_path() /
           ("levelplay-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
            ".json");
  std::filesystem::remove(prefs_);
  try {
    session_ = std::make_unique<GameSession>(modules, SessionConfig{options.assets, prefs_, options.seed, true});
    session_->scenes().setDeterministic(true);
    session_->app().setOpener([](const std::string&) { return true; });
    // The game's own log lines (a guard's stuck check) are no part of a report.
    session_->world().log().addSink([](std::string_view) {});
    sink_ = session_->world().services().find<ScriptedInputSink>();
    if (!sink_) throw std::runtime_error("no engine module takes scripted input in this build");
    session_->startScene(options.scene);
    // The listener only sets a flag, so the new scene is searched in step(), once runFrame() has
    // returned.
    session_->scenes().addUnloadedListener([this](int) { reloaded_ = true; });
  } catch (const SceneError& e) {
    throw std::runtime_error(joined(e.problems()));
  }
  bind();
  if (!player_) throw std::runtime_error("level \"" + options.scene + "\" has no player");
}

void LevelRun::bind() {
  Object* player = world().findWithTag("Player");
  // Without a tagged player this stays null, which is what makes onLevel() false.
  player_ = player ? player->getComponent<game::FirstPersonController>() : nullptr;
  guards_.clear();
  for (Object* o : world().allObjects()) {
    if (auto* g = o->getComponent<game::GuardsAI>()) guards_.push_back(g);
  }
}

LevelRun::~LevelRun() {
  // The session ends before its preference file is removed, and the error_code overload keeps the
  // destructor from throwing.
  session_.reset();
  std::error_code ec;
  std::filesystem::remove(prefs_, ec);
}

double LevelRun::now() const { return session_->world().time().unscaledTime; }

bool LevelRun::apply(const ScriptedInputEvent& event, std::string& error) { return sink_->apply(event, error); }

void LevelRun::step() {
  session_->runFrame(frameTime());
  if (reloaded_) {
    reloaded_ = false;
    bind();
  }
}

Object& LevelRun::playerObject() { return player_->object(); }

std::string LevelRun::nameOf(const game::GuardsAI& guard) { return guard.object().name(); }

}  // namespace tiptoe::levelplay
