/*
 * Plays levels frame by frame to check the player's walking, running, stamina, jumping, landing,
 * footsteps and game over. Input comes from scripted axes, keys, queued widget presses or direct
 * calls to the button handlers, and the results are read from the player's public fields and the
 * screen's widgets. Many tests first let some time pass so that the player stands settled on the
 * ground before anything is measured. Speeds, rates and times are checked against level.now(),
 * because a level advances in whole frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Slider.h"
#include "engine/view/Camera.h"
#include "game/player/FirstPersonController.h"
#include "game/player/JumpBob.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

// Drops the height, so that settling or falling does not count as ground speed.
Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

/// Average ground speed over `seconds`, after the player has had time to reach it.
float groundSpeed(Level& level, double seconds) {
  const Vec3 from = level.player().object().position();
  // The real elapsed time is used as the divisor, since the frames run may not add up to exactly
  // the requested seconds.
  const double t0 = level.now();
  level.seconds(seconds);
  return glm::length(flat(level.player().object().position() - from)) / static_cast<float>(level.now() - t0);
}

// The stick gives only a direction: 0.05 forward walks as fast as 1.0, and (0.03, 0.03) becomes
// (0.707, 0.707) rather than a faster or slower diagonal.
TEST(PlayerMovement, AnyNonZeroDeflectionWalksAtFullSpeedInItsDirection) {
  struct Case {
    Vec2 stick;
    Vec3 direction;
  };
  const float d = 1.0f / std::sqrt(2.0f);
  const Case cases[] = {{{0.0f, 1.0f}, {0, 0, 1}},       {{0.0f, 0.05f}, {0, 0, 1}},   {{-0.2f, 0.0f}, {-1, 0, 0}},
                        {{0.03f, 0.03f}, {d, 0, d}},     {{-0.7f, -0.7f}, {-d, 0, -d}}};
  for (const Case& c : cases) {
    Level level;
    level.seconds(0.5);
    level.input().setScriptedAxis(InputService::kHorizontal, c.stick.x);
    level.input().setScriptedAxis(InputService::kVertical, c.stick.y);
    // Lets the player get up to speed, so that the start does not pull down the average.
    level.seconds(0.2);
    const Vec3 from = level.player().object().position();
    EXPECT_NEAR(groundSpeed(level, 1.0), FirstPersonController::kWalkSpeed, 0.1f) << c.stick.x << ", " << c.stick.y;
    const Vec3 moved = glm::normalize(flat(level.player().object().position() - from));
    EXPECT_GT(glm::dot(moved, c.direction), 0.999f) << c.stick.x << ", " << c.stick.y;
  }
}

TEST(PlayerMovement, TheRunButtonAloneRunsStraightAhead) {
  Level level;
  level.seconds(0.5);
  // The press is queued and reaches the player in the next frame, hence the frame before runHeld
  // is read.
  level.input().queueWidgetPress(WidgetPress::Down, "RunButton");
  level.frame();
  EXPECT_TRUE(level.player().runHeld);
  const Vec3 from = level.player().object().position();
  EXPECT_NEAR(groundSpeed(level, 2.0), FirstPersonController::kRunSpeed, 0.1f);
  const Vec3 moved = level.player().object().position() - from;
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
  EXPECT_GT(moved.z, 16.0f);
  level.input().queueWidgetPress(WidgetPress::Up, "RunButton");
  level.frame();
  EXPECT_FALSE(level.player().runHeld);
  level.seconds(0.2);
  EXPECT_NEAR(groundSpeed(level, 0.5), 0.0f, 1e-3f) << "the stick is centred";
}

// Stamina starts at 100 and loses a net 9 a second while running. With the button still held after
// it runs out, the player drops to walking speed but keeps going forward without the stick.
TEST(PlayerMovement, RunningSpendsStaminaUntilItRunsOutThenWalksOn) {
  Level level;
  level.frame();
  const double pressed = level.now();
  level.player().RunButtonDown();
  double emptyAt = -1.0;
  // Runs to 13 s, past the expected 11.1 s, so that the state after running out is also covered.
  // Only the first time at or below 0 is recorded.
  while (level.now() - pressed < 13.0) {
    level.frame();
    if (emptyAt < 0.0 && level.player().stamina <= 0.0f) emptyAt = level.now() - pressed;
  }
  // 18 spent and 9 regained each second: 100 / 9 s.
  EXPECT_NEAR(emptyAt, 100.0 / 9.0, 0.05);
  EXPECT_LT(level.player().stamina, 0.0f) << "a frame of drain below 0 while held";
  EXPECT_GT(level.player().stamina, -0.5f);
  EXPECT_EQ(level.player().currentSpeed, FirstPersonController::kWalkSpeed);
  const Vec3 from = level.player().object().position();
  EXPECT_NEAR(groundSpeed(level, 1.0), FirstPersonController::kWalkSpeed, 0.1f);
  EXPECT_GT(level.player().object().position().z - from.z, 5.0f) << "still forward";

  level.player().RunButtonUp();
  // 5 s at 9 a second gives 45, starting from about 0. The 7 s that follow would bring it to 108,
  // so it must stop at exactly 100 and hide the bar.
  level.seconds(5.0);
  EXPECT_NEAR(level.player().stamina, 45.0f, 0.5f) << "9 per second back";
  EXPECT_TRUE(level.screen().staminaBar->activeSelf());
  level.seconds(7.0);
  EXPECT_EQ(level.player().stamina, 100.0f);
  EXPECT_FALSE(level.screen().staminaBar->activeSelf());
}

// Two seconds of running take stamina from 100 to about 82, and two seconds of rest bring it back,
// so both directions of the meter are covered.
TEST(PlayerMovement, TheStaminaMeterShowsTheStartOfTheFrameAndTheBarOnlyWhileNotFull) {
  Level level;
  level.frame();
  EXPECT_FALSE(level.screen().staminaBar->activeSelf()) << "hidden at start";
  EXPECT_EQ(level.screen().staminaSlider->maxValue(), 1.0f);
  level.player().RunButtonDown();
  int shown = 0;
  for (int i = 0; i < 240; ++i) {
    if (i == 120) level.player().RunButtonUp();
    // Taken before the frame, because the slider shows this value and not the one the frame ends
    // with.
    const float before = level.player().stamina;
    level.frame();
    EXPECT_FLOAT_EQ(level.screen().staminaSlider->value(), before / 100.0f) << "frame " << i;
    // The bar follows the value after this frame's recovery, before the drain.
    const float recovered = std::min(100.0f, std::max(0.0f, before + 9.0f * float(Level::kFrame)));
    EXPECT_EQ(level.screen().staminaBar->activeSelf(), recovered < 100.0f) << "frame " << i;
    shown += level.screen().staminaBar->activeSelf();
  }
  // Makes sure the bar was really visible for most of the run; the comparison in the loop would
  // also hold if stamina never moved.
  EXPECT_GT(shown, 200);
}

TEST(PlayerMovement, AJumpLeavesTheGroundAtTheJumpSpeedTimesOnePointFour) {
  Level level;
  level.seconds(1.0);
  FirstPersonController& p = level.player();
  level.input().keyDown("Space");
  level.frame();
  level.input().keyUp("Space");
  EXPECT_TRUE(p.jumpPressed);
  // The key press is only noted in its own frame and used up by a later physics step. A frame may
  // pass without such a step, so a few are allowed.
  for (int i = 0; i < 5 && !p.isJumping; ++i) level.frame();
  ASSERT_TRUE(p.isJumping);
  // The velocity is a difference of positions over the step: exact to a position's last bits.
  EXPECT_NEAR(p.characterController->velocity().y, p.m_JumpSpeed * 1.4f, 1e-4f);
  EXPECT_EQ(p.audioSource->clip(), p.m_JumpSound);
  EXPECT_FALSE(p.jumpPressed);
  // Long enough for the jump to end; isJumping must clear on landing.
  level.seconds(2.0);
  EXPECT_FALSE(p.isJumping) << "landed again";
  EXPECT_TRUE(p.characterController->isGrounded());
}

TEST(PlayerMovement, NoLandingSoundInTheFirstFourSecondsThenEveryLanding) {
  Level level;
  FirstPersonController& p = level.player();
  // Dropped from 3 m: lands well inside the first 4 s.
  p.object().setPosition({0, 3.0f, 0});
  bool landed = false;
  while (level.now() < 3.9) {
    level.frame();
    // Ground contact counts only after 0.3 s, so that a state left from before the player was
    // lifted is not taken for the landing.
    landed = landed || (p.characterController->isGrounded() && level.now() > 0.3);
    EXPECT_NE(p.audioSource->clip(), p.m_LandSound) << "at " << level.now();
  }
  EXPECT_TRUE(landed);
  // Brings the clock to about 4.9 s, past the silent first four seconds, before the jump whose
  // landing must be heard.
  level.seconds(1.0);
  level.input().keyDown("Space");
  level.frame();
  level.input().keyUp("Space");
  bool dipped = false;
  for (int i = 0; i < 120 && p.audioSource->clip() != p.m_LandSound; ++i) {
    level.frame();
  }
  EXPECT_EQ(p.audioSource->clip(), p.m_LandSound);
  EXPECT_TRUE(p.audioSource->isPlaying());
  // A landing moves the next footstep half a unit ahead of the step cycle, so that no step sounds
  // on top of the landing.
  EXPECT_FLOAT_EQ(p.nextStep, p.stepCycle + 0.5f);
  // The dip is spread over several frames, so any positive offset among the next ten is accepted.
  for (int i = 0; i < 10; ++i) {
    level.frame();
    dipped = dipped || p.m_JumpBob->Offset() > 0.0f;
  }
  EXPECT_TRUE(dipped) << "the camera dips on landing";
}

TEST(PlayerMovement, FootstepsNeverRepeatTheClipJustPlayedAndTheCameraBobs) {
  Level level;
  FirstPersonController& p = level.player();
  level.seconds(0.5);
  const float restY = p.startCameraPosition.y;
  level.input().setScriptedAxis(InputService::kVertical, 1.0f);
  std::vector<const AudioClip*> played;
  float lowest = restY, highest = restY;
  // Taken after the player has settled, so that a change of nextStep caused by the start is not
  // counted as a step.
  float lastNext = p.nextStep;
  for (int i = 0; i < 600; ++i) {
    level.frame();
    // A changed nextStep marks a step just taken, and the source then holds that step's clip. Over
    // 10 s this should happen about 18.7 times: (5.5 + 3.85) x 10 / 5.
    if (p.nextStep != lastNext) played.push_back(p.audioSource->clip().get());
    lastNext = p.nextStep;
    const float y = p.viewCamera->object().localPosition().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  // 10 s at 5.5 m/s, (5.5 + 5.5 x 0.7) per second of step cycle, a step every 5.
  EXPECT_NEAR(static_cast<double>(played.size()), 10.0 * (5.5 + 5.5 * 0.7) / 5.0, 2.0);
  for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "step " << i;
  // The bob has to go both ways from rest by more than 2 cm, so a camera that only sinks would
  // fail.
  EXPECT_LT(lowest, restY - 0.02f);
  EXPECT_GT(highest, restY + 0.02f);
  level.input().setScriptedAxis(InputService::kVertical, 0.0f);
  level.seconds(1.0);
  EXPECT_FLOAT_EQ(p.viewCamera->object().localPosition().y, restY) << "back at rest standing still";
}

// The player is lifted to 30 m so that it is still in the air during the 30 measured frames, with
// the stick held forward throughout.
TEST(PlayerMovement, GameOverStopsWalkingButNotFallingAndShowsItsWindowAfterThreeAndAHalfSeconds) {
  Level level;
  FirstPersonController& p = level.player();
  level.seconds(0.5);
  level.input().setScriptedAxis(InputService::kVertical, 1.0f);
  p.object().setPosition({0, 30.0f, 0});
  level.frames(3);
  const double caught = level.now();
  p.GameOver();
  EXPECT_TRUE(p.levelLost);
  EXPECT_FALSE(p.emptyHandsObject->activeSelf());
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(level.screen().controlObject(n)->activeSelf()) << "control " << n;
  EXPECT_TRUE(p.audioSource->isPlaying()) << "the game-over sound";
  // Gives the walk two frames to stop before the position is taken as the reference.
  level.frames(2);
  const Vec3 from = p.object().position();
  level.frames(30);
  const Vec3 to = p.object().position();
  EXPECT_NEAR(to.x, from.x, 1e-4f);
  EXPECT_NEAR(to.z, from.z, 1e-4f);
  EXPECT_LT(to.y, from.y - 1.0f) << "still falling";
  // Runs only frames that end before 3.5 s, during which the window must stay hidden; the next
  // frame is the one that shows it. The 1e-9 absorbs rounding in the summed frame times, which
  // could otherwise shift the limit by a whole frame.
  while (level.now() + Level::kFrame < caught + 3.5 - 1e-9) {
    level.frame();
    ASSERT_FALSE(level.screen().gameOverWindow->activeSelf()) << "at " << level.now() - caught;
  }
  level.frame();
  EXPECT_GE(level.now(), caught + 3.5 - 1e-9);
  EXPECT_TRUE(level.screen().gameOverWindow->activeSelf());
}

}  // namespace
}  // namespace tiptoe::game::test
