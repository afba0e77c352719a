// A shipped level drawn as a player sees it: level 2 with its models, materials,
// guards and the gameplay screen at 1280x720. The view is the point of the committed
// win route with the most meshes in view (the route is played once, headless, drawing
// every quarter second to find it); from there the player stands still while the
// guards walk their rounds. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/app/GameSession.h"
#include "engine/app/InputScriptPlayer.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe {
namespace {

const std::filesystem::path kSource = TIPTOE_SOURCE_DIR;
// TIPTOE_BENCH_ASSETS measures another assets folder (an older look, say) with this build.
std::filesystem::path assetsRoot() {
  const char* other = std::getenv("TIPTOE_BENCH_ASSETS");
  return other && *other ? std::filesystem::path(other) : kSource / "assets";
}
constexpr double kDt = 1.0 / 60.0;

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A scratch preference file: the level reads the player's settings from one.
std::filesystem::path prefsFile() {
  return std::filesystem::temp_directory_path() / ("tiptoe-level-bench-" + std::to_string(::getpid()) + ".json");
}

struct Level {
  ModuleList modules;
  std::unique_ptr<GameSession> session;
  InputScriptPlayer input;
  int frame = 0;
  explicit Level(Window&) {
    game::test::addGameModules(modules);
    session = std::make_unique<GameSession>(modules, SessionConfig{assetsRoot(), prefsFile(), 7, true});
    std::string error;
    if (!input.load(kSource / "tests/content/2-win.txt", error) || !input.attach(session->world(), error)) {
      throw std::runtime_error(error);
    }
    session->startScene("2");
  }
  void step(bool feed) {
    std::string error;
    if (feed) input.feed(double(frame) * kDt, error);
    session->runFrame(kDt);
    ++frame;
  }
};

// Returns the main-thread CPU seconds the gameplay screen took to lay out and queue
// its quads (the 2D pass hands them to the driver in endFrame).
double draw(Renderer& renderer, UiRenderer& ui, World& world, const UiCanvasFit& fit) {
  renderer.beginFrame();
  renderer.drawWorld(world);
  const double ui0 = threadSeconds();
  ui.draw(*world.services().find<UiSystem>(), fit);
  const double uiCpu = threadSeconds() - ui0;
  renderer.endFrame();
  glFinish();  // count the software rasteriser's work in this frame, not the next
  return uiCpu;
}

void BM_Level2RoutePoint(benchmark::State& state) {
  Log log;
  WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.vsync = false;
  ws.resizable = false;
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(ws, log);
  } catch (const RenderError& e) {
    state.SkipWithError(e.what());
    return;
  }
  Renderer renderer(*window, log, RendererSettings{assetsRoot()});
  UiRenderer ui(renderer);
  // As the desktop game draws it for a player on keyboard and mouse: the faint
  // touch areas (half the screen blended) only show once a finger has been seen.
  ui.showTouchAreas = false;
  const UiCanvasFit fit = UiCanvasFit::fit({1280.0f, 720.0f}, window->drawableSize());

  // Where on the route the most meshes are in view.
  int best = 0, bestMeshes = -1;
  {
    Level scout(*window);
    for (int f = 0; f < 32 * 60; ++f) {
      scout.step(true);
      if (f % 15 != 0) continue;
      draw(renderer, ui, scout.session->world(), fit);
      if (renderer.stats().meshesDrawn > bestMeshes) {
        bestMeshes = renderer.stats().meshesDrawn;
        best = scout.frame;
      }
    }
  }
  Level level(*window);
  while (level.frame < best) level.step(true);
  World& world = level.session->world();
  auto* input = world.services().find<InputService>();
  for (int a = 0; a < InputService::kAxisCount; ++a) input->setScriptedAxis(static_cast<InputService::Axis>(a), 0.0f);

  using Clock = std::chrono::steady_clock;
  double update = 0.0, render = 0.0, cpu = 0.0, mainCpu = 0.0, mainUpdate = 0.0, own = 0.0;
  for (auto _ : state) {
    const double cpu0 = cpuSeconds();
    const double main0 = threadSeconds();
    const auto t0 = Clock::now();
    level.step(false);
    const double main1 = threadSeconds();
    const auto t1 = Clock::now();
    const double uiCpu = draw(renderer, ui, world, fit);
    const auto t2 = Clock::now();
    own += (main1 - main0) + uiCpu + renderer.stats().ownCpuMs * 1e-3;
    cpu += cpuSeconds() - cpu0;
    mainCpu += threadSeconds() - main0;
    mainUpdate += main1 - main0;
    update += std::chrono::duration<double>(t1 - t0).count();
    render += std::chrono::duration<double>(t2 - t1).count();
  }
  const double frames = double(state.iterations());
  state.counters["fps"] = frames / (update + render);
  state.counters["route_time_s"] = double(best) * kDt;
  state.counters["update_ms"] = update / frames * 1e3;
  state.counters["draw_ms"] = render / frames * 1e3;
  state.counters["process_cpu_ms"] = cpu / frames * 1e3;
  state.counters["main_cpu_ms"] = mainCpu / frames * 1e3;
  state.counters["main_update_cpu_ms"] = mainUpdate / frames * 1e3;
  // The update, the renderer's own walk, culling and sorting, and the gameplay
  // screen's layout: main_cpu_ms less this is the driver's share of the main thread.
  state.counters["own_cpu_ms"] = own / frames * 1e3;
  state.counters["meshes_drawn"] = renderer.stats().meshesDrawn;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["cameras"] = renderer.stats().cameras;
  state.counters["triangles"] = renderer.stats().triangles;
  state.SetLabel(window->glDescription());
}
BENCHMARK(BM_Level2RoutePoint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
