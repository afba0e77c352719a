/*
 * Builds a throwaway project directory for an ad test, starts a headless game session in it and
 * records its log. Both constructors end in setUp, which writes the scenes and settings, creates
 * the session, attaches the log sink and then starts the first scene. Tests advance the session by
 * frames and query the recorded lines; the destructor undoes the setup in reverse.
 */
#include "tests/game/ads/AdRun.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {

namespace fs = std::filesystem;

namespace {

const fs::path kSource = TIPTOE_SOURCE_DIR;

Json quickSettings() {
  return Json{{"simulatedAds", {{"default", {{"fillRate", 1}, {"loadSeconds", 0.1}, {"lengthSeconds", 2},
                                             {"closeAfterSeconds", 2}}}}},
              {"remoteSwitchConnectSeconds", 0.5},
              {"remoteSwitchTotalSeconds", 0.5}};
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

const char* kAdManagerScene = R"({"objects": [{"name": "ADManager", "components": [{"type": "ADManage"}]}]})";

}  // namespace

AdRun::AdRun(const Json& settings, int adsRemoved) {
  Json merged = quickSettings();
  // A merge patch goes key by key into nested objects, so a test that sets one ad unit keeps the
  // "default" entry beside it, and a null would delete a key. Settings that are not an object
  // leave the defaults as they are.
  if (settings.is_object()) merged.merge_patch(settings);
  setUp(merged.dump(1), adsRemoved);
}

// The unnamed bool just tells this constructor from the public one, since a string also converts
// to Json.
AdRun::AdRun(const std::string& settingsText, int adsRemoved, bool) { setUp(settingsText, adsRemoved); }

std::unique_ptr<AdRun> AdRun::withSettingsText(const std::string& text) {
  // make_unique could not reach the private constructor.
  return std::unique_ptr<AdRun>(new AdRun(text, 0, true));
}

void AdRun::setUp(const std::string& settingsText, int adsRemoved) {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side, the counter separates runs within
  // one program.
  root_ = fs::temp_directory_path() / ("tiptoe-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(root_);
  fs::create_directories(root_ / "scenes");
  fs::copy_file(kSource / "assets/project.json", root_ / "project.json");
  write(root_ / "scenes.json", R"({"scenes": ["Logo", "MainMenu"]})");
  write(root_ / "scenes/Logo.json", kAdManagerScene);
  write(root_ / "scenes/MainMenu.json", kAdManagerScene);
  settingsFile_ = root_ / "settings.json";
  write(settingsFile_, settingsText);

  addGameModules(modules_);
  session_ = std::make_unique<GameSession>(
      modules_, SessionConfig{root_, root_ / "prefs.json", 7, true, settingsFile_});
  // Stored before the scene starts, so the ad manager finds it from its first moment.
  if (adsRemoved) session_->prefs()->setInt(prefkeys::kAdsRemoved, adsRemoved);
  World& w = session_->world();
  // Attached before startScene, so lines logged while the scene starts are kept too. The sink
  // holds this run and its world by address, so it must be removed before either goes.
  sink_ = w.log().addSink([this, &w](std::string_view line) { lines_.push_back({std::string(line), w.time().gameTime}); });
  session_->startScene("Logo");
}

AdRun::~AdRun() {
  session_->world().log().removeSink(sink_);
  session_.reset();
  // With an error code the removal reports failure quietly instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

bool AdRun::until(const std::function<bool()>& done, double wallSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // The condition is tested before the first frame, so nothing runs if it already holds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    frame();
    // Gives the thread that produces the answer time to work. Game time does not follow the wall
    // clock here: each pass adds a sixtieth of a second however long it took.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool AdRun::logged(const std::string& text) const { return count(text) > 0; }

int AdRun::count(const std::string& text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

std::vector<double> AdRun::timesOf(const std::string& text) const {
  std::vector<double> out;
  for (const Line& l : lines_) {
    if (l.text == text) out.push_back(l.gameTime);
  }
  return out;
}

}  // namespace tiptoe::game::test
