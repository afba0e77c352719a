// The "guards in a house" workload on our engine, headless: builds the level from the
// seeded generator (refusing to run unless it equals the reference dump), the
// navigation mesh from the same geometry, the player and N guards, then runs 60 fps
// frames with 50 Hz physics, 1 s of warm-up and 60 s measured, and prints one line
// "BENCH_RESULT {json}". Run: build/release/bench/peer/bench_peer --help
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/peer/BenchArgs.h"
#include "bench/peer/HouseDriver.h"
#include "bench/peer/HouseNavigation.h"
#include "bench/peer/HouseScene.h"
#include "bench/peer/LayoutCheck.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"

namespace tiptoe::peer {
namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Errors go to stderr, leaving stdout to the result line; the returned 1 becomes the exit code.
int fail(const std::string& message) {
  std::cerr << "BENCH_ERROR " << message << "\n";
  return 1;
}

// Prepares, measures and reports one run. The locals' order matters: they are destroyed in
// reverse, so the scene goes before the navigation its driver queries, and the world goes last.
int run(const BenchArgs& args) {
  const auto tStart = Clock::now();
  const HouseLayout layout = HouseLayout::generate(args.seed);
  {
    // Scoped so that the parsed dump is freed before the world is built.
    nlohmann::json dump;
    try {
      dump = readDump(args.layoutPath);
    } catch (const std::runtime_error& e) {
      return fail(e.what());
    }
    const auto diffs = compareWithDump(layout, dump);
    if (!diffs.empty()) {
      for (const std::string& d : diffs) std::cerr << "layout differs from " << args.layoutPath << ": " << d << "\n";
      return fail("the generated level does not equal the reference dump " + args.layoutPath);
    }
  }

  World world;
  LogCapture log(world.log());
  // Navigation first, so the agents find it when they are switched on.
  HouseNavigation nav(world);
  HouseScene scene(world, layout, args);
  const auto tNav = Clock::now();
  // Needs the scene first, because the mesh is made from the level's colliders.
  if (!nav.build()) return fail("navigation mesh build failed: " + (log.lines().empty() ? "" : log.lines().back()));
  const double navBuildUs = microsSince(tNav);

  HouseDriver& driver = scene.driver();
  // Applies to the agents variant; for mover guards `agent` is null and the loop does nothing.
  for (const HouseDriver::Guard& g : driver.guards) {
    if (g.agent && !g.agent->isOnMesh()) return fail(g.object->name() + " does not stand on the navigation mesh");
  }
  driver.layout = &layout;
  driver.profile = args.profile;
  nav.attach(driver);
  // Comes after the layout and the path query are set, as the guards choose their first
  // destinations here.
  driver.startGuards();
  // Covers everything since the start of run(), so it includes reading and comparing the dump as
  // well as navBuildUs.
  const double buildUs = microsSince(tStart);

  const double dt = 1.0 / 60.0;
  for (int f = 0; f < args.warmupFrames; ++f) world.runFrame(dt);
  driver.beginWindow();
  auto tLast = Clock::now();
  const auto tWindow = tLast;
  for (int f = 0; f < args.frames; ++f) {
    world.runFrame(dt);
    const auto now = Clock::now();
    // A frame lasts from the previous reading to this one, so the small cost of addFrame falls
    // into the next frame and the frames add up to windowUs. ticksThisFrame() also resets its
    // counter, so call it once per frame.
    driver.stats().addFrame(std::chrono::duration<double, std::micro>(now - tLast).count(), driver.ticksThisFrame());
    tLast = now;
  }
  const double windowUs = std::chrono::duration<double, std::micro>(tLast - tWindow).count();

  // 50 ticks in every 60 frames: a window that ran fewer ticks did less work.
  const long long wantTicks = static_cast<long long>(args.frames) * 5 / 6;
  const TickWork& work = driver.work();
  // Checked before anything is printed: a run that skipped work gives an error and no result line.
  if (!work.ok()) return fail("a tick did not do the workload's work: " + work.firstFault());
  // For 3600 frames the expected count is 3600 * 5 / 6 = 3000. The division rounds down, so 100
  // frames expect 83.
  if (work.ticks() != wantTicks)
    return fail("the window ran " + std::to_string(work.ticks()) + " physics ticks instead of " +
                std::to_string(wantTicks));

  nlohmann::json r = driver.stats().summary();
  const HouseCounts& c = driver.counts();
  const WorkCount& w = work.totals();
  // Adds to the summary's keys; a key that already exists there would be overwritten.
  r.update({
      {"engine", "tiptoe"},
      {"variant", variantName(args.variant)},
      {"guards", args.guards},
      {"seed", args.seed},
      {"window_wall_us", windowUs},
      {"navmesh_build_us", navBuildUs},
      {"build_us", buildUs},
      {"navmesh_polys", nav.polygonCount()},
      {"patrol_points", layout.patrol.size()},
      {"peak_rss_kb_getrusage", peakRssKb()},
      {"guard_ray_hits", c.guardRayHits},
      {"player_ray_hits", c.playerRayHits},
      {"ground_hits", c.groundHits},
      {"path_queries", c.pathQueries},
      {"empty_paths", c.emptyPaths},
      {"arrivals", c.arrivals},
      {"stuck_repaths", c.stuckRepaths},
      {"path_points", c.pathPoints},
      {"ops", {{"moves", w.moves}, {"rays", w.rays}, {"sphere_casts", w.sphereCasts},
               {"path_queries", w.pathQueries}, {"checked_ticks", work.ticks()}}},
      {"work_check", work.describe()},
      {"profile", args.profile},
  });
  // The "prof" entry is present only with profiling on, so readers of the result must treat it as
  // optional.
  if (args.profile) {
    const OperationTimes& t = driver.times();
    r["prof"] = {{"player_us", t.playerUs}, {"guard_total_us", t.guardsUs}, {"move_us", t.moveUs},
                 {"ray_us", t.rayUs}, {"sphere_us", t.sphereUs}, {"path_us", t.pathUs}};
  }
  r["log_lines"] = log.lines().size();
  // At most five log lines are echoed, while "log_lines" carries the full number.
  for (std::size_t i = 0; i < log.lines().size() && i < 5; ++i) std::cerr << "log: " << log.lines()[i] << "\n";
  // dump() without an indent stays on one line, and std::endl flushes it.
  std::cout << "BENCH_RESULT " << r.dump() << std::endl;
  return 0;
}

}  // namespace
}  // namespace tiptoe::peer

// Exit codes: 0 for a finished run or the help text, 1 for a failed run, 2 for bad arguments,
// which also print the usage.
int main(int argc, char** argv) {
  using namespace tiptoe::peer;
  BenchArgs args;
  try {
    args = parseBenchArgs(std::vector<std::string>(argv + 1, argv + argc), TIPTOE_PEER_LAYOUT);
  } catch (const std::invalid_argument& e) {
    std::cerr << "bench_peer: " << e.what() << "\n" << benchUsage();
    return 2;
  }
  if (args.help) {
    std::cout << benchUsage();
    return 0;
  }
  // Catches what run() does not turn into fail() itself, and reports it in the same form with the
  // same code.
  try {
    return run(args);
  } catch (const std::exception& e) {
    std::cerr << "BENCH_ERROR " << e.what() << "\n";
    return 1;
  }
}
