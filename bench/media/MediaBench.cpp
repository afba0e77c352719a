// Per-frame costs of the UI and the headless audio path.
//   tiptoe_media_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace tiptoe {
namespace {

// 500 widgets as a game screen has them: 50 panels of a background and nine buttons,
// three levels deep under a canvas. Each frame lays every widget out (as drawing
// does) and sends a tap through hit testing to a spot that only the canvas covers,
// so the search passes every widget.
void BM_UiLayoutAndHitTest500(benchmark::State& state) {
  World world;
  UiSystem ui(world);
  world.services().provide<UiSystem>(&ui);
  Object& canvas = world.create("Canvas");
  auto& root = canvas.addComponent<RectLayout>();
  root.anchorMin = {0, 0};
  root.anchorMax = {1, 1};
  root.size = {0, 0};
  int clicks = 0;
  for (int p = 0; p < 50; ++p) {
    Object& panel = world.create("Panel" + std::to_string(p), &canvas);
    auto& pr = panel.addComponent<RectLayout>();
    pr.anchorMin = pr.anchorMax = pr.pivot = {0, 0};
    pr.offset = {static_cast<float>(p % 10) * 120.0f, static_cast<float>(p / 10) * 120.0f};
    pr.size = {110, 110};
    panel.addComponent<Image>().raycastTarget = false;
    for (int b = 0; b < 9; ++b) {
      Object& o = world.create("Button" + std::to_string(b), &panel);
      auto& r = o.addComponent<RectLayout>();
      r.anchorMin = r.anchorMax = {static_cast<float>(b % 3) / 3.0f, static_cast<float>(b / 3) / 3.0f};
      r.pivot = {0, 0};
      r.size = {30, 30};
      o.addComponent<Button>().addAction([&clicks] { ++clicks; });
    }
  }
  const Vec2 miss{1250.0f, 700.0f};
  for (auto _ : state) {
    float sum = 0.0f;
    for (Widget* w : ui.widgets()) {
      if (auto* r = w->object().getComponent<RectLayout>()) sum += r->computeRect(ui.screen().size).min.x;
    }
    benchmark::DoNotOptimize(sum);
    ui.pointerDown(0, miss);
    ui.pointerUp(0, miss);
  }
  state.counters["widgets"] = static_cast<double>(ui.widgets().size());
  world.clear();
}
BENCHMARK(BM_UiLayoutAndHitTest500)->Unit(benchmark::kMicrosecond);

// 64 looping sources on the null backend: what the audio system does each frame
// (voice ends, volume changes, the backend's play positions).
void BM_NullAudio64Sources(benchmark::State& state) {
  World world;
  AudioSystem audio(world, std::make_unique<NullAudioBackend>());
  world.services().provide<AudioSystem>(&audio);
  auto clip = std::make_shared<AudioClip>(2.0, 44100, 2);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 64; ++i) {
    auto& s = world.create("Source" + std::to_string(i)).addComponent<AudioSource>();
    s.setLoop(true);
    s.setClip(clip);
    s.Play();
    sources.push_back(&s);
  }
  double now = 0.0;
  int frame = 0;
  for (auto _ : state) {
    now += 1.0 / 60.0;
    // A few volume changes a frame, as the music and options code makes them.
    ++frame;
    sources[static_cast<std::size_t>(frame % 64)]->setVolume(static_cast<float>(frame % 10) / 10.0f);
    audio.update(now);
  }
  state.counters["voices"] =
      static_cast<double>(static_cast<NullAudioBackend&>(audio.backend()).voices().size());
  world.clear();
}
BENCHMARK(BM_NullAudio64Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
