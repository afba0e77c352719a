/*
 * Runs whole levels on scripted input and stored preferences, then reads back what reached the
 * view, the sliders, the audio sources and the music. Each test builds its own Level, mostly with
 * a callback that fills the preference store, so the values are there when the player reads its
 * options. Sideways input turns the player's body and vertical input turns the camera under it,
 * which is why yaw and pitch are read from different objects. Stored options pass through the
 * sliders into the look and the volumes, and go back to the store when the options are applied.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Slider.h"
#include "engine/view/Camera.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/SoundsScript.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerLook.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

// The returned lambda captures by value because the Level calls it after this function has
// returned. It writes all three keys, since a missing one would read as 0 and freeze the look or
// mute a source.
auto storing(float sensitivity, float volume = 1.0f, float music = 1.0f) {
  return [=](PreferenceStore& prefs) {
    prefs.setFloat(prefkeys::kSensitivity, sensitivity);
    prefs.setFloat(prefkeys::kVolume, volume);
    prefs.setFloat(prefkeys::kMusicVolume, music);
  };
}

// Meaningful for the player's body, which carries only the sideways turn; the camera's own local
// rotation holds the pitch.
float yawOf(const Object& o) { return toEulerDegrees(o.localRotation()).y; }
float pitchOf(const Object& o) { return toEulerDegrees(o.localRotation()).x; }

// The vertical sensitivity is 0.6 of the stored one, so 10 gives 10 and 6. At 0.05 degrees per
// unit that makes 0.5 sideways and 0.3 up in a frame, or 10 and -6 degrees after the 20 frames.
TEST(PlayerLook, SensitivityTenTurnsHalfADegreeSidewaysAndPointThreeUpEachFrame) {
  Level level("3", storing(10.0f));
  FirstPersonController& p = level.player();
  Object& camera = p.viewCamera->object();
  EXPECT_EQ(p.look->XSensitivity, 10.0f);
  EXPECT_FLOAT_EQ(p.look->YSensitivity, 6.0f);
  level.input().setScriptedAxis(InputService::kHorizontal1, 1.0f);
  level.input().setScriptedAxis(InputService::kVertical1, 1.0f);
  for (int i = 1; i <= 20; ++i) {
    level.frame();
    EXPECT_NEAR(yawOf(p.object()), 0.5f * i, 1e-3f) << "frame " << i;
    EXPECT_NEAR(pitchOf(camera), -0.3f * i, 1e-3f) << "frame " << i << ": up is a negative turn about +X";
  }
  // One frame at -2 takes a full degree off the 10 reached so far, which shows that the turn
  // scales with the axis and is not just its sign.
  level.input().setScriptedAxis(InputService::kHorizontal1, -2.0f);
  level.input().setScriptedAxis(InputService::kVertical1, 0.0f);
  level.frame();
  EXPECT_NEAR(yawOf(p.object()), 9.0f, 1e-3f);
  EXPECT_NEAR(pitchOf(camera), -6.0f, 1e-3f) << "an axis at 0 leaves the view still";
}

// Sensitivity 40 gives 24 vertically, so a push of 30 asks for 24 x 30 x 0.05 = 36 degrees a
// frame. The limit is hit within three frames and must then hold for the rest of the 120.
TEST(PlayerLook, PitchStaysWithinNinetyDegreesUpAndDown) {
  Level level("3", storing(40.0f));
  Object& camera = level.player().viewCamera->object();
  const Vec3 forward = kForward;
  for (const float push : {30.0f, -30.0f}) {
    level.input().setScriptedAxis(InputService::kVertical1, push);
    for (int i = 0; i < 120; ++i) {
      level.frame();
      ASSERT_LE(std::abs(pitchOf(camera)), 90.0f + 1e-3f);
      // The rotation is built up frame by frame, so it has to stay a unit quaternion or the error
      // would grow with play time.
      ASSERT_NEAR(glm::length(camera.localRotation()), 1.0f, 1e-5f);
    }
    // Straight up or straight down, not past it.
    const Vec3 looking = camera.localRotation() * forward;
    EXPECT_NEAR(looking.y, push > 0 ? 1.0f : -1.0f, 1e-4f);
  }
}

TEST(PlayerLook, SmoothingTurnsTowardsTheTarget) {
  Level level("3", storing(10.0f));
  FirstPersonController& p = level.player();
  p.look->smooth = true;
  level.input().setScriptedAxis(InputService::kHorizontal1, 1.0f);
  level.frame();
  // The target takes the whole half degree at once, while the body covers only part of the way in
  // the same frame.
  const float target = toEulerDegrees(p.look->m_CharacterTargetRot).y;
  EXPECT_NEAR(target, 0.5f, 1e-3f);
  EXPECT_GT(yawOf(p.object()), 0.0f);
  EXPECT_LT(yawOf(p.object()), target) << "a fraction 5 x frame time of the way";
}

// The slider range of 0 to 40 does the clamping: 55 comes back as 40, -3 as 0, and 4.9 is
// untouched. Sound and music get different volumes, 0.3 and 0.6, so that a mix-up between the two
// would show.
TEST(PlayerOptions, StoredValuesPassThroughTheSlidersAndAreWrittenBack) {
  struct Case {
    float stored, kept;
  };
  for (const Case c : {Case{4.9f, 4.9f}, Case{55.0f, 40.0f}, Case{-3.0f, 0.0f}}) {
    Level level("3", storing(c.stored, 0.3f, 0.6f));
    FirstPersonController& p = level.player();
    EXPECT_FLOAT_EQ(level.prefs().getFloat(prefkeys::kSensitivity), c.kept) << c.stored;
    EXPECT_EQ(level.screen().sensitivitySlider->maxValue(), 40.0f);
    EXPECT_FLOAT_EQ(p.look->XSensitivity, c.kept);
    EXPECT_FLOAT_EQ(p.look->YSensitivity, c.kept * 0.6f);
    EXPECT_FLOAT_EQ(p.audioSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(p.soundsScript->levelSource->volume(), 0.6f) << "music, not the wake-time sound volume";
    EXPECT_FLOAT_EQ(level.screen().throwPowerSlider->maxValue(), 2.3f);
  }
}

TEST(PlayerOptions, ASliderChangeReachesTheStoreAndTheLookWhenTheOptionsAreApplied) {
  Level level("3", storing(4.9f));
  FirstPersonController& p = level.player();
  level.screen().sensitivitySlider->setValue(20.0f);
  level.screen().volumeSlider->setValue(0.25f);
  level.screen().musicVolumeSlider->setValue(0.5f);
  // A frame runs between moving the sliders and applying them, to prove that the per-frame update
  // does not write to the store by itself.
  level.frame();
  EXPECT_FLOAT_EQ(level.prefs().getFloat(prefkeys::kSensitivity), 4.9f) << "not before the options are applied";
  p.UpdateSensitOptions();
  EXPECT_FLOAT_EQ(level.prefs().getFloat(prefkeys::kSensitivity), 20.0f);
  EXPECT_FLOAT_EQ(level.prefs().getFloat(prefkeys::kVolume), 0.25f);
  EXPECT_FLOAT_EQ(level.prefs().getFloat(prefkeys::kMusicVolume), 0.5f);
  EXPECT_FLOAT_EQ(p.look->XSensitivity, 20.0f);
  EXPECT_FLOAT_EQ(p.look->YSensitivity, 12.0f);
  EXPECT_FLOAT_EQ(p.audioSource->volume(), 0.25f);
  EXPECT_FLOAT_EQ(p.soundsScript->levelSource->volume(), 0.5f);
}

TEST(PlayerOptions, AStoreWithoutTheValuesFreezesTheLookAndSilencesTheLevel) {
  // First start happened, yet the values are gone (edited by hand): they read 0.
  Level level("3", [](PreferenceStore&) {});
  FirstPersonController& p = level.player();
  level.input().setScriptedAxis(InputService::kHorizontal1, 1.0f);
  level.frames(10);
  EXPECT_EQ(yawOf(p.object()), 0.0f);
  EXPECT_EQ(p.audioSource->volume(), 0.0f);
  EXPECT_EQ(p.soundsScript->levelSource->volume(), 0.0f);
}

// A first-time flag of 0 makes the start write the defaults and set the flag to 1. The test above
// leaves the flag alone, and so gets zeros instead of defaults.
TEST(PlayerOptions, ALevelStartedDirectlyOnAnEmptyStoreGetsTheFirstStartDefaults) {
  Level level("3", [](PreferenceStore& prefs) { prefs.setInt(prefkeys::kFirstTimeInGame, 0); });
  FirstPersonController& p = level.player();
  EXPECT_EQ(level.prefs().getInt(prefkeys::kFirstTimeInGame), 1);
  EXPECT_FLOAT_EQ(p.look->XSensitivity, 4.9f);
  EXPECT_FLOAT_EQ(p.audioSource->volume(), 1.0f);
  level.input().setScriptedAxis(InputService::kHorizontal1, 1.0f);
  level.frames(10);
  EXPECT_NE(yawOf(p.object()), 0.0f) << "the view turns";
}

TEST(LevelMusic, FollowsTheChaseFlagWithoutRestartingTheTunePlaying) {
  Level level;
  FirstPersonController& p = level.player();
  SoundsScript& music = *p.soundsScript;
  level.frame();
  AudioSource& source = *music.levelSource;
  EXPECT_EQ(source.clip(), music.musicClip);
  EXPECT_TRUE(source.isPlaying());
  // The voice identifies one particular start of a clip. The same voice a second later means the
  // tune played on, which comparing clips alone could not tell from a restart.
  const auto calm = source.clipVoice();
  level.seconds(1.0);
  EXPECT_EQ(source.clipVoice(), calm) << "asked every frame, never restarted";
  p.isChased = true;
  level.frame();
  EXPECT_EQ(source.clip(), music.catchClip);
  EXPECT_TRUE(source.isPlaying());
  const auto chase = source.clipVoice();
  EXPECT_NE(chase, calm);
  level.seconds(1.0);
  EXPECT_EQ(source.clipVoice(), chase);
  p.isChased = false;
  level.frame();
  EXPECT_EQ(source.clip(), music.musicClip);
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace tiptoe::game::test
