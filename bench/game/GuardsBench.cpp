// Guards in a two-floor house, headless at 60 frames per second: 20 patrolling and
// one chasing, and the same at 50, 100 and 200 patrolling guards. Larger crowds get a
// longer house (one 30 x 20 m block per 20 guards, joined by doorways), so each guard
// meets as many others as in the small house and the per-guard cost shows what
// scaling itself costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "engine/core/Random.h"
#include "tests/game/actors/GuardLevel.h"

namespace {

using tiptoe::Random;
using tiptoe::Vec3;
using tiptoe::game::test::GuardLevel;
using tiptoe::game::test::GuardScene;
using tiptoe::game::test::Json;

constexpr float kBlockWidth = 32.0f, kDepth = 20.0f, kStorey = 3.0f;

/// A house of `blocks` blocks with `guards` patrolling guards spread over them and
/// both floors, one guard outside chasing the player on an island it cannot reach.
GuardScene house(int blocks, int guards) {
  GuardScene s;
  const float length = kBlockWidth * static_cast<float>(blocks);
  for (Json& o : s.json()["objects"]) {
    if (o["name"] == "Floor") {
      o["position"] = {length * 0.5f, -0.5f, 5.0f};
      o["components"][0]["fields"]["size"] = {length + 10.0f, 1.0f, 40.0f};
    }
  }
  int part = 0;
  auto solid = [&](Vec3 min, Vec3 max) {
    s.box("Part" + std::to_string(part++), (min + max) * 0.5f, max - min, "Default", true);
  };
  for (int b = 0; b < blocks; ++b) {
    const float x = kBlockWidth * static_cast<float>(b);
    for (int storey = 0; storey < 2; ++storey) {
      const float y = kStorey * static_cast<float>(storey), top = y + kStorey;
      if (storey == 1) {
        // The upper floor leaves the stairwell open.
        solid({x, y - 0.2f, 0}, {x + 30, y, 14});
        solid({x + 6, y - 0.2f, 14}, {x + 30, y, kDepth});
      }
      solid({x, y, -0.2f}, {x + 30, top, 0});            // south wall
      solid({x, y, kDepth}, {x + 30, top, kDepth + 0.2f});  // north wall
      solid({x - 0.2f, y, 0}, {x, y + 2.2f, 9});           // west wall, a doorway to the
      solid({x - 0.2f, y, 10.2f}, {x, top, kDepth});       // block before
      solid({x - 0.2f, y + 2.2f, 9}, {x, top, 10.2f});
      solid({x, y, 9.9f}, {x + 14, top, 10.1f});           // the wall between the rooms,
      solid({x + 15.2f, y, 9.9f}, {x + 30, top, 10.1f});   // with its doorway
    }
    for (int i = 0; i < 15; ++i) {
      const float x0 = x + 1.0f + 0.3f * static_cast<float>(i);
      solid({x0, 0, kDepth - 2.0f}, {x0 + 0.3f, 0.2f * static_cast<float>(i + 1), kDepth - 0.2f});
    }
  }
  solid({length, 0, -0.2f}, {length + 0.2f, 2 * kStorey, kDepth});  // east end

  Random rng(11);
  auto spot = [&](float x, bool upper, bool north) {
    const float zLow = north ? 11.5f : 1.5f, zHigh = north ? (upper ? 13.0f : 17.0f) : 8.5f;
    const float xLow = upper ? x + 7.0f : x + 2.0f;
    return Vec3(rng.range(xLow, x + 28.0f), upper ? kStorey : 0.0f, rng.range(zLow, zHigh));
  };
  for (int g = 0; g < guards; ++g) {
    const int b = g % blocks;
    const bool upper = (g / blocks) % 2 == 1;
    const float x = kBlockWidth * static_cast<float>(b);
    std::vector<std::string> points;
    for (int p = 0; p < 3; ++p) {
      // Appended piece by piece: g++ 12 at -O3 warns falsely about "a" + to_string(n).
      std::string name = std::to_string(g);
      name.append("P").append(std::to_string(p)).insert(0, 1, 'G');
      s.point(name, spot(x, upper, p % 2 == 1));
      points.push_back(name);
    }
    Json fields = Json::object();
    if (upper) fields["floorNumber"] = 2;
    s.guard("Guard" + std::to_string(g), spot(x, upper, false), rng.range(-180.0f, 180.0f), points, fields);
  }
  s.box("Island", {15, -0.5f, -25}, {6, 1, 6}, "Default", true);
  s.guard("Chaser", {15, 0, -8}, 180.0f);
  s.playerAt({15, GuardLevel::kPlayerHeight, -25});
  return s;
}

double secondsPerFrame(GuardLevel& level, int frames) {
  const auto start = std::chrono::steady_clock::now();
  level.frames(frames);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void runLevel(benchmark::State& state, int blocks, int guards, bool perGuard) {
  double baseline = 0.0;
  if (perGuard) {
    // The same house with only the chaser, for what the guards add to a frame.
    GuardScene empty = house(blocks, 0);
    GuardLevel level(empty);
    level.seconds(2.0);
    baseline = secondsPerFrame(level, 1200);
  }
  GuardScene scene = house(blocks, guards);
  GuardLevel level(scene);
  level.seconds(3.0);
  const auto start = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  double walkingSamples = 0.0;
  int samples = 0;
  for (auto _ : state) {
    level.frame();
    if (++frames % 600 == 0) {
      // Outside the timed work in spirit; once every 10 s of game time it is noise.
      int walking = 0;
      for (int g = 0; g < guards; ++g) {
        if (glm::length(level.agent("Guard" + std::to_string(g)).velocity()) > 0.1f) ++walking;
      }
      walkingSamples += walking;
      ++samples;
    }
  }
  const double perFrame =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / static_cast<double>(frames);
  state.counters["guards"] = guards + 1;
  state.counters["chasing"] = level.guard("Chaser").chasing() ? 1 : 0;
  state.counters["walking"] = samples ? walkingSamples / samples : 0.0;
  state.counters["stuck_logs"] = level.log().count("Check Freeze work Stay");
  state.counters["caught"] = level.player().levelLost ? 1 : 0;
  if (perGuard) {
    state.counters["baseline_us"] = baseline * 1e6;
    state.counters["per_guard_us"] = (perFrame - baseline) * 1e6 / guards;
  }
}

void BM_HouseWith20GuardsAndOneChasing(benchmark::State& state) { runLevel(state, 1, 20, true); }
BENCHMARK(BM_HouseWith20GuardsAndOneChasing)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_GuardScaling(benchmark::State& state) {
  const int guards = static_cast<int>(state.range(0));
  runLevel(state, (guards + 19) / 20, guards, true);
}
BENCHMARK(BM_GuardScaling)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
