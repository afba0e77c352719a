/*
 * Turns a compiled scene's text into the bytes of a navigation bake, by loading the project as a
 * game session and parsing the scene with that session's types, layers and assets. `bake` calls
 * `open` first, then goes from scene data to triangles to one tile to serialized bytes, stopping
 * at the first stage that yields nothing. The loaded session is kept, so later bakes reuse it.
 */
#include "tools/levelbuild/NavBaker.h"

#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/app/SceneNavigation.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavigationService.h"
#include "engine/scene/SceneParser.h"
#include "game/GameModule.h"

namespace tiptoe::levelbuild {

NavBaker::NavBaker(std::filesystem::path assets) : assets_(std::move(assets)) {}

// Defaulted here because the header only forward-declares ModuleList and GameSession, and
// unique_ptr needs the complete types to delete them.
NavBaker::~NavBaker() = default;

bool NavBaker::open(std::string& message) {
  if (session_) return true;
  // A failed load is remembered: later bakes get the same message at once instead of loading the
  // project again.
  if (!openError_.empty()) {
    message = openError_;
    return false;
  }
  try {
    modules_ = std::make_unique<ModuleList>();
    addEngineModules(*modules_);
    modules_->add<game::GameModule>();
    SessionConfig config;
    config.assets = assets_;
    session_ = std::make_unique<GameSession>(*modules_, config);
    // The game's own start-up lines are no part of a build's output.
    session_->world().log().addSink([](std::string_view) {});
  } catch (const std::exception& e) {
    openError_ = std::string("the project in ") + assets_.string() + " does not load: " + e.what();
    message = openError_;
    return false;
  }
  return true;
}

bool NavBaker::bake(const std::string& sceneText, const std::string& sceneFile, std::vector<unsigned char>& bytes,
                    std::string& message) {
  if (!open(message)) return false;
  auto* nav = session_->world().services().find<NavigationService>();
  if (!nav) {
    message = "the game has no navigation";
    return false;
  }
  try {
    std::vector<std::string> problems;
    SceneParser parser(session_->types(), session_->world().layers(), &session_->assets());
    SceneData scene = parser.parseScene(sceneText, sceneFile, problems);
    // A single parse problem refuses the bake; only the first is passed on.
    if (!problems.empty()) {
      message = "the scene does not load: " + problems.front();
      return false;
    }
    const NavGeometry geometry =
        sceneNavGeometry(scene, session_->assets(), &session_->types(), session_->world().layers());
    if (geometry.triangles.empty()) {
      message = "it has no walkable geometry";
      return false;
    }
    NavTileResult tile = buildNavTile(geometry, nav->settings());
    if (tile.tile.empty()) {
      message = tile.error;
      return false;
    }
    NavBake made;
    // The inputs are taken from the same scene, text and settings that the tile was built from, so
    // the two parts of the bake belong together.
    made.inputs = sceneNavInputs(scene, sceneText, nav->settings());
    made.tile = std::move(tile.tile);
    bytes = writeNavBake(made);
    // Size of the tile alone, in whole KiB rounded down: 5000 bytes shows as "4 KiB".
    message = std::to_string(made.tile.size() / 1024) + " KiB";
  } catch (const std::exception& e) {
    message = e.what();
    return false;
  }
  return true;
}

}  // namespace tiptoe::levelbuild
