// One frame of the core with many components and many sequences, and the heap the
// component scene takes. Run: build/release/bench/core/bench_core
#include <benchmark/benchmark.h>

#include "CountingAllocator.h"
#include "engine/core/World.h"

namespace tiptoe::bench {
namespace {

constexpr int kCount = 10000;

// The update only adds the frame time to a float, so the benchmark mostly measures what it costs
// to reach a component each frame.
struct Ticker : Component {
  float value = 0.0f;
  void update() override { value += time().frameDelta; }
};

struct Waiter : Component {
  int steps = 0;
  // The loop has no end: each resume counts one step and then waits for the next frame, so all
  // 10000 sequences stay alive for the whole run.
  Sequence Loop() {
    for (;;) {
      ++steps;
      co_await nextFrame();
    }
  }
};

void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
  const std::size_t before = heapInUse();
  // Starts the peak at the current level, so the difference taken below leaves out what was
  // allocated before the world.
  resetHeapPeak();
  auto world = std::make_unique<World>();
  for (int i = 0; i < kCount; ++i) world->create("Ticker").addComponent<Ticker>();
  // One untimed frame runs before the peak is read, so what it allocates counts in heap_MB.
  world->runFrame(1.0 / 60.0);
  const std::size_t sceneBytes = heapPeak() - before;
  for (auto _ : state) world->runFrame(1.0 / 60.0);
  state.counters["heap_MB"] = static_cast<double>(sceneBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FrameWith10kUpdatingComponents)->Unit(benchmark::kMillisecond);

void BM_FrameWith10kSequencesWaitingAFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) {
    Waiter& w = world.create("Waiter").addComponent<Waiter>();
    w.startSequence(w.Loop());
  }
  for (auto _ : state) world.runFrame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWith10kSequencesWaitingAFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tiptoe::bench

BENCHMARK_MAIN();
