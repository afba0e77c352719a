// With the on-screen controls hidden (in a bed, after the level ends) no device moves
// or jumps the player, and a press that outlives its button still ends: the run lets
// go and the throw meter stops without throwing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Slider.h"
#include "game/player/BedCamera.h"
#include "tests/game/player/InteractionLevel.h"

namespace tiptoe::game::test {
namespace {

constexpr float kEye = InteractionLevel::kEyeHeight;
const std::string kButtons = InteractionLevel::kButtons;

Vec2 flat(Vec3 v) { return {v.x, v.z}; }

// One way of losing the controls. A test starts its own level, brings the player into the state it
// needs and then calls hideControls, so the same expectations are checked for each way; the name
// labels a failure through SCOPED_TRACE.
struct Ending {
  const char* name;
  std::function<void(InteractionLevel&)> hideControls;
};

// The player stands in a bed zone at the origin; each way hides the six controls.
const Ending kEndings[] = {
    {"hidden in a bed",
     [](InteractionLevel& level) {
       level.click(kButtons + "HideButton");
       level.frame();
       // A failed ASSERT here leaves just this lambda, and the calling test goes on to its own
       // checks.
       ASSERT_TRUE(level.player().isHidden);
     }},
    {"after a loss",
     [](InteractionLevel& level) {
       level.player().GameOver();
       level.frame();
     }},
};

// The bed zone lies where the player starts, so the hide button is offered without walking, and
// the cup is in view straight ahead.
InteractionScene bedScene() {
  InteractionScene scene;
  scene.place("Bed", "Bed", {0, 0, 0});
  scene.floatingItem("Cup", {0, kEye, 1.5f});
  return scene;
}

TEST(HiddenControls, NoKeyPadOrScriptMovesOrJumpsThePlayer) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    InteractionScene scene = bedScene();
    InteractionLevel level(scene);
    FirstPersonController& p = level.player();
    level.frames(30);
    e.hideControls(level);
    const Vec3 start = level.playerObject().position();
    InputService& in = level.input();
    // Two keys, the pad's stick and a scripted axis push at the same time, with both jump inputs
    // on top, so one route that still gets through is enough to fail the checks.
    in.keyDown("W");
    in.keyDown("D");
    in.gamepadAxis("LeftY", 1.0f);
    in.setScriptedAxis(InputService::kVertical, 1.0f);
    in.keyDown("Space");
    in.gamepadButton("A", true);
    level.seconds(1.0);
    EXPECT_LT(glm::length(flat(level.playerObject().position() - start)), 0.01f);
    EXPECT_NEAR(level.playerObject().position().y, start.y, 0.01f);
    EXPECT_FALSE(p.isJumping);
  }
}

TEST(HiddenControls, AKeyHeldInTheBedWalksOnceOutOfIt) {
  InteractionScene scene = bedScene();
  InteractionLevel level(scene);
  level.frames(30);
  level.click(kButtons + "HideButton");
  level.frame();
  // Pressed while hidden and not released in this test, so after leaving the bed the walk has to
  // come from a key that was already down.
  level.input().keyDown("W");
  level.seconds(1.0);
  const Vec3 inBed = level.playerObject().position();
  level.click("Canvas/Controls/LeaveBedButton");
  level.seconds(0.5);
  EXPECT_GT(glm::length(flat(level.playerObject().position() - inBed)), 1.0f);
}

TEST(HiddenControls, RunHeldIntoTheBedAndLetGoThereDoesNotRunAfterwards) {
  InteractionScene scene = bedScene();
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  level.frames(30);
  level.input().keyDown("Shift");
  level.frame();
  ASSERT_TRUE(p.runHeld);
  level.click(kButtons + "HideButton");
  level.frame();
  // The release comes while the run button is hidden. If it were lost, runHeld would stay set and
  // the walk after leaving would be a run.
  level.input().keyUp("Shift");
  level.frame();
  EXPECT_FALSE(p.runHeld) << "the release reaches the hidden run button";
  level.click("Canvas/Controls/LeaveBedButton");
  level.input().keyDown("W");
  level.seconds(1.0);
  EXPECT_FALSE(p.runHeld);
  EXPECT_FLOAT_EQ(p.currentSpeed, FirstPersonController::kWalkSpeed);
}

TEST(HiddenControls, AThrowChargedIntoHidingEndsWithoutAThrow) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    InteractionScene scene = bedScene();
    InteractionLevel level(scene);
    FirstPersonController& p = level.player();
    Object& cup = level.object("Cup");
    level.pickUp(cup);
    ASSERT_TRUE(p.isHolding);
    level.input().keyDown("Q");
    level.frames(5);
    ASSERT_TRUE(p.isCharging);
    e.hideControls(level);
    level.input().keyUp("Q");
    level.frames(2);
    EXPECT_FALSE(p.isCharging) << "the press ended";
    // Read after the press has ended. A meter that was still running would move by a step each
    // frame, so five frames with exactly the same value show that it has stopped.
    const float meter = p.throwPowerSlider->value();
    level.frames(5);
    EXPECT_EQ(p.throwPowerSlider->value(), meter) << "the meter stopped";
    EXPECT_FALSE(p.throwPowerSlider->object().activeSelf());
    EXPECT_TRUE(p.isHolding) << "nothing was thrown";
    EXPECT_EQ(p.itemInHand(), &cup);
    // The cup starts without gravity and a throw would turn it on.
    EXPECT_FALSE(cup.getComponent<Rigidbody>()->useGravity);
    EXPECT_FALSE(p.emptyHandsObject->activeSelf());
  }
}

TEST(HiddenControls, InABedATouchDragOverTheLookPadTurnsTheBedCamera) {
  InteractionScene scene = bedScene();
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  level.frames(30);
  level.click(kButtons + "HideButton");
  level.frame();
  ASSERT_TRUE(p.isHidden);
  EXPECT_FALSE(level.screen().controlObject(5)->activeSelf()) << "the look pad's picture is hidden";
  const Quat before = level.object("Bed").getComponent<BedCamera>()->bedRotation;
  InputService& in = level.input();
  in.pointerDown(4, {900, 300});
  // Lets the touch arrive on its own before it moves, so that the moves count as a drag from
  // there.
  level.frame();
  // Ten moves of 10 units, one a frame, make a drag of 100 to the right, from x 900 to 1000.
  for (int i = 1; i <= 10; ++i) {
    in.pointerMove(4, {900.0f + 10.0f * static_cast<float>(i), 300});
    level.frame();
  }
  in.pointerUp(4, {1000, 300});
  level.frame();
  const Quat after = level.object("Bed").getComponent<BedCamera>()->bedRotation;
  EXPECT_GT(toEulerDegrees(after).y - toEulerDegrees(before).y, 1.0f) << "a drag to the right turns right";
}

}  // namespace
}  // namespace tiptoe::game::test
