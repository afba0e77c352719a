// One frame of a level: the player walking and looking around among 200 static
// objects, headless, at 60 frames per second.
#include <benchmark/benchmark.h>

#include "engine/input/InputService.h"
#include "tests/game/support/LevelFixture.h"

namespace {

using tiptoe::game::test::FixtureAssets;
using tiptoe::game::test::Json;
using tiptoe::game::test::Level;

void BM_LevelFrame(benchmark::State& state) {
  // The test level, and 200 crates and pillars in rows around the player's path.
  Json scene = FixtureAssets::levelScene();
  for (int i = 0; i < 200; ++i) {
    const float x = static_cast<float>((i % 20) * 4 - 40) + (i % 2 ? 0.0f : 1.5f);
    const float z = static_cast<float>((i / 20) * 6 - 20);
    scene["objects"].push_back({{"name", "Static" + std::to_string(i)},
                                {"position", {x, 0.5, z}},
                                {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {0.8, 1.0, 0.8}}}}}}}});
  }
  Level crowded("4", {}, {}, &scene);
  crowded.input().setScriptedAxis(tiptoe::InputService::kVertical, 0.6f);
  crowded.input().setScriptedAxis(tiptoe::InputService::kHorizontal1, 0.5f);
  crowded.seconds(1.0);
  for (auto _ : state) crowded.frame();
  state.counters["objects"] = static_cast<double>(crowded.world().objectCount());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
