// The shipped levels, headless: what loading one costs (reading and building the scene,
// its physics bodies, its navigation mesh, waking and starting it) and one frame of it
// with the player walking. The load is split into its big parts as well, so a level
// that grows slow shows where.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/input/InputService.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"
#include "engine/scene/SceneLoading.h"
#include "game/player/FirstPersonController.h"
#include "tests/game/support/LevelFixture.h"

namespace {

namespace fs = std::filesystem;
using tiptoe::GameSession;
using tiptoe::ModuleList;
using tiptoe::SessionConfig;
using tiptoe::game::test::shippedLevels;

// TIPTOE_BENCH_ASSETS points the load at another copy of the assets (one with stale
// navigation bakes, say).
const fs::path kAssets = std::getenv("TIPTOE_BENCH_ASSETS") ? fs::path(std::getenv("TIPTOE_BENCH_ASSETS"))
                                                            : fs::path(TIPTOE_SOURCE_DIR) / "assets";

const ModuleList& modules() {
  static const ModuleList list = [] {
    ModuleList m;
    tiptoe::game::test::addGameModules(m);
    return m;
  }();
  return list;
}

/// A scratch folder for the preference file, so a run never touches the player's own.
const fs::path& scratch() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("tiptoe-content-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

/// A session on the shipped assets, set up the way the headless host sets it up.
std::unique_ptr<GameSession> newSession() {
  fs::remove(scratch() / "prefs.json");
  auto s = std::make_unique<GameSession>(modules(), SessionConfig{kAssets, scratch() / "prefs.json", 7, true});
  s->scenes().setDeterministic(true);
  return s;
}


std::string sceneOf(const benchmark::State& state) { return std::to_string(state.range(0)); }

void levels(benchmark::internal::Benchmark* b) {
  b->ArgName("level")->Unit(benchmark::kMillisecond);
  for (const int level : shippedLevels()) b->Arg(level);
}

// The whole load of a level from a fresh session: what a level start costs before its
// first frame. The session itself (project file, modules) is made outside the timing.
void BM_LevelLoad(benchmark::State& state) {
  const std::string scene = sceneOf(state);
  state.SetLabel("scene " + scene);
  for (auto _ : state) {
    state.PauseTiming();
    auto session = newSession();
    state.ResumeTiming();
    session->startScene(scene);
    session->world().flushStarts();
    state.PauseTiming();
    state.counters["objects"] = static_cast<double>(session->world().objectCount());
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelLoad)->Apply(levels);

// Part of the load: reading and parsing the scene file with its templates and assets.
void BM_LevelRead(benchmark::State& state) {
  const std::string scene = sceneOf(state);
  state.SetLabel("scene " + scene);
  for (auto _ : state) {
    state.PauseTiming();
    auto session = newSession();
    state.ResumeTiming();
    auto prepared = tiptoe::prepareScene(scene, session->assets(), session->types(), session->world().layers());
    benchmark::DoNotOptimize(prepared.data);
    if (!prepared.ok()) state.SkipWithError(prepared.problems.front().c_str());
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelRead)->Apply(levels);

// Part of the load: the navigation mesh, from the loaded level's walkable colliders
// (collect and build, as the load does it).
void BM_LevelNavMesh(benchmark::State& state) {
  const std::string scene = sceneOf(state);
  state.SetLabel("scene " + scene);
  auto session = newSession();
  session->startScene(scene);
  auto& nav = session->world().services().get<tiptoe::NavigationService>();
  std::size_t triangles = 0;
  int polygons = 0;
  for (auto _ : state) {
    const tiptoe::NavGeometry geometry = tiptoe::collectNavGeometry(session->world());
    const tiptoe::NavBuildResult built = tiptoe::buildNavMesh(geometry, nav.settings());
    if (!built.mesh) state.SkipWithError(built.error.c_str());
    triangles = geometry.triangles.size() / 3;
    polygons = built.mesh ? built.mesh->polygonCount() : 0;
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["polygons"] = polygons;
  state.counters["cellSize"] = nav.settings().cellSize;
}
BENCHMARK(BM_LevelNavMesh)->Apply(levels);

// One frame at 60 fps: the player walking round a small circle where the level starts
// it, the guards on their rounds, the screen and the map camera.
void BM_LevelFrame(benchmark::State& state) {
  const std::string scene = sceneOf(state);
  state.SetLabel("scene " + scene);
  auto session = newSession();
  session->startScene(scene);
  auto& input = session->world().services().get<tiptoe::InputService>();
  input.setScriptedAxis(tiptoe::InputService::kVertical, 0.3f);
  input.setScriptedAxis(tiptoe::InputService::kHorizontal1, 30.0f);
  constexpr double kFrame = 1.0 / 60.0;
  for (int i = 0; i < 60; ++i) session->runFrame(kFrame);
  const auto* player = session->world().findObject("Player")->getComponent<tiptoe::game::FirstPersonController>();
  const tiptoe::Vec3 start = player->object().position();
  double walked = 0.0;
  float lowest = start.y;
  for (auto _ : state) {
    const tiptoe::Vec3 before = player->object().position();
    session->runFrame(kFrame);
    const tiptoe::Vec3 after = player->object().position();
    walked += glm::length(tiptoe::Vec3(after.x - before.x, 0.0f, after.z - before.z));
    lowest = std::min(lowest, after.y);
  }
  // The player must really have walked on the ground, and a lost level would measure
  // a different frame.
  if (start.y - lowest > 1.0f) state.SkipWithError("the player fell off the level");
  state.counters["walked_m_per_s"] = walked / (static_cast<double>(state.iterations()) * kFrame);
  state.counters["lost"] = player->levelLost ? 1.0 : 0.0;
  state.counters["objects"] = static_cast<double>(session->world().objectCount());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelFrame)->Apply(levels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
