#pragma once
// A small level with guards, running headless: the test level's player and gameplay
// screen on a 40 m floor, plus whatever a test adds to the scene as JSON.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/actors/GuardsAI.h"
#include "game/player/FirstPersonController.h"
#include "game/world/MapCameraContr.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {

/// The scene of a guard level, to add objects to before it loads.
class GuardScene {
 public:
  GuardScene() : json_(FixtureAssets::levelScene()) {
    for (Json& o : json_["objects"]) {
      // A small floor keeps the navigation build quick.
      if (o["name"] == "Floor") {
        // Guards walk: a floor small enough to build its mesh quickly, on the mesh.
        o["components"][0]["fields"]["size"] = Json::array({40, 1, 40});
        o["components"][0]["fields"]["walkable"] = true;
      }
    }
  }
  Json& json() { return json_; }
  void add(Json object) { json_["objects"].push_back(std::move(object)); }

  /// A guard from the shipped template at `at` (its feet), facing `yaw` degrees from +Z.
  void guard(const std::string& name, Vec3 at, float yaw = 0.0f, std::vector<std::string> patrol = {},
             Json fields = Json::object()) {
    fields["patrolPoints"] = patrol;
    if (!fields.contains("stepClip")) fields["stepClip"] = "sounds/Step1.wav";
    add({{"name", name},
         {"template", "templates/Guard.json"},
         {"position", {at.x, at.y, at.z}},
         {"rotation", {0, yaw, 0}},
         {"overrides", Json::array({{{"type", "GuardsAI"}, {"fields", fields}}})}});
  }
  void point(const std::string& name, Vec3 at) { add({{"name", name}, {"position", {at.x, at.y, at.z}}}); }
  /// A static box; walkable ones are floor the guards walk on.
  void box(const std::string& name, Vec3 center, Vec3 size, const std::string& layer = "Default",
           bool walkable = false, bool trigger = false) {
    add({{"name", name},
         {"layer", layer},
         {"position", {center.x, center.y, center.z}},
         {"components",
          Json::array({{{"type", "BoxCollider"},
                        {"fields", {{"size", {size.x, size.y, size.z}}, {"walkable", walkable}, {"isTrigger", trigger}}}}})}});
  }
  void playerAt(Vec3 at) {
    for (Json& o : json_["objects"]) {
      if (o["name"] == "Player") o["position"] = {at.x, at.y, at.z};
    }
  }

 private:
  Json json_;
};

class GuardLevel {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kPlayerHeight = 0.92f;  ///< the player's position above the floor

  explicit GuardLevel(GuardScene& scene, std::uint64_t seed = 7, float volume = 1.0f) {
    MapCameraContr::playerFloor = 1;
    addGameModules(modules_);
    assets_ = std::make_unique<FixtureAssets>(std::vector<std::string>{"3"});
    for (const char* c : {"controllers/Guard.json", "controllers/Door.json"}) {
      assets_->writeJson(c, FixtureAssets::shippedTemplate(c));
    }
    assets_->writeScene("3", scene.json());
    session_ = std::make_unique<GameSession>(modules_,
                                             SessionConfig{assets_->root(), assets_->root() / "prefs.json", seed, true});
    session_->scenes().setDeterministic(true);
    Level::firstStartDefaults(*session_->prefs());
    session_->prefs()->setFloat("Volume", volume);
    log_ = std::make_unique<LogCapture>(world().log());
    session_->startScene("3");
    world().flushStarts();
    player_ = world().findObject("Player")->getComponent<FirstPersonController>();
  }
  ~GuardLevel() {
    log_.reset();
    session_.reset();
    MapCameraContr::playerFloor = 1;
  }

  World& world() { return session_->world(); }
  /// Every log line since the scene began loading.
  const LogCapture& log() const { return *log_; }
  FirstPersonController& player() { return *player_; }
  Object& playerObject() { return player_->object(); }
  Object& object(const std::string& path) {
    Object* o = world().findPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  GuardsAI& guard(const std::string& name = "Guard") { return *object(name).getComponent<GuardsAI>(); }
  NavAgent& agent(const std::string& name = "Guard") { return *object(name).getComponent<NavAgent>(); }
  double now() const { return session_->world().time().gameTime; }

  void frame() { session_->runFrame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  /// Runs frames until `done` holds or `limit` seconds have passed; whether it held.
  template <class F>
  bool until(F done, double limit) {
    for (int i = 0, n = static_cast<int>(limit / kFrame + 0.5); i < n; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  /// Moves the player (feet at `feet`) at once.
  void putPlayer(Vec3 feet) { playerObject().setPosition(feet + Vec3(0, kPlayerHeight, 0)); }

 private:
  ModuleList modules_;
  std::unique_ptr<FixtureAssets> assets_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<LogCapture> log_;
  FirstPersonController* player_ = nullptr;
};

}  // namespace tiptoe::game::test
