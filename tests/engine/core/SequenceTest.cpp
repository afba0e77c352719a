/*
 * Drives coroutine sequences and calls scheduled by name through a World frame by frame, checking
 * the exact frame in which each runs. A sequence runs its first step inside startSequence and
 * later ones as frames pass; waits and schedules count game time, so a time scale of 0 holds them
 * back. Stepper writes down frame numbers and call counts, and the fixture gives each test a fresh
 * World with one Stepper. Delays are chosen as whole multiples of a 60 fps frame, so a test can
 * stop one frame early and then step over the edge.
 */
#include <gtest/gtest.h>

#include "engine/core/MetaError.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace tiptoe::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records the frame in which each step of its sequences ran.
class Stepper : public Component {
 public:
  // Mostly frame numbers; 1000, 2000 and 9999 are marks that no test here reaches as a real frame
  // count.
  std::vector<std::uint64_t> frames;
  int calls = 0;
  int ticks = 0;

  Sequence WaitThenNote(double seconds) {
    frames.push_back(time().frameCount);
    co_await wait(seconds);
    frames.push_back(time().frameCount);
  }
  Sequence EveryFrame(int count) {
    for (int i = 0; i < count; ++i) {
      frames.push_back(time().frameCount);
      co_await nextFrame();
    }
  }
  Sequence StartsAnother() {
    frames.push_back(1000);
    // The inner sequence's first step runs before this call returns, so its entry lands between
    // the two marks.
    startSequence(WaitThenNote(0.0));
    frames.push_back(2000);
    co_return;
  }
  Sequence SwitchesOwnObjectOff() {
    co_await nextFrame();
    object().setActive(false);
    frames.push_back(time().frameCount);  // the step still finishes
    co_await nextFrame();
    // Must not be reached: switching the object off ends the sequence at its next suspension.
    frames.push_back(9999);
  }
  void Call() { ++calls; }
  void Tick() { ++ticks; }
};

// Operations can be scheduled by name only if the type is registered. One registry serves all
// tests, and the empty check keeps later calls from registering Stepper again, which would throw.
TypeRegistry& stepperTypes() {
  static TypeRegistry types;
  if (types.empty()) {
    registerType<Stepper>(types, "Stepper", [](TypeBuilder<Stepper>& t) {
      t.op("Call", &Stepper::Call);
      t.op("Tick", &Stepper::Tick);
    });
  }
  return types;
}

class SequenceTest : public ::testing::Test {
 protected:
  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world.runFrame(dt);
  }
  // Declared before the stepper, which is created from it; members are initialised in this order.
  World world{&stepperTypes()};
  Stepper& stepper = world.create("S").addComponent<Stepper>();
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
  stepper.startSequence(stepper.EveryFrame(3));
  EXPECT_EQ(stepper.frames, (std::vector<std::uint64_t>{0}));
  // The third frame only resumes the loop so that it can end, so there are three entries and not
  // four.
  frames(3);
  EXPECT_EQ(stepper.frames, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(SequenceTest, WaitResumesInFirstFrameAtOrAfterItsTimeAndNotWhilePaused) {
  frames(1);
  stepper.startSequence(stepper.WaitThenNote(13.5));
  // 13.5 s at 60 fps is 810 frames after frame 1.
  frames(809);
  EXPECT_EQ(stepper.frames.size(), 1u);
  world.setTimeScale(0.0f);
  frames(200);
  EXPECT_EQ(stepper.frames.size(), 1u) << "game time stands still while paused";
  world.setTimeScale(1.0f);
  frames(1);
  ASSERT_EQ(stepper.frames.size(), 2u);
  // Started in frame 1, with 810 frames of waiting and 200 paused frames in between: frame 1011.
  EXPECT_EQ(stepper.frames[1], 1u + 810u + 200u);
}

TEST_F(SequenceTest, ZeroAndTinyWaitsResumeNextFrame) {
  // A wait that is already over, even a negative one, still gives up the current frame instead of
  // carrying on at once.
  for (double w : {0.0, 0.001, -1.0}) {
    stepper.frames.clear();
    frames(1);
    const auto before = world.time().frameCount;
    stepper.startSequence(stepper.WaitThenNote(w));
    frames(1);
    ASSERT_EQ(stepper.frames.size(), 2u) << w;
    EXPECT_EQ(stepper.frames[1], before + 1) << w;
  }
}

TEST_F(SequenceTest, AStepMayStartAnotherSequence) {
  stepper.startSequence(stepper.StartsAnother());
  EXPECT_EQ(stepper.frames, (std::vector<std::uint64_t>{1000, 0, 2000}));
  frames(1);
  EXPECT_EQ(stepper.frames.back(), 1u);
}

TEST_F(SequenceTest, StoppedByHandleAndHarmlessOnceEnded) {
  SequenceHandle h = stepper.startSequence(stepper.EveryFrame(100));
  frames(2);
  h.stop();
  frames(3);
  // One entry from the starting call and two from the frames before the stop.
  EXPECT_EQ(stepper.frames.size(), 3u);
  EXPECT_TRUE(h.done());
  h.stop();
  SequenceHandle ended = stepper.startSequence(stepper.EveryFrame(1));
  frames(2);
  EXPECT_TRUE(ended.done());
  ended.stop();
  EXPECT_EQ(world.sequences().activeCount(), 0u);
}

TEST_F(SequenceTest, StoppedWhenAnAncestorIsSwitchedOffAndNotRestarted) {
  Object& parent = world.create("Parent");
  Stepper& child = world.create("Child", &parent).addComponent<Stepper>();
  child.startSequence(child.EveryFrame(100));
  frames(2);
  parent.setActive(false);
  // Switching on again at once does not revive the sequence, so the count stays at 1 + 2 entries.
  parent.setActive(true);
  frames(3);
  EXPECT_EQ(child.frames.size(), 3u);
}

TEST_F(SequenceTest, ASequenceSwitchingItsOwnObjectOffEndsAfterThatStep) {
  stepper.startSequence(stepper.SwitchesOwnObjectOff());
  frames(4);
  ASSERT_EQ(stepper.frames.size(), 1u);
  EXPECT_EQ(stepper.frames[0], 1u);
  EXPECT_EQ(world.sequences().activeCount(), 0u);
}

TEST_F(SequenceTest, ScheduledCallsOnceAndRepeatingStandStillWhilePaused) {
  stepper.schedule("Call", 2.0);
  // First due after 120 s, then every 300 s: at 120, 420 and 720 s of game time.
  stepper.schedule("Tick", 120.0, 300.0);
  frames(119);  // 1.98 s
  EXPECT_EQ(stepper.calls, 0);
  frames(1);
  EXPECT_EQ(stepper.calls, 1);
  world.setTimeScale(0.0f);
  frames(60 * 600);
  EXPECT_EQ(stepper.ticks, 0) << "paused: no game time passes";
  world.setTimeScale(1.0f);
  // With the 120 frames run before the pause this makes 7199 frames, one short of the 7200 in 120
  // s.
  frames(60 * 118 - 1);
  EXPECT_EQ(stepper.ticks, 0);
  frames(1);  // 120 s of game time
  EXPECT_EQ(stepper.ticks, 1);
  frames(60 * 300);
  EXPECT_EQ(stepper.ticks, 2);
  frames(60 * 300);
  EXPECT_EQ(stepper.ticks, 3);
  EXPECT_EQ(stepper.calls, 1);
}

TEST_F(SequenceTest, ScheduledCallsDieWithTheirComponent) {
  stepper.schedule("Call", 1.0);
  world.destroy(stepper.object());
  // Twice the delay, so the call would have come due. Only the world is asked afterwards, since
  // the stepper no longer exists.
  frames(120);
  EXPECT_EQ(world.scheduled().count(), 0u);
}

TEST_F(SequenceTest, BadScheduledCallsAreClearErrors) {
  // Both mistakes are reported by schedule itself, without a frame having to run.
  try {
    stepper.schedule("Nope", 1.0);
    FAIL() << "no error";
  } catch (const MetaError& e) {
    EXPECT_STREQ(e.what(), "type Stepper has no operation \"Nope\"");
  }
  try {
    stepper.schedule("Call", -0.5);
    FAIL() << "no error";
  } catch (const MetaError& e) {
    EXPECT_STREQ(e.what(), "type Stepper: negative delay for scheduled \"Call\"");
  }
  stepper.schedule("Call", 0.0);
  frames(1);
  EXPECT_EQ(stepper.calls, 1) << "a zero delay is legal and runs next frame";
}

}  // namespace
}  // namespace tiptoe::test
