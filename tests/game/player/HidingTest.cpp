/*
 * Checks how a bed zone offers hiding, what Hide and UnHide switch on and off, and how the bed's
 * camera turns. Entering a zone makes it the player's currentBed; hiding then shows that bed's
 * camera, takes over the stored sensitivity and puts the controls away, and leaving the bed brings
 * them back. Zone changes show up after frames have run, so the tests move the player first and
 * let two frames pass.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"
#include "game/player/BedCamera.h"
#include "tests/game/player/InteractionLevel.h"

namespace tiptoe::game::test {
namespace {

float yawOf(const Object& o) { return toEulerDegrees(o.localRotation()).y; }
const std::string kButtons = InteractionLevel::kButtons;

// True when the six controls are all in the asked state. With a mixture, asking for shown and
// asking for hidden both give false.
bool controlsShown(UIGameplayScript& ui, bool shown) {
  for (int n = 1; n <= 6; ++n) {
    if (ui.controlObject(n)->activeSelf() != shown) return false;
  }
  return true;
}

TEST(Hiding, TheBedCameraTurnsOnlyAfterItsFirstUseAndKeepsItsHeadingFromThen) {
  InteractionScene scene;
  scene.place("Bed", "Bed", {0, 0, 5});
  InteractionLevel level(scene);  // sensitivity 4.9 stored
  FirstPersonController& p = level.player();
  UIGameplayScript& ui = level.screen();
  BedCamera& bed = *level.object("Bed").getComponent<BedCamera>();
  Object& camera = level.object("Bed/HideCamera");
  level.frame();
  EXPECT_FALSE(camera.activeSelf());
  const float startYaw = yawOf(camera);
  EXPECT_NEAR(startYaw, 90.0f, 1e-3f);

  // The axis stays at 1 for the rest of the test, so the camera's heading depends on the
  // sensitivity and the number of frames alone.
  level.input().setScriptedAxis(InputService::kHorizontal1, 1.0f);
  level.frames(10);
  EXPECT_NEAR(yawOf(camera), startYaw, 1e-4f) << "sensitivity 0 before the first use";
  p.Hide();
  EXPECT_FALSE(p.isHidden) << "no bed yet";

  level.putPlayer({0, 0, 5});
  level.frames(2);
  EXPECT_TRUE(level.button("HideButton").activeSelf());
  EXPECT_EQ(p.currentBed.get(), &bed);
  level.world().setTimeScale(0.0f);  // hiding from a paused screen unpauses it
  level.click(kButtons + "HideButton");
  level.frame();
  EXPECT_EQ(level.world().time().timeScale, 1.0f);
  EXPECT_TRUE(p.isHidden);
  EXPECT_TRUE(camera.activeSelf());
  EXPECT_FLOAT_EQ(bed.bedSensitivity, 4.9f);
  EXPECT_FALSE(p.emptyHandsObject->activeSelf());
  EXPECT_TRUE(controlsShown(ui, false));
  Object& leave = level.object("Canvas/Controls/LeaveBedButton");
  EXPECT_TRUE(leave.activeInHierarchy()) << "a hidden player can reach the leave-bed button";
  EXPECT_FALSE(level.button("HideButton").activeSelf());

  // A sensitivity change while hidden waits for the next hide.
  level.prefs().setFloat(prefkeys::kSensitivity, 20.0f);
  const float hiddenYaw = yawOf(camera);
  level.frames(10);
  // A frame turns the camera by axis * sensitivity / 20 degrees: 4.9 / 20 = 0.245, or 2.45 over
  // ten frames. Had the new value 20 been taken at once, it would be 10 degrees.
  EXPECT_NEAR(yawOf(camera) - hiddenYaw, 10 * 4.9f / 20.0f, 1e-3f);

  level.click("Canvas/Controls/LeaveBedButton");
  level.frame();
  EXPECT_FALSE(p.isHidden);
  EXPECT_FALSE(camera.activeSelf());
  EXPECT_TRUE(controlsShown(ui, true));
  EXPECT_FALSE(leave.activeSelf());
  EXPECT_FALSE(level.button("HideButton").activeSelf()) << "offered again only by entering the zone anew";
  const float leftYaw = yawOf(camera);
  level.frames(10);
  EXPECT_NEAR(yawOf(camera) - leftYaw, 10 * 4.9f / 20.0f, 1e-3f) << "it turns on while switched off";

  p.Hide();
  EXPECT_NEAR(yawOf(camera) - leftYaw, 10 * 4.9f / 20.0f, 1e-3f) << "the next hide starts from the gathered heading";
  level.frames(2);
  // The 2.45 degrees gathered while switched off, plus two frames of 20 / 20 = 1 degree each, make
  // 4.45.
  EXPECT_NEAR(yawOf(camera) - leftYaw, 10 * 4.9f / 20.0f + 2 * 20.0f / 20.0f, 1e-3f) << "and the new sensitivity";
}

TEST(Hiding, OfTwoOverlappingBedsTheOneEnteredLastIsUsedAndLeavingEitherForgetsIt) {
  InteractionScene scene;
  scene.place("Bed", "Bed", {0, 0, 5});
  scene.place("Bed", "Bed", {2.5f, 0, 5});  // the zones overlap from x 1 to 1.5
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  std::vector<Object*> beds;
  // Both beds have the same name, so they are collected from the roots; the checks below take them
  // in the order they were placed.
  for (Object* o : level.world().roots()) {
    if (o->name() == "Bed") beds.push_back(o);
  }
  ASSERT_EQ(beds.size(), 2u);

  level.putPlayer({-0.5f, 0, 5});
  level.frames(2);
  EXPECT_EQ(p.currentBed.get(), beds[0]->getComponent<BedCamera>());
  level.putPlayer({1.25f, 0, 5});
  level.frames(2);
  EXPECT_EQ(p.currentBed.get(), beds[1]->getComponent<BedCamera>()) << "entered last";
  // The first zone ends at x 1.5 and the second begins at 1. Leaving the first clears currentBed
  // even though it named the second by then.
  level.putPlayer({3.0f, 0, 5});  // out of the first, still in the second
  level.frames(2);
  EXPECT_FALSE(p.currentBed);
  EXPECT_FALSE(level.button("HideButton").activeSelf());
  p.Hide();
  EXPECT_FALSE(p.isHidden);
}

TEST(Hiding, WalkingOutWhileHiddenKeepsTheBed) {
  InteractionScene scene;
  scene.place("Bed", "Bed", {0, 0, 5});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  level.putPlayer({0, 0, 5});
  level.frames(2);
  p.Hide();
  // Out of the zone without leaving the bed first: the exit must not clear currentBed, so that
  // UnHide still has the bed whose camera it switches off.
  level.putPlayer({0, 0, -5});
  level.frames(2);
  EXPECT_TRUE(p.currentBed);
  p.UnHide();
  EXPECT_FALSE(p.isHidden);
  EXPECT_FALSE(level.object("Bed/HideCamera").activeSelf());
}

TEST(Hiding, HidingWhileCarryingComesOutWithTheItemAndTheEmptyHandsShown) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, InteractionLevel::kEyeHeight, 1.5f});
  scene.place("Bed", "Bed", {0, 0, 8});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  Object& cup = level.object("Cup");
  level.pickUp(cup);
  level.putPlayer({0, 0, 8});
  level.frames(2);
  p.Hide();
  level.frames(2);
  EXPECT_FALSE(p.emptyHandsObject->activeSelf());
  p.UnHide();
  level.frames(2);
  EXPECT_TRUE(p.isHolding);
  EXPECT_TRUE(cup.activeInHierarchy());
  EXPECT_EQ(cup.parent(), &level.camera());
  EXPECT_TRUE(p.emptyHandsObject->activeSelf()) << "shown beside the item, as the leave-bed step does";
}

}  // namespace
}  // namespace tiptoe::game::test
