/*
 * Runs the animation and drifting components in a bare world and compares the resulting transforms
 * with values worked out by hand. A test creates an object, adds the component, sets its switches
 * and only then runs frames, so the settings hold from the first frame on. Expected values depend
 * on the frame rate where the component moves per frame, and on elapsed time where it moves per
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/actors/AnimationScript.h"
#include "game/actors/Random_movement.h"

namespace tiptoe::game::test {
namespace {

struct Motion {
  World world;
  /// Runs whole frames of `fps` for about `seconds`.
  void run(double seconds, double fps = 60.0) {
    // Adding 0.5 rounds to the nearest frame count: 0.25 s at 60 fps gives 15 frames, and a
    // product that lands a hair under a whole number does not lose its last frame.
    for (int i = 0, n = static_cast<int>(seconds * fps + 0.5); i < n; ++i) world.runFrame(1.0 / fps);
  }
  AnimationScript& script(Object& o) {
    auto& s = o.addComponent<AnimationScript>();
    s.animate = true;
    return s;
  }
};

TEST(AnimationScript, WithAnimateOffNothingMovesWhateverTheSwitchesSay) {
  Motion m;
  Object& o = m.world.create("Fan");
  AnimationScript& s = m.script(o);
  s.animate = false;
  s.spin = s.swing = s.pulse = true;
  s.spinAngles = {0, 90, 0};
  s.spinSpeed = 1;
  s.swingStep = 0.1f;
  s.scaleB = {2, 2, 2};
  s.pulseSpeed = 5;
  m.run(1.0);
  EXPECT_EQ(o.localPosition(), Vec3(0.0f));
  EXPECT_EQ(o.localRotation(), Quat(1, 0, 0, 0));
  EXPECT_EQ(o.localScale(), Vec3(1.0f));
}

TEST(AnimationScript, SpinTurnsAboutTheObjectsOwnAxesBySpeedTimesAnglesASecond) {
  Motion m;
  Object& o = m.world.create("Fan");
  o.setLocalRotation(eulerDegrees({90, 0, 0}));  // its own y now lies along world -z
  AnimationScript& s = m.script(o);
  s.spin = true;
  s.spinAngles = {0, 30, 0};
  s.spinSpeed = 1.5f;
  m.run(1.0);
  // One second at speed 1.5 times 30 degrees makes 45. Multiplying on the right applies the turn
  // in the object's own frame; on the left it would turn about the world's y.
  const Quat expected = eulerDegrees({90, 0, 0}) * eulerDegrees({0, 45, 0});
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(o.localRotation(), expected)), 1.0f, 1e-5f);
}

TEST(AnimationScript, TheSwingStepsEveryFrameSoItsReachFollowsTheFrameRate) {
  for (const double fps : {30.0, 60.0}) {
    Motion m;
    Object& o = m.world.create("Lamp");
    AnimationScript& s = m.script(o);
    s.swing = true;
    s.swingStep = 0.01f;
    // Far longer than the run, so the swing does not turn back: 30 frames of 0.01 reach 0.3, and
    // 60 frames reach 0.6.
    s.swingTime = 10.0f;
    m.run(1.0, fps);
    EXPECT_NEAR(o.localPosition().z, 0.01 * fps, 1e-4) << fps << " fps";
  }
}

TEST(AnimationScript, TheSwingGoesOnePhaseOutThenSwingsSymmetricallyAboutItsStart) {
  Motion m;
  Object& o = m.world.create("Sign");
  o.setLocalPosition({1, 2, 3});
  o.setLocalRotation(eulerDegrees({0, 90, 0}));  // forward is world +x
  AnimationScript& s = m.script(o);
  s.swing = true;
  s.swingStep = 0.01f;
  s.swingTime = 1.0f;
  // Where it turns: a phase out, then two phases back to as far on the other side,
  // then two out again, each phase a second of steps.
  std::vector<float> turns;
  // The script changes swingStep itself when it turns, so a value that differs from the last
  // frame's marks a turn.
  float step = s.swingStep;
  for (int f = 0; f < 60 * 8; ++f) {
    m.run(1.0 / 60.0);
    ASSERT_NEAR(o.localPosition().z, 3.0f, 1e-4f) << "along its own forward only";
    if (s.swingStep != step) turns.push_back(o.localPosition().x - 1.0f);
    step = s.swingStep;
  }
  // Eight one-second phases with turns at the ends of phases 1, 3, 5 and 7.
  ASSERT_EQ(turns.size(), 4u) << "turns at every second phase change";
  // Sixty steps of 0.01 give 0.6; the tolerance of 0.015 allows a turn to come one frame early or
  // late.
  const float reach = 0.01f * 60.0f;
  EXPECT_NEAR(turns[0], reach, 0.015f);
  for (std::size_t i = 1; i < turns.size(); ++i) {
    EXPECT_NEAR(turns[i], -turns[i - 1], 0.015f) << "turn " << i << " mirrors the one before about the start";
  }
}

TEST(AnimationScript, ThePulseBlendsTowardItsTargetAndSnapsOrHoldsAtTheEndsOfTheRate) {
  struct Case {
    // The share of the way covered in a frame is pulseSpeed / 60, held between 0 and 1. A speed of
    // 6 gives 0.1, so the scale goes from 1 to 1 + 0.1 * 2 = 1.2; 240 would give 4 and counts as
    // 1.
    float pulseSpeed;
    float afterOneFrame;  // scale x, from 1 toward 3 at 60 fps
  } const cases[] = {
      {60.0f, 3.0f},   // exactly the whole way
      {240.0f, 3.0f},  // beyond it: still the target, never past it
      {6.0f, 1.2f},    // a tenth of the way
      {0.0f, 1.0f},
      {-5.0f, 1.0f},
  };
  for (const Case& c : cases) {
    Motion m;
    Object& o = m.world.create("Alarm");
    AnimationScript& s = m.script(o);
    s.pulse = true;
    s.scaleA = {1, 1, 1};
    s.scaleB = {3, 3, 3};
    s.pulseSpeed = c.pulseSpeed;
    s.pulseTime = 10.0f;
    m.run(1.0 / 60.0);
    EXPECT_NEAR(o.localScale().x, c.afterOneFrame, 1e-5f) << "pulseSpeed " << c.pulseSpeed;
  }
}

TEST(AnimationScript, ThePulseHeadsForScaleBFirstAndTurnsBackAfterPulseTime) {
  Motion m;
  Object& o = m.world.create("Alarm");
  AnimationScript& s = m.script(o);
  s.pulse = true;
  s.scaleA = {0.5f, 0.5f, 0.5f};
  s.scaleB = {2, 2, 2};
  s.pulseSpeed = 60.0f;  // snaps every frame: the scale shows the target
  s.pulseTime = 0.5f;
  // The samples fall at 0.25, 0.75 and 1.25 s, the middle of each half-second phase, so a phase
  // change that comes a frame off cannot alter the result.
  m.run(0.25);
  EXPECT_FLOAT_EQ(o.localScale().y, 2.0f);
  m.run(0.5);
  EXPECT_FLOAT_EQ(o.localScale().y, 0.5f);
  m.run(0.5);
  EXPECT_FLOAT_EQ(o.localScale().y, 2.0f);
}

TEST(RandomMovement, TwoDriftersPlacedTogetherDriftApartLevelAtAFixedPace) {
  Motion m;
  Object& a = m.world.create("CloudA");
  Object& b = m.world.create("CloudB");
  for (Object* o : {&a, &b}) {
    o->setLocalPosition({4, 40, -2});
    o->addComponent<Random_movement>();
  }
  m.run(2.0);
  for (Object* o : {&a, &b}) {
    const Vec3 d = o->getComponent<Random_movement>()->direction();
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    EXPECT_EQ(d.y, 0.0f);
    // 2 s of 0.02 s physics steps, 0.05 m a step.
    EXPECT_NEAR(glm::distance(o->localPosition(), Vec3(4, 40, -2)), 100 * Random_movement::kStepLength, 1e-3f);
    EXPECT_FLOAT_EQ(o->localPosition().y, 40.0f);
  }
  // Both start at the same point and cover the same distance, so different directions are what
  // separates them.
  EXPECT_GT(glm::distance(a.localPosition(), b.localPosition()), 0.1f) << "each drew its own direction";
}

}  // namespace
}  // namespace tiptoe::game::test
