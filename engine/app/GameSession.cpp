#include "engine/app/GameSession.h"

#include <algorithm>

#include "engine/scene/SceneError.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/Template.h"

namespace tiptoe {

GameSession::GameSession(const ModuleList& modules, const SessionConfig& config) : modules_(modules) {
  project_ = ProjectSettings::load(config.assets / "project.json");
  SceneList list = SceneList::load(config.assets / "scenes.json");
  for (const auto& m : modules_.all()) m->registerTypes(types_);

  world_ = std::make_unique<World>(&types_);
  project_.apply(world_->layers());
  world_->random().seed(config.seed);

  assets_ = std::make_unique<AssetLibrary>(config.assets);
  registerTemplateLoader(*assets_, types_, world_->layers());
  scenes_ = std::make_unique<SceneManager>(*world_, *assets_, std::move(list));
  if (!config.prefsFile.empty()) {
    prefs_ = std::make_unique<PreferenceStore>(config.prefsFile, &world_->log());
    flusher_ = std::make_unique<PreferenceFlusher>(*prefs_);
  }
  app_ = std::make_unique<AppServices>(*world_);

  Services& s = world_->services();
  s.provide<AssetLibrary>(assets_.get());
  s.provide<SceneManager>(scenes_.get());
  s.provide<AppServices>(app_.get());
  world_->addSystem(*scenes_);
  if (prefs_) {
    s.provide<PreferenceStore>(prefs_.get());
    world_->addSystem(*flusher_);
    // A scene change is a moment the player expects progress to be kept.
    scenes_->addUnloadedListener([this](int) { prefs_->flush(); });
  }

  const ModuleContext context{project_.json, config.assets, config.headless, config.settingsFile, config.seed};
  try {
    for (const auto& m : modules_.all()) {
      m->install(*world_, context);
      ++installed_;
    }
  } catch (const SceneError&) {
    uninstallModules();
    throw;
  } catch (const std::exception& e) {
    // A module refuses a value of its project section: that is a broken project file, and
    // the modules already installed must let go of the world before it goes.
    uninstallModules();
    throw SceneError((config.assets / "project.json").string() + ": " + e.what());
  }
}

void GameSession::uninstallModules() {
  for (std::size_t i = installed_; i-- > 0;) modules_.all()[i]->uninstall(*world_);
  installed_ = 0;
}

GameSession::~GameSession() {
  world_->clear();
  if (prefs_) {
    prefs_->flush();
    world_->removeSystem(*flusher_);
  }
  uninstallModules();
  world_->removeSystem(*scenes_);
}

void GameSession::runFrame(double dt) {
  if (app_->suspended()) {
    app_->advanceCover(dt);
    return;
  }
  world_->runFrame(dt);
}

void GameSession::startScene(const std::string& nameOrIndex) {
  const SceneList& list = scenes_->scenes();
  std::string name = nameOrIndex;
  if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      list.indexOf(name) < 0) {
    // A number that is not itself a scene's name is a build index.
    const auto byIndex = name.size() < 6 ? list.nameAt(std::stoi(name)) : std::nullopt;
    if (!byIndex) {
      throw SceneError("no scene has build index " + name + " (scenes.json lists " + std::to_string(list.size()) + ")");
    }
    name = *byIndex;
  }
  scenes_->loadNow(name);
}

}  // namespace tiptoe
