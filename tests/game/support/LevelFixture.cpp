/*
 * Builds the throwaway game that the level tests run in. FixtureAssets fills a scratch folder from
 * the source tree, adding generated sounds and a scene file per level; Level then opens a session
 * on that folder, sets the preferences, starts the scene and keeps pointers to the player and the
 * screen. The order matters: files must exist before the session opens, and preferences must be
 * set before the scene starts. The source tree is only read; what is written goes under the
 * scratch folder.
 */
#include "game/GameModule.h"
#include "game/flow/FirstStart.h"
#include "tests/game/support/LevelFixture.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/app/EngineModules.h"
#include "engine/core/EngineModule.h"
#include "engine/input/InputService.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameTypes.h"
#include "game/flow/PreferenceKeys.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game::test {

namespace fs = std::filesystem;

namespace {

const fs::path kSource = TIPTOE_SOURCE_DIR;

Json readJson(const fs::path& file) {
  std::ifstream in(file);
  // Names the missing file, which a parse error on an empty stream would not.
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Json::parse(in);
}

void writeText(const fs::path& file, const std::string& text) {
  // A file stream does not create folders, and callers pass paths such as scenes/3.json.
  fs::create_directories(file.parent_path());
  // Opening truncates, so a later write replaces the file; Level relies on this to swap in its own
  // scene. The temporary stream closes at the end of the statement, so the text is on disk for
  // whoever reads next.
  std::ofstream(file) << text;
}

/// A mono 8-bit PCM WAV of `seconds` of a quiet square wave.
void writeWav(const fs::path& file, double seconds) {
  constexpr std::uint32_t rate = 8000;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // One byte per sample makes the sample count the data size too. The 36 is the rest of the header
  // after this field: 4 for WAVE, 24 for the format chunk and 8 for the data chunk's head. Half a
  // second gives 4000 samples and a size of 4036.
  u32(36 + samples);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(samples);
  // Unsigned 8-bit sound rests at 128, so 140 and 116 swing 12 to either side. The level flips
  // every 20 samples, a 40-sample period, which is 200 Hz at this rate.
  for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>((i / 20) % 2 ? 140 : 116));
}

}  // namespace

void addGameModules(ModuleList& modules) {
  addEngineModules(modules);
  modules.add<GameModule>();
}

FixtureAssets::FixtureAssets(const std::vector<std::string>& levels) {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, and the counter separates
  // fixtures within one program.
  root_ = fs::temp_directory_path() /
          ("tiptoe-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids get reused, so a folder left by an earlier run may have this very name.
  fs::remove_all(root_);
  fs::create_directories(root_ / "scenes");
  fs::copy_file(kSource / "assets/project.json", root_ / "project.json");
  fs::copy(kSource / "assets/templates", root_ / "templates", fs::copy_options::recursive);
  // The templates' looks: the generated models, their textures and the level materials.
  for (const char* folder : {"models", "textures", "materials"}) {
    fs::copy(kSource / "assets" / folder, root_ / folder, fs::copy_options::recursive);
  }
  // The test's controllers go in first and the shipped ones skip names already there, so the
  // test's version wins. In the reverse order this plain copy would throw on a shared name.
  fs::copy(kSource / "tests/game/fixtures/controllers", root_ / "controllers", fs::copy_options::recursive);
  // The shipped doors and guards swing and walk with the shipped controllers.
  fs::copy(kSource / "assets/controllers", root_ / "controllers", fs::copy_options::recursive | fs::copy_options::skip_existing);
  // Templates that bring their own clips (the animals) load only with the shipped sounds.
  fs::copy(kSource / "assets/sounds", root_ / "sounds", fs::copy_options::recursive);
  const std::pair<const char*, double> clips[] = {
      {"GameOver", 1.5}, {"Throw", 0.3}, {"Eat", 0.5}, {"Lock", 0.4}, {"Door", 0.6}, {"Step1", 0.2},
      {"Step2", 0.2},    {"Step3", 0.2}, {"Jump", 0.3}, {"Land", 0.3}, {"Music", 30.0}, {"Chase", 20.0}};
  // Comes after the shipped sounds because writeWav creates no folder, and because a generated
  // clip then replaces a shipped one of the same name, giving it a known length.
  for (const auto& [name, length] : clips) writeWav(root_ / "sounds" / (std::string(name) + ".wav"), length);
  const Json scene = levelScene();
  for (const std::string& level : levels) writeScene(level, level == "1" ? levelOneScene() : scene);
  writeJson("scenes.json", Json{{"scenes", levels}});
}

FixtureAssets::~FixtureAssets() {
  std::error_code ec;
  // The error code form does not throw on a failed removal; an exception leaving a destructor
  // would end the test program.
  fs::remove_all(root_, ec);
}

Json FixtureAssets::levelScene() { return readJson(kSource / "tests/game/fixtures/Level.json"); }

Json FixtureAssets::levelOneScene() {
  Json scene = levelScene();
  scene["objects"].push_back(
      {{"name", "1LVLCutSceneCamera"},
       {"components",
        Json::array({{{"type", "Camera"}}, {{"type", "Animator"}, {"fields", {{"controller", "controllers/IntroShots.json"}}}}})}});
  scene["objects"].push_back({{"name", "TasksCutsceneUP"}});
  return scene;
}

Json FixtureAssets::shippedTemplate(const std::string& file) { return readJson(kSource / "assets" / file); }

void FixtureAssets::writeScene(const std::string& name, const Json& scene) const {
  writeJson("scenes/" + name + ".json", scene);
}

void FixtureAssets::writeJson(const std::string& file, const Json& content) const {
  writeText(root_ / file, content.dump(1));
}

void Level::firstStartDefaults(PreferenceStore& prefs) { applyFirstStartDefaults(prefs, "en"); }

Level::Level(const std::string& scene, const std::function<void(PreferenceStore&)>& prefs,
             const std::vector<std::string>& levels, const Json* content, const Json* settings) {
  addGameModules(modules_);
  // Without a list, the scene is the only one. A list that is given has to include `scene`, or it
  // would be missing from scenes.json.
  assets_ = std::make_unique<FixtureAssets>(levels.empty() ? std::vector<std::string>{scene} : levels);
  // Must follow the line above, which has just written the standard scene under this name.
  if (content) assets_->writeScene(scene, *content);
  if (settings) assets_->writeJson("settings.json", *settings);
  // The preference file lies in the fresh scratch folder, so each Level begins with an empty
  // store.
  session_ = std::make_unique<GameSession>(modules_, SessionConfig{assets_->root(), assets_->root() / "prefs.json", 7, true});
  session_->scenes().setDeterministic(true);
  if (prefs) {
    // A store that is set up by hand is one the first start has already seen.
    session_->prefs()->setInt(prefkeys::kFirstTimeInGame, 1);
    prefs(*session_->prefs());
  } else {
    firstStartDefaults(*session_->prefs());
  }
  session_->startScene(scene);
  // What start takes is there to look at before the first frame.
  world().flushStarts();
  // Replacement content has to keep objects named Player and Canvas with these components, as both
  // results are used unchecked. The pointers do not own what they point to.
  player_ = world().findObject("Player")->getComponent<FirstPersonController>();
  screen_ = world().findObject("Canvas")->getComponent<UIGameplayScript>();
}

// Ends the session while its assets folder still exists; the folder is removed with assets_, after
// this body.
Level::~Level() { session_.reset(); }

InputService& Level::input() { return world().services().get<InputService>(); }

Object& Level::object(const std::string& path) {
  Object* o = world().findPath(path);
  // Throwing with the path makes a misspelt or absent object fail the test by name.
  if (!o) throw std::runtime_error("no object " + path);
  return *o;
}

double Level::now() const { return session_->world().time().gameTime; }

std::vector<int> shippedLevels() {
  std::vector<int> levels;
  for (const auto& entry : fs::directory_iterator(kSource / "levels")) {
    const fs::path& file = entry.path();
    const std::string stem = file.stem().string();
    // Takes names made only of digits: 12.level gives 12, while 12b.level and 12.json are passed
    // over.
    if (file.extension() != ".level" || stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos)
      continue;
    levels.push_back(std::stoi(stem));
  }
  // Directory order is unspecified. Sorting numbers instead of names puts 2 before 10.
  std::sort(levels.begin(), levels.end());
  return levels;
}

}  // namespace tiptoe::game::test
