#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputService.h"
#include "game/ads/ADManage.h"
#include "game/flow/GeneralMenu.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {

/// The shipped start-up scenes running headless on a copy of the shipped assets, with
/// a store of their own and a chosen system language.
class MenuRun {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// `prefs`, if given, fills the store before the first scene; `assets` may change
  /// the copied assets folder (an extra scene, say) before the session reads it.
  explicit MenuRun(std::string language = "en", const std::function<void(PreferenceStore&)>& prefs = {},
                   const std::function<void(const std::filesystem::path&)>& assets = {}) {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("tiptoe-menu-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::copy(std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets", root_ / "assets",
                          std::filesystem::copy_options::recursive);
    // No remote ad switch: tests stay off the network, and set the switch themselves.
    const auto settingsFile = root_ / "assets" / "settings.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(settingsFile));
    settings["remoteSwitchAddress"] = "";
    std::ofstream(settingsFile) << settings.dump();
    if (assets) assets(root_ / "assets");
    addGameModules(modules_);
    session_ = std::make_unique<GameSession>(modules_, SessionConfig{root_ / "assets", root_ / "prefs.json", 7, true});
    session_->scenes().setDeterministic(true);
    session_->app().setLanguageOverride(std::move(language));
    session_->app().setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    capture_ = std::make_unique<LogCapture>(world().log());
    if (prefs) prefs(*session_->prefs());
    GeneralMenu::selectedLevel = 0;
    ADManage::adsSwitchedOff = false;
  }
  ~MenuRun() {
    ADManage::adsSwitchedOff = false;
    capture_.reset();
    session_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  MenuRun(const MenuRun&) = delete;
  MenuRun& operator=(const MenuRun&) = delete;

  void start(const std::string& scene) {
    session_->startScene(scene);
    world().flushStarts();
  }
  /// The way a run starts: the logo (which brings the ad manager), then the menu.
  void startAtMenu() {
    start("Logo");
    if (!runUntilScene("MainMenu")) throw std::runtime_error("the logo never reached the menu");
    world().flushStarts();  // as the next frame would, before anyone can press a button
  }
  /// Interstitials requested from the ad manager so far.
  int interstitials() const { return capture_->count("Showing Ad: Interstitial_Android"); }
  World& world() { return session_->world(); }
  GameSession& session() { return *session_; }
  PreferenceStore& prefs() { return *session_->prefs(); }
  InputService& input() { return world().services().get<InputService>(); }
  const LogCapture& log() const { return *capture_; }
  std::string scene() { return session_->scenes().activeSceneName(); }

  void frame() { session_->runFrame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  /// Runs frames until `name` is the active scene; false after `limit` frames.
  bool runUntilScene(const std::string& name, int limit = 2000) {
    for (int i = 0; i < limit && scene() != name; ++i) frame();
    return scene() == name;
  }

  Object& object(const std::string& path) {
    Object* o = world().findPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T> T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  GeneralMenu& menu() { return component<GeneralMenu>("Menu"); }

  /// Lets an interstitial that covers the game run out, as a player waits for it.
  void waitUncovered() {
    for (int i = 0; i < 60 * 60 && session_->app().suspended(); ++i) frame();
  }
  /// A click on a widget as a finger makes it, then the frame that handles it.
  void click(const std::string& path) {
    waitUncovered();
    input().queueWidgetPress(WidgetPress::Click, path);
    frame();
  }
  /// A key pressed and let go, one frame each.
  void key(const std::string& name) {
    waitUncovered();
    input().keyDown(name);
    frame();
    input().keyUp(name);
    frame();
  }

  std::vector<std::string> opened;  ///< addresses handed to the browser

 private:
  std::filesystem::path root_;
  ModuleList modules_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<LogCapture> capture_;
};

}  // namespace tiptoe::game::test
