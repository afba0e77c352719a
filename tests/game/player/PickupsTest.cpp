/*
 * Puts items and crates into small scenes and checks what the player does with them: collecting
 * and eating food, placing traps, and pushing loose bodies by walking into them. Items are
 * collected by moving the player onto them and running two frames, after which counts, icons and
 * texts must agree. Buttons are clicked through their canvas path and take effect in the next
 * frame, while direct calls such as EatFood are checked straight away.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterMover.h"
#include "engine/ui/Label.h"
#include "game/actors/TrapScript.h"
#include "tests/game/player/InteractionLevel.h"

namespace tiptoe::game::test {
namespace {

TEST(Food, CollectedAndEatenDownToNoneWhichClearsTheText) {
  InteractionScene scene;
  scene.place("Food", "Apple", {0, 0, 3});
  scene.place("Food", "Bread", {0, 0, 6});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  UIGameplayScript& ui = level.screen();

  // Eating with none: nothing but the text, cleared.
  ui.foodCountText->setText("stale");
  // Well below the maximum, so that a wrongly granted meal would be visible and not hidden by the
  // cap.
  p.stamina = 20.0f;
  p.EatFood();
  EXPECT_EQ(p.stamina, 20.0f);
  EXPECT_EQ(ui.foodCountText->getText(), "");
  EXPECT_FALSE(p.audioSource->isPlaying());

  for (float z : {3.0f, 6.0f}) {
    level.putPlayer({0, 0, z});
    level.frames(2);
  }
  EXPECT_EQ(p.foodCount, 2);
  EXPECT_TRUE(ui.foodIcon->activeSelf());
  EXPECT_EQ(ui.foodCountText->getText(), "2");
  EXPECT_FALSE(level.world().findObject("Apple")) << "eaten food is gone at once";

  p.stamina = 20.0f;
  level.click("Canvas/Inventory/FoodIcon/EatButton");
  level.frame();
  EXPECT_EQ(p.foodCount, 1);
  // 20 + 50 = 70; the tolerance of 0.5 leaves room for the little stamina the same frame regains.
  EXPECT_NEAR(p.stamina, 70.0f, 0.5f) << "50 back, plus a frame's recovery";
  EXPECT_EQ(ui.foodCountText->getText(), "1");
  EXPECT_TRUE(ui.foodIcon->activeSelf());
  EXPECT_TRUE(p.audioSource->isPlaying());

  // 90 + 50 goes past the maximum. EatFood only adds, and the cap is checked after the next frame.
  p.stamina = 90.0f;
  p.EatFood();
  EXPECT_EQ(p.foodCount, 0);
  EXPECT_FALSE(ui.foodIcon->activeSelf()) << "the last one eaten";
  EXPECT_EQ(ui.foodCountText->getText(), "");
  level.frame();
  EXPECT_EQ(p.stamina, p.maxStamina) << "capped by the next frame";
}

TEST(Traps, NoneCarriedSetsNothingOneCarriedIsPlacedAtTheHoldPoint) {
  InteractionScene scene;
  scene.place("TrapItem", "TrapItem", {0, 0, 3});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  UIGameplayScript& ui = level.screen();

  // Unlike food, a press with no trap must leave the text as it was, so a marker text is enough to
  // detect a write.
  ui.trapCountText->setText("untouched");
  level.click("Canvas/Inventory/TrapIcon/TrapButton");
  level.frame();
  EXPECT_TRUE(level.world().findAllWithTag("activeTrap").empty());
  EXPECT_EQ(ui.trapCountText->getText(), "untouched");
  EXPECT_FALSE(p.audioSource->isPlaying());

  level.putPlayer({0, 0, 3});
  level.frames(2);
  EXPECT_EQ(p.trapCount, 1);
  EXPECT_TRUE(ui.trapIcon->activeSelf());
  EXPECT_EQ(ui.trapCountText->getText(), "1");

  // Read before SetTrap, and compared before any frame runs, because the placed trap starts to
  // fall with the next physics step.
  const Vec3 hold = p.holdPoint->position();
  p.SetTrap();
  const auto traps = level.world().findAllWithTag("activeTrap");
  ASSERT_EQ(traps.size(), 1u);
  EXPECT_LT(glm::length(traps[0]->position() - hold), 1e-4f);
  // A quaternion and its negative are the same rotation, so the absolute dot product with the
  // identity is compared with 1.
  EXPECT_GT(std::abs(glm::dot(traps[0]->rotation(), Quat(1, 0, 0, 0))), 0.99999f) << "no rotation";
  EXPECT_TRUE(traps[0]->getComponent<TrapScript>());
  EXPECT_EQ(p.trapCount, 0);
  EXPECT_FALSE(ui.trapIcon->activeSelf());
  EXPECT_EQ(ui.trapCountText->getText(), "");
  EXPECT_TRUE(p.audioSource->isPlaying());
  level.seconds(1.5);
  EXPECT_LT(traps[0]->position().y, 0.1f) << "it drops to the floor";
}

// A 1 kg crate, hovering with nothing to slow it, touched at the height of its centre.
Json crate(const std::string& name, Vec3 at, Vec3 size, bool gravity) {
  // The position is the box's centre and the size its full edge lengths: a crate 0.5 high at y
  // 0.25 rests on the floor with its top at 0.5.
  return {{"name", name},
          {"position", {at.x, at.y, at.z}},
          {"components", Json::array({{{"type", "Rigidbody"},
                                       {"fields", {{"mass", 1.0}, {"useGravity", gravity}, {"angularDrag", 0.0}}}},
                                      {{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}})}};
}

// Without gravity or contact with the floor, the push is the only thing that can give the crate a
// velocity.
TEST(Pushing, WalkingIntoALightCrateGivesItATenthOfThePlayersVelocity) {
  InteractionScene scene;
  scene.add(crate("Crate", {0, 0.92f, 1.2f}, {0.6f, 0.6f, 0.6f}, false));
  InteractionLevel level(scene);
  Rigidbody& body = *level.object("Crate").getComponent<Rigidbody>();
  level.input().setScriptedAxis(InputService::kVertical, 1.0f);
  Vec3 pushed(0.0f);
  Vec3 playerVelocity(0.0f);
  // Stops at the first step that moves the crate, so that both velocities belong to the same
  // contact. Later steps would push again and blur the ratio; 100 steps of 0.02 s give the player
  // 2 s to get there.
  for (int i = 0; i < 100 && pushed == Vec3(0.0f); ++i) {
    level.session().runFrame(0.02);  // one physics step a frame
    pushed = body.velocity();
    playerVelocity = level.player().characterController->velocity();
  }
  ASSERT_NE(pushed, Vec3(0.0f)) << "never pushed";
  // The player's velocity of the step that touched: the part of the walk it got done.
  ASSERT_GT(playerVelocity.z, 1.0f);
  EXPECT_NEAR(pushed.x, 0.1f * playerVelocity.x, 1e-3f);
  EXPECT_NEAR(pushed.y, 0.1f * playerVelocity.y, 1e-3f);
  EXPECT_NEAR(pushed.z, 0.1f * playerVelocity.z, 1e-3f);
}

// The crate has gravity and lies on the floor, and the contact is underfoot, which must not count
// as a push.
TEST(Pushing, WalkingOnTopOfACrateDoesNotPushIt) {
  InteractionScene scene;
  scene.add(crate("Crate", {0, 0.25f, 0}, {4, 0.5f, 4}, true));
  InteractionLevel level(scene);
  level.putPlayer({0, 0.5f, -1.0f});
  level.seconds(0.5);  // settle
  Object& crateObject = level.object("Crate");
  const Vec3 before = crateObject.position();
  level.input().setScriptedAxis(InputService::kVertical, 1.0f);
  // Short enough to stay on top: from z -1, 0.3 s at 5.5 m/s ends near 0.65, and the crate reaches
  // to 2.
  level.seconds(0.3);
  level.input().setScriptedAxis(InputService::kVertical, 0.0f);
  ASSERT_GT(level.playerObject().position().z, -0.5f) << "the player walked";
  // The player's centre is about 0.92 above the feet, so it is near 1.42 on the crate but only
  // 0.92 on the floor.
  ASSERT_GT(level.playerObject().position().y, 1.3f) << "on the crate";
  // Time for a late slide to show before the crate's position is compared.
  level.seconds(0.5);
  EXPECT_LT(glm::length(crateObject.position() - before), 0.01f);
}

}  // namespace
}  // namespace tiptoe::game::test
