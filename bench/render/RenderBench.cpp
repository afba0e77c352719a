// About 2,000 meshes and 60 UI widgets (captioned buttons, sliders, toggles, fill
// images, drawn by the UI pass) at 1280x720, with a game update that turns a tenth
// of the meshes. Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/view/Camera.h"
#include "engine/visual/DirectionalLight.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/RenderSettings.h"

namespace tiptoe {
namespace {

// Turns its object by its own up axis at 45 degrees a second, which is 0.75 degrees in a frame of
// 1/60 s.
class Spinner : public Component {
 public:
  float speed = 45.0f;
  void update() override {
    object().setLocalRotation(object().localRotation() * angleAxisDegrees(speed * time().frameDelta, kUp));
  }
};

// Lays the meshes out in rows of 50, at most 40 rows, so 2000 is the ceiling. With 0 there are
// still the camera, the light, the settings and the floor.
void buildScene(World& world, int meshes) {
  Object& eye = world.create("Eye");
  eye.setTag("MainCamera");
  eye.setPositionAndRotation({0.0f, 14.0f, -30.0f}, eulerDegrees({25.0f, 0.0f, 0.0f}));
  eye.addComponent<Camera>().farClip = 200.0f;
  world.create("Sun").addComponent<DirectionalLight>().object().setRotation(eulerDegrees({50, -30, 0}));
  auto& settings = world.create("Settings").addComponent<RenderSettings>();
  settings.fogMode = FogMode::Linear;
  settings.fogStart = 30.0f;
  settings.fogEnd = 120.0f;
  // Box stands in the list twice, so two meshes in five are boxes: 800 of 2000.
  const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Cylinder,
                                   PrimitiveShape::Capsule, PrimitiveShape::Box};
  Object& floor = world.create("Floor");
  floor.setPosition({0, 0, 25});
  floor.addComponent<MeshRenderer>().shape = PrimitiveShape::Plane;
  // Centred at z = 25, the floor reaches from -45 to 45 in x and from -20 to 70 in z, under the
  // whole grid (x -40 to 38.4, z 0 to 62.4).
  floor.getComponent<MeshRenderer>()->size = {90, 1, 90};
  int n = 0;
  for (int z = 0; z < 40 && n < meshes; ++z) {
    // n goes up with x and carries over to the next row; both loops test it, so a count that is no
    // multiple of 50 ends within a row.
    for (int x = 0; x < 50 && n < meshes; ++x, ++n) {
      Object& o = world.create("Mesh" + std::to_string(n));
      // Neighbours stand 7 degrees apart, wrapped at a full turn: mesh 100 gets 700 % 360 = 340.
      o.setPositionAndRotation({(x - 25) * 1.6f, 0.5f, z * 1.6f}, eulerDegrees({0, float(n * 7 % 360), 0}));
      auto& m = o.addComponent<MeshRenderer>();
      m.shape = shapes[n % 5];
      m.size = m.shape == PrimitiveShape::Capsule ? Vec3(0.6f, 1.4f, 0.6f) : Vec3(0.9f);
      // Red follows the column and blue the row, so no two meshes have the same colour.
      m.color = {0.3f + 0.7f * float(x) / 50.0f, 0.4f, 0.3f + 0.7f * float(z) / 40.0f, 1.0f};
      // Every tenth mesh gives 200 spinners of 2000. As 10 is a multiple of 5, they are all boxes,
      // the first shape in the list.
      if (n % 10 == 0) o.addComponent<Spinner>();
    }
  }
}

// Six rows of ten: captioned buttons in three scripts, then sliders, toggles and
// fill images.
void buildWidgets(World& world) {
  // The caption changes from one button to the next. The Arabic one also needs right-to-left order
  // and joined letter forms.
  const char* captions[] = {"Играть", "Play 12", "العب الآن"};
  for (int i = 0; i < 60; ++i) {
    Object& o = world.create("Widget" + std::to_string(i));
    auto& r = o.addComponent<RectLayout>();
    // Anchor and pivot are both the top left corner, with y pointing up, so rows go down by
    // negative offsets. Widget 37 is column 7, row 3: x = 10 + 882 = 892, y = -130. The last
    // column ends at 1264, within the 1280 width.
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 1.0f};
    r.offset = {10.0f + float(i % 10) * 126.0f, -10.0f - float(i / 10) * 40.0f};
    r.size = {120.0f, 34.0f};
    const int row = i / 10;
    if (row < 3) {
      o.addComponent<Image>().color = {0.1f, 0.1f, 0.12f, 0.7f};
      auto& button = o.addComponent<Button>();
      if (i % 10 == 0) button.shortcut = std::string(1, 'E');  // g++ 12 -O3 misjudges a literal here (-Wrestrict)
      auto& label = o.addComponent<Label>();
      label.text = captions[i % 3];
      label.fontSize = 18.0f;
      label.alignment = "Center";
    } else if (row == 3) {
      // Dividing by 9 spreads the ten columns over the full range from 0 to 1, both ends included;
      // the fill images below do the same.
      o.addComponent<Slider>().setValue(float(i % 10) / 9.0f);
    } else if (row == 4) {
      o.addComponent<Toggle>().isOn = i % 2 == 0;
    } else {
      o.addComponent<FillImage>().setFillAmount(float(i % 10) / 9.0f);
    }
  }
}

// The calling thread alone: the rasteriser's own threads are in the process time.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Sums the CPU time of all threads in the process, so over a frame it can exceed the wall time.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_Frame2000Meshes(benchmark::State& state) {
  Log log;
  WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  // With vsync on, a frame would wait for the display and the draw time would show its refresh
  // rate.
  ws.vsync = false;
  ws.resizable = false;
  // Declared outside the try block because the renderer uses the window for the rest of the
  // function. A failed window marks the benchmark as skipped instead of ending the program.
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(ws, log);
  } catch (const RenderError& e) {
    state.SkipWithError(e.what());
    return;
  }
  Renderer renderer(*window, log);
  UiRenderer uiRenderer(renderer);
  World world;
  UiSystem ui(world);
  world.services().provide<UiSystem>(&ui);
  // The argument is the mesh count. The run with 0 shows what the floor, the widgets and the frame
  // itself cost, to set against the 2000.
  buildScene(world, static_cast<int>(state.range(0)));
  buildWidgets(world);
  const UiCanvasFit fit = UiCanvasFit::fit({1280.0f, 720.0f}, window->drawableSize());
  using Clock = std::chrono::steady_clock;
  double update = 0.0, draw = 0.0, cpu = 0.0, mainCpu = 0.0;
  for (auto _ : state) {
    // The CPU clocks are read outside t0 to t2, so reading them adds nothing to the update and
    // draw times.
    const double cpu0 = cpuSeconds();
    const double main0 = threadSeconds();
    const auto t0 = Clock::now();
    world.runFrame(1.0 / 60.0);
    const auto t1 = Clock::now();
    renderer.beginFrame();
    renderer.drawWorld(world);
    uiRenderer.draw(ui, fit);
    renderer.endFrame();
    glFinish();  // count the software rasteriser's work in this frame, not the next
    const auto t2 = Clock::now();
    cpu += cpuSeconds() - cpu0;
    mainCpu += threadSeconds() - main0;
    update += std::chrono::duration<double>(t1 - t0).count();
    draw += std::chrono::duration<double>(t2 - t1).count();
  }
  const double frames = double(state.iterations());
  // Built from the two timed parts: 600 frames with 3 s of update and 7 s of draw give 60.
  state.counters["fps"] = frames / (update + draw);
  state.counters["update_ms"] = update / frames * 1e3;
  state.counters["draw_ms"] = draw / frames * 1e3;
  state.counters["update_share_%"] = update / (update + draw) * 100.0;
  state.counters["process_cpu_ms"] = cpu / frames * 1e3;
  state.counters["main_cpu_ms"] = mainCpu / frames * 1e3;
  // These counts come from the last frame drawn; they are not averages like the times above.
  state.counters["meshes_drawn"] = renderer.stats().meshesDrawn;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["widgets"] = uiRenderer.stats().widgets;
  state.SetLabel(window->videoDriver() + ", " + window->glDescription());
}
// Wall time decides how long to run, as the calling thread's CPU time would leave out work done on
// the rasteriser's own threads.
BENCHMARK(BM_Frame2000Meshes)->Arg(2000)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
