/*
 * Springs a trap that has an open and a closed model, and checks the swap of the two and the
 * delayed removal of the whole object. Time passes in fixed frames through run, so the delay can
 * be checked to the frame.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/actors/TrapScript.h"

namespace tiptoe::game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct TrapFixture : ::testing::Test {
  TrapFixture() {
    Object& trap = world.create("Trap");
    trap.setTag("activeTrap");
    open = &world.create("Open", &trap);
    closed = &world.create("Closed", &trap);
    closed->setActive(false);
    script = &trap.addComponent<TrapScript>();
    script->openModel = open;
    script->closedModel = closed;
    // Turns false once the trap is destroyed, when the raw pointers to it and its children may no
    // longer be used.
    ref = Ref<Object>(&trap);
  }
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0 + 0.5); i < n; ++i) world.runFrame(kFrame);
  }
  World world;
  Object* open;
  Object* closed;
  TrapScript* script;
  Ref<Object> ref;
};

TEST_F(TrapFixture, ASprungTrapShowsItsClosedLookAtOnceAndIsGoneFourSecondsLater) {
  run(1.0);
  script->CloseTrap();
  EXPECT_FALSE(open->activeSelf());
  EXPECT_TRUE(closed->activeSelf());
  run(4.0 - kFrame);
  EXPECT_TRUE(ref) << "still there in the last frame before 4 s";
  run(kFrame);
  EXPECT_FALSE(ref);
}

TEST_F(TrapFixture, SpringingAgainDoesNotPostponeTheFirstRemoval) {
  script->CloseTrap();
  run(2.0);
  script->CloseTrap();
  // Four seconds after the first call; a restarted delay would keep the trap until 6 s.
  run(2.0);
  EXPECT_FALSE(ref) << "removed 4 s after the first springing";
}

}  // namespace
}  // namespace tiptoe::game::test
