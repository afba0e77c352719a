/*
 * Plays a running level frame by frame to pin down how an item is picked up, carried, charged and
 * thrown, and what a thrown item does to a window. A test adds its objects to the scene first and
 * then builds the level from it. Widget presses are queued and arrive in the next frame, while
 * calls such as DropButtonUp go straight to the player. The expected numbers rest on frames of
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "game/flow/PreferenceKeys.h"
#include "game/world/WindowsScript.h"
#include "tests/game/player/InteractionLevel.h"

namespace tiptoe::game::test {
namespace {

constexpr float kEye = InteractionLevel::kEyeHeight;
const std::string kThrow = std::string(InteractionLevel::kButtons) + "ThrowButton";

TEST(ThrowMeter, RisesToTheTopInThirtyThreeFramesFallsInAsManyAndStartsAgain) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, kEye, 1.5f});
  InteractionLevel level(scene);
  level.pickUp(level.object("Cup"));
  Slider& meter = *level.player().throwPowerSlider;

  level.press(kThrow);
  level.frame();  // the press arrives and the meter starts at 0
  ASSERT_TRUE(level.player().isCharging);
  EXPECT_TRUE(meter.object().activeSelf());
  EXPECT_EQ(meter.value(), 0.0f);
  std::vector<float> values;
  // The 67 frames cover 33 steps up, 33 steps down and the first step of the next round; values[i]
  // is the meter after step i + 1.
  for (int i = 0; i < 67; ++i) {
    level.frame();
    values.push_back(meter.value());
  }
  // Step 32 gives 32 * 0.07 = 2.24. The next would give 2.31, so it is cut to the top, 2.3. On the
  // way down values[64] is 2.3 - 2.24 = 0.06, and a further step would pass zero, so values[65] is
  // 0.
  for (int i = 0; i < 32; ++i) EXPECT_NEAR(values[i], 0.07f * (i + 1), 1e-4f) << "rising, frame " << i + 1;
  EXPECT_FLOAT_EQ(values[32], 2.3f) << "the top, 33rd step";
  for (int i = 33; i < 65; ++i) EXPECT_NEAR(values[i], 2.3f - 0.07f * (i - 32), 1e-4f) << "falling, frame " << i + 1;
  EXPECT_EQ(values[65], 0.0f) << "the bottom, 33 steps down, and a fresh meter at 0";
  EXPECT_NEAR(values[66], 0.07f, 1e-5f);
  EXPECT_TRUE(level.player().isCharging);

  // A second press while charging starts no second meter.
  level.player().DropButtonDown();
  level.frame();
  EXPECT_NEAR(meter.value(), 0.14f, 1e-5f);
}

TEST(Throw, ReleasedAtTheTopItFliesWithPowerTwoPointThree) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, kEye, 1.5f});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  Object& cup = level.object("Cup");
  level.pickUp(cup);
  level.face(0.0f, -20.0f);  // a little upwards
  level.frame();

  level.press(kThrow);
  level.frames(34);  // the press, then 33 steps up
  ASSERT_FLOAT_EQ(p.throwPowerSlider->value(), 2.3f);
  // Called directly and not queued, so no frame runs between the release and the velocity check:
  // what is read is the bare impulse, before gravity or drag has changed it.
  p.DropButtonUp();

  EXPECT_FLOAT_EQ(p.throwPower, 2.3f);
  EXPECT_FALSE(p.isCharging);
  EXPECT_FALSE(p.isHolding);
  EXPECT_FALSE(p.throwPowerSlider->object().activeSelf());
  EXPECT_FALSE(level.button("ThrowButton").activeSelf());
  EXPECT_TRUE(p.emptyHandsObject->activeSelf());
  EXPECT_EQ(cup.parent(), nullptr);
  const Rigidbody& body = *cup.getComponent<Rigidbody>();
  EXPECT_TRUE(body.useGravity);
  EXPECT_EQ(body.mass, 1.0f);
  EXPECT_FLOAT_EQ(body.drag, 0.05f);
  EXPECT_EQ(body.angularDrag, 0.0f);
  const Vec3 f = level.camera().forward();
  ASSERT_GT(f.y, 0.3f);
  // Along x and z the impulse is 10 times the look direction times the power, 10 * 2.3 = 23.
  // Upwards it is (f.y + 5) * 2.3, about 5.34 * 2.3 = 12.3 at a pitch of 20 degrees.
  const Vec3 expected(f.x * 23.0f, (f.y + 5.0f) * 2.3f, f.z * 23.0f);  // impulse on 1 kg
  const Vec3 v = body.velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-3f);
  EXPECT_NEAR(v.y, expected.y, 1e-3f);
  EXPECT_NEAR(v.z, expected.z, 1e-3f);
  EXPECT_TRUE(p.audioSource->isPlaying()) << "the throw sound";

  level.frames(2);
  EXPECT_FALSE(p.isCharging) << "the meter stopped with the release";
  EXPECT_GT(cup.position().z, 1.5f);
}

TEST(Throw, ReleasingWithEmptyHandsThrowsNothingInView) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, kEye, 1.5f});
  InteractionLevel level(scene);
  level.frame();
  ASSERT_EQ(level.player().heldItem.get(), &level.object("Cup")) << "in view, not in the hand";
  level.player().DropButtonDown();
  level.frames(5);
  level.player().DropButtonUp();
  level.frames(5);
  EXPECT_EQ(level.object("Cup").getComponent<Rigidbody>()->velocity(), Vec3(0.0f));
  // The scene switches the cup's gravity off and a throw switches it on, so false shows that no
  // throw took place.
  EXPECT_FALSE(level.object("Cup").getComponent<Rigidbody>()->useGravity);
}

TEST(Carry, TheItemStaysAtTheHoldPointWhileThePlayerRunsAndTurns) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, kEye, 1.5f});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  Object& cup = level.object("Cup");
  level.pickUp(cup);
  ASSERT_EQ(level.camera().children().size(), 3u);

  const Vec3 start = level.playerObject().position();
  p.RunButtonDown();
  // The look axes turn the player during the run. No walking axis is scripted, so the distance
  // checked at the end comes from the run button.
  level.input().setScriptedAxis(InputService::kHorizontal1, 2.0f);
  level.input().setScriptedAxis(InputService::kVertical1, 0.5f);
  for (int i = 0; i < 120; ++i) {
    level.frame();
    ASSERT_LT(glm::length(cup.position() - p.holdPoint->position()), 1e-3f) << "frame " << i;
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    ASSERT_GT(std::abs(glm::dot(cup.rotation(), p.holdPoint->rotation())), 0.99999f) << "frame " << i;
  }
  EXPECT_GT(glm::length(level.playerObject().position() - start), 8.0f) << "the item in front does not stop the run";
  EXPECT_GT(std::abs(toEulerDegrees(level.playerObject().rotation()).y), 30.0f);
}

TEST(Carry, AnItemOffTheHoldPointCatchesUpAtThreeMetresASecond) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, kEye, 1.5f});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  Object& cup = level.object("Cup");
  level.pickUp(cup);
  level.seconds(1.0);  // past the first two thirds of a second: rotation snaps

  cup.setPosition(p.holdPoint->position() + Vec3(0, 1.0f, 0));
  level.frame();
  // One frame at 3 m/s covers 3 / 60 = 0.05 m, which leaves 0.95 m of the gap.
  EXPECT_NEAR(glm::length(cup.position() - p.holdPoint->position()), 1.0f - 3.0f / 60.0f, 1e-3f);
  cup.setPosition(p.holdPoint->position() + Vec3(0, 3.5f, 0));
  level.frame();
  EXPECT_LT(glm::length(cup.position() - p.holdPoint->position()), 1e-4f) << "three metres or more away: put back";
}

// The cup floats 1.5 m ahead, the window stands 1 m behind it on the same line, and the plate is
// off to the side so that it can be looked at separately. The level is left to the test body,
// which picks the stored preferences.
struct Windows : ::testing::Test {
  Windows() {
    scene.floatingItem("Cup", {0, kEye, 1.5f});
    scene.floatingItem("Plate", {0.6f, kEye, 1.5f});
    scene.place("Window", "Window", {0, 1.0f, 2.5f}, 0.0f,
                Json::array({{{"type", "WindowsScript"}, {"fields", {{"breakClip", "sounds/Lock.wav"}}}}}));
  }
  InteractionScene scene;
};

TEST_F(Windows, ACarriedItemBreaksNothingAThrownOneBreaksItOnceAtTheStoredVolume) {
  InteractionLevel level(scene, "3", [](PreferenceStore& prefs) {
    Level::firstStartDefaults(prefs);
    prefs.setFloat(prefkeys::kVolume, 0.5f);
  });
  FirstPersonController& p = level.player();
  Object& window = level.object("Window");
  auto& glass = *window.getComponent<WindowsScript>();
  Object& cup = level.object("Cup");
  level.frame();
  EXPECT_FALSE(level.object("Window/BrokenGlass").activeSelf());
  level.pickUp(cup);

  // Carried through the window and back, with the player walking through it too.
  level.input().setScriptedAxis(InputService::kVertical, 1.0f);
  level.seconds(1.5);
  // The window is at z 2.5, so a cup beyond 5 has really passed it; otherwise an unbroken pane
  // would prove nothing.
  ASSERT_GT(cup.position().z, 5.0f);
  level.input().setScriptedAxis(InputService::kVertical, -1.0f);
  level.seconds(1.5);
  level.input().setScriptedAxis(InputService::kVertical, 0.0f);
  level.putPlayer({0, 0, 0});
  level.frames(2);
  EXPECT_FALSE(glass.isBroken);
  EXPECT_TRUE(level.object("Window/Glass").activeSelf());
  EXPECT_EQ(window.getComponent<AudioSource>(), nullptr);

  // Thrown, it breaks the pane.
  p.DropButtonDown();
  level.frames(10);
  p.DropButtonUp();
  ASSERT_TRUE(level.until([&] { return glass.isBroken; }, 2.0));
  EXPECT_FALSE(level.object("Window/Glass").activeSelf());
  Object& broken = level.object("Window/BrokenGlass");
  EXPECT_TRUE(broken.activeSelf());
  ASSERT_TRUE(glass.breakSource);
  EXPECT_EQ(glass.breakSource->volume(), 0.5f);
  EXPECT_TRUE(glass.breakSource->isPlaying());
  // The Ref goes empty when the object is destroyed, so it can still be asked once the plain
  // reference is no longer valid.
  Ref<Object> brokenRef(&broken);
  const double brokeAt = level.now();

  // The volume option changing later leaves the sounding break alone; a second item breaks nothing more.
  level.prefs().setFloat(prefkeys::kVolume, 1.0f);
  level.face(glm::degrees(std::atan2(0.6f, 1.5f)));
  level.frame();
  ASSERT_EQ(p.heldItem.get(), &level.object("Plate"));
  level.pickUp(level.object("Plate"));
  level.face(0.0f);
  p.DropButtonDown();
  level.frames(10);
  p.DropButtonUp();
  level.seconds(1.0);
  EXPECT_EQ(window.getComponents<AudioSource>().size(), 1u) << "one breaking sound";
  EXPECT_EQ(glass.breakSource->volume(), 0.5f);

  // Counted from the break, since the second throw has used up part of the time. Present at 7.9 s
  // and gone 0.2 s later brackets the 8 s.
  level.until([&] { return level.now() >= brokeAt + 7.9; }, 10.0);
  EXPECT_TRUE(brokenRef);
  level.seconds(0.2);
  EXPECT_FALSE(brokenRef) << "the broken pane is gone 8 s after the break";
}

}  // namespace
}  // namespace tiptoe::game::test
