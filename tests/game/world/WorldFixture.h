#pragma once
// A headless game world over the shipped assets (templates, controllers, project
// layers and tags), with every engine module and the game's types, for scenes built
// in code or checked from JSON text.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/Template.h"
#include "game/GameTypes.h"

namespace tiptoe::game::test {

class GameTypesModule : public EngineModule {
 public:
  std::string_view name() const override { return "game"; }
  void registerTypes(TypeRegistry& types) override { registerGameTypes(types); }
  void install(World&, const ModuleContext&) override {}
  void uninstall(World&) override {}
};

inline std::filesystem::path shippedAssets() { return std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets"; }

class WorldFixture {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  /// `prefs`: a preference file for scenes that read the store (none by default).
  explicit WorldFixture(std::uint64_t seed = 0, std::filesystem::path prefs = {}) {
    addEngineModules(modules_);
    modules_.add<GameTypesModule>();
    session_ = std::make_unique<GameSession>(modules_, SessionConfig{shippedAssets(), std::move(prefs), seed, true});
  }

  World& world() { return session_->world(); }
  GameSession& session() { return *session_; }

  /// A copy of a shipped template, woken at once.
  Object& place(const std::string& templ, Vec3 at, float yawDegrees = 0.0f, Object* parent = nullptr) {
    auto t = session_->assets().load<Template>("templates/" + templ + ".json");
    Object* o = t->instantiate(world(), at, angleAxisDegrees(yawDegrees, kUp), parent);
    if (!o) throw std::runtime_error("template " + templ + " could not be copied");
    return *o;
  }
  /// A static box of `size` centred at `center`.
  Object& box(const std::string& name, Vec3 center, Vec3 size, bool walkable = true) {
    Object& o = world().create(name);
    o.setPosition(center);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.walkable = walkable;
    return o;
  }
  void buildNavMesh() {
    if (!world().services().get<NavigationService>().rebuild(world())) throw std::runtime_error("no navigation mesh");
  }

  void frame() { world().runFrame(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  /// What scene validation says about a scene written as JSON text: built in a scratch
  /// world with every check a load makes, nothing woken.
  struct Report {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
  };
  Report check(const std::string& sceneJson) {
    Report r;
    SceneParser parser(session_->types(), world().layers(), &session_->assets());
    SceneData data = parser.parseScene(sceneJson, "scenes/Test.json", r.problems);
    if (!r.problems.empty()) return r;
    World scratch(&session_->types());
    scratch.layers() = world().layers();
    SceneBuilder builder(scratch, &session_->assets());
    SceneBuilder::Result built = builder.buildScene(data, {});
    r.problems = built.problems;
    r.warnings = built.warnings;
    return r;
  }

 private:
  ModuleList modules_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace tiptoe::game::test
