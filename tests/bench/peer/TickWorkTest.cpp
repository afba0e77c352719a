/*
 * Tests the benchmark's per-tick work counter and its timing statistics. A test fills current(),
 * calls endTick() to have the counts judged and added up, and calls resetTotals() to open the
 * measured window; the first fault outlives that reset. The statistics are fed frame by frame and
 * compared with means and ranks worked out by hand.
 */
#include <gtest/gtest.h>

#include "bench/peer/BenchStats.h"
#include "bench/peer/TickWork.h"

namespace tiptoe::peer {
namespace {

// Sets the counts a good tick owes: with 50 guards, 51 moves, 53 rays and one sphere cast. Path
// queries are set equal to repicks because endTick() expects the two to match.
void fullTick(TickWork& w, int guards, int repicks) {
  WorkCount& c = w.current();
  c.moves = 1 + guards;
  c.rays = 3 + guards;
  c.sphereCasts = 1;
  c.repicks = repicks;
  c.pathQueries = repicks;
}

TEST(TickWork, AnyTickOffTheDefinitionFailsTheRun) {
  struct Case {
    const char* fault;
    void (*change)(WorkCount&);
  };
  const Case cases[] = {
      {"moves: 50 instead of 51", [](WorkCount& c) { --c.moves; }},
      {"rays: 52 instead of 53", [](WorkCount& c) { --c.rays; }},
      {"rays: 54 instead of 53", [](WorkCount& c) { ++c.rays; }},
      {"sphere casts: 0 instead of 1", [](WorkCount& c) { c.sphereCasts = 0; }},
      {"path queries (one per arrival or stuck repath): 1 instead of 2", [](WorkCount& c) { ++c.repicks; }},
  };
  for (const Case& c : cases) {
    TickWork work(50);
    fullTick(work, 50, 1);
    EXPECT_TRUE(work.endTick());
    // Ticks count from 0, so this second one is the "tick 1" named in the fault.
    fullTick(work, 50, 1);
    c.change(work.current());
    EXPECT_FALSE(work.endTick());
    // A later good tick and the start of the window do not clear the fault.
    fullTick(work, 50, 0);
    EXPECT_TRUE(work.endTick());
    work.resetTotals();
    EXPECT_FALSE(work.ok());
    EXPECT_EQ(work.firstFault(), std::string("tick 1: ") + c.fault);
  }
}

TEST(TickWork, TotalsCountTheWindowOnly) {
  TickWork work(20);
  fullTick(work, 20, 3);
  work.endTick();
  // Drops the three path queries of the tick before, which is why the total below is 2.
  work.resetTotals();
  for (int i = 0; i < 5; ++i) {
    fullTick(work, 20, i == 2 ? 2 : 0);
    ASSERT_TRUE(work.endTick());
  }
  EXPECT_TRUE(work.ok());
  EXPECT_EQ(work.ticks(), 5);
  EXPECT_EQ(work.totals().moves, 5 * 21);
  EXPECT_EQ(work.totals().rays, 5 * 23);
  EXPECT_EQ(work.totals().sphereCasts, 5);
  EXPECT_EQ(work.totals().pathQueries, 2);
}

// Navigation agents walk the guards themselves: only the player's move is ours.
TEST(TickWork, AgentGuardsOweOnlyThePlayersMove) {
  TickWork work(30, false);
  WorkCount& c = work.current();
  c.moves = 1;
  c.rays = 33;
  c.sphereCasts = 1;
  EXPECT_TRUE(work.endTick());
  // 33 rays are right for 30 guards, so the moves are the sole fault.
  work.current() = {31, 33, 1, 0, 0};
  EXPECT_FALSE(work.endTick());
  EXPECT_EQ(work.firstFault(), "tick 1: moves: 31 instead of 1");
}

TEST(BenchStats, NearestRankAndFramesWithATick) {
  std::vector<double> v;
  for (int i = 1; i <= 3000; ++i) v.push_back(i);
  // The values equal their ranks: 0.99 * 3000 = 2970.
  EXPECT_EQ(nearestRank(v, 0.99), 2970);
  EXPECT_EQ(nearestRank(v, 0.5), 1500);
  EXPECT_EQ(nearestRank({7.0}, 0.99), 7);
  EXPECT_EQ(nearestRank({}, 0.99), 0);

  BenchStats s;
  // Six frames: one without a tick (cheap), five with one.
  const double us[] = {10, 40, 40, 40, 40, 70};
  const int ticks[] = {0, 1, 1, 1, 1, 1};
  for (int i = 0; i < 6; ++i) s.addFrame(us[i], ticks[i]);
  for (int i = 0; i < 5; ++i) s.addTick(30);
  const auto j = s.summary();
  EXPECT_DOUBLE_EQ(j["frame_mean_us"].get<double>(), 40.0);
  // The frame without a tick is left out: (4 * 40 + 70) / 5 = 46, against 240 / 6 = 40 over all
  // six.
  EXPECT_DOUBLE_EQ(j["physframe_mean_us"].get<double>(), 46.0);
  EXPECT_DOUBLE_EQ(j["frame_p99_us"].get<double>(), 70.0);
  EXPECT_EQ(j["frames_with_0_1_2_3plus_ticks"], (std::vector<int>{1, 5, 0, 0}));
  EXPECT_GT(peakRssKb(), 0);
}

}  // namespace
}  // namespace tiptoe::peer
