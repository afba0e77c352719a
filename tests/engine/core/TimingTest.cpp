/*
 * Checks the clockwork under the frame loop: how uneven frame times turn into fixed physics steps,
 * which clocks a time scale of 0 stops, and how seeded random draws behave. The first and last
 * tests use FixedStepper and Random alone; the middle one watches a whole World through a
 * component that counts its hooks.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/FixedStepper.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace tiptoe::test {
namespace {

TEST(FixedStepper, UnevenFramesOweExactlyTheStepsTheirTimeFills) {
  FixedStepper stepper(0.02);
  const double frames[] = {0.016, 0.033, 0.001, 0.05, 0.0, 0.017, 0.003, 0.08};
  int steps = 0;
  double total = 0.0;
  for (double f : frames) {
    steps += stepper.advance(f);
    total += f;
  }
  // Leftover time carries over between frames. The small addition keeps a sum just under 0.2 from
  // being cut down to 9 steps.
  EXPECT_EQ(steps, static_cast<int>(total / 0.02 + 1e-9));  // 0.2 s: 10 steps
  EXPECT_EQ(steps, 10);
  FixedStepper sixty(0.02);
  int sixtySteps = 0;
  for (int i = 0; i < 60; ++i) sixtySteps += sixty.advance(1.0 / 60.0);
  EXPECT_EQ(sixtySteps, 50) << "one second at 60 fps is 50 steps, not 49";
}

TEST(FrameLoop, PauseStopsPhysicsAndGameTimeButNotFramesOrUnscaledTime) {
  World w;
  struct Counter : Component {
    int steps = 0, updates = 0;
    void physicsStep() override { ++steps; }
    void update() override { ++updates; }
  };
  Counter& c = w.create("C").addComponent<Counter>();
  for (int i = 0; i < 60; ++i) w.runFrame(1.0 / 60.0);
  w.setTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) w.runFrame(1.0 / 60.0);
  // Only the first 60 frames moved game time: 1 s at 0.02 s per step.
  EXPECT_EQ(c.steps, 50);
  EXPECT_EQ(c.updates, 120);
  EXPECT_NEAR(w.time().gameTime, 1.0, 1e-9);
  EXPECT_NEAR(w.time().unscaledTime, 2.0, 1e-9);
  EXPECT_EQ(w.time().frameCount, 120u);
  w.markLevelLoaded();
  w.setTimeScale(1.0f);
  w.runFrame(0.5);
  EXPECT_NEAR(w.time().sinceLevelLoad(), 0.5, 1e-9);
}

TEST(RandomDraws, SeededDrawsRepeatStayInRangeAndCoverEveryValue) {
  Random a(7), b(7);
  std::map<int, int> seen;
  for (int i = 0; i < 7000; ++i) {
    const float f = a.range(-1.0f, 2.0f);
    EXPECT_EQ(f, b.range(-1.0f, 2.0f));
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 2.0f);
    const int n = a.below(7);
    // The result is dropped; the draw keeps b in step with a for the next comparison.
    b.below(7);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 7);
    ++seen[n];
  }
  ASSERT_EQ(seen.size(), 7u);
  // 7000 draws over 7 values average 1000 each.
  for (auto [value, count] : seen) EXPECT_NEAR(count, 1000, 150) << value;
  // Empty ranges are legal: equal bounds give the bound, and below(0) gives 0.
  EXPECT_EQ(a.range(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(a.below(0), 0);
}

}  // namespace
}  // namespace tiptoe::test
