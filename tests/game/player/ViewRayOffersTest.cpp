#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"
#include "tests/game/player/InteractionLevel.h"

namespace tiptoe::game::test {
namespace {

constexpr float kEye = InteractionLevel::kEyeHeight;

TEST(PickOffer, StaysOnAWallAfterAnItemAndGoesOnEmptySpaceBeyondReach) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, kEye, 2.0f});
  scene.box("Wall", {2.0f, 1.5f, 0}, {0.2f, 3, 6});        // 1.9 m to the right
  scene.box("FarWall", {-3.5f, 1.5f, 0}, {0.2f, 3, 6});    // 3.4 m to the left: beyond reach
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  Object& pick = level.button("PickButton");
  Object& cup = level.object("Cup");  // its path changes once it is in the hand

  level.frame();
  EXPECT_TRUE(pick.activeSelf());
  EXPECT_EQ(p.heldItem.get(), &cup);
  EXPECT_TRUE(p.pickListenerSet);
  EXPECT_EQ(level.screen().pickButton->runtimeActionCount(), 1u);

  level.face(90.0f);  // the near wall
  level.frames(3);
  EXPECT_TRUE(pick.activeSelf()) << "another hit leaves the offer as it was";
  EXPECT_EQ(p.heldItem.get(), &cup);
  EXPECT_EQ(level.screen().pickButton->runtimeActionCount(), 1u) << "attached once";

  level.face(-90.0f);  // the far wall, 3.4 m off
  level.frame();
  EXPECT_FALSE(pick.activeSelf());
  EXPECT_EQ(level.screen().pickButton->runtimeActionCount(), 1u) << "the action stays while the button is hidden";

  // Back to the item and picked up: the item is in the hand and the offer is gone.
  level.face(0.0f);
  level.pickUp(cup);
  EXPECT_TRUE(p.isHolding);
  EXPECT_FALSE(pick.activeSelf());
  EXPECT_FALSE(p.pickListenerSet);
  EXPECT_EQ(level.screen().pickButton->runtimeActionCount(), 0u);
  EXPECT_TRUE(level.button("ThrowButton").activeSelf());
  EXPECT_FALSE(p.emptyHandsObject->activeSelf());
  EXPECT_EQ(cup.parent(), &level.camera());
  const Rigidbody& body = *cup.getComponent<Rigidbody>();
  EXPECT_FALSE(body.useGravity);
  EXPECT_EQ(body.mass, 0.0f);
  EXPECT_EQ(body.drag, 10.0f);
  EXPECT_EQ(body.angularDrag, 10.0f);
}

TEST(DoorOffer, ALockedDoorIsNotOfferedButTakesTheActionAndLookingAwayDropsIt) {
  InteractionScene scene;
  scene.place("LockedDoor", "Locked", {0.5f, 0, 1.5f});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  Object& doorButton = level.button("DoorButton");
  auto& door = *level.object("Locked/Leaf").getComponent<DoorsLogicScript>();

  level.frame();
  EXPECT_EQ(p.targetDoor.get(), &door);
  EXPECT_FALSE(doorButton.activeSelf());
  EXPECT_TRUE(p.doorListenerSet);
  EXPECT_EQ(p.doorButton->runtimeActionCount(), 1u);

  level.face(180.0f);
  level.frame();
  EXPECT_FALSE(p.targetDoor);
  EXPECT_FALSE(p.doorListenerSet);
  EXPECT_EQ(p.doorButton->runtimeActionCount(), 0u);

  // Unlocked, it is offered and the button works it both ways.
  door.usable = true;
  level.face(0.0f);
  level.frame();
  ASSERT_TRUE(doorButton.activeSelf());
  level.click(std::string(InteractionLevel::kButtons) + "DoorButton");
  level.frame();
  EXPECT_TRUE(door.isOpen);
  EXPECT_TRUE(p.audioSource->isPlaying()) << "the door sound";
  level.seconds(1.5);
  // Open, the leaf has swung out of the ray: nothing is offered until the player looks at it.
  p.targetDoor = &door;
  p.ControlDoor();
  EXPECT_FALSE(door.isOpen);
}

TEST(DoorOffer, TurningFromAnOpenableDoorStraightToALockedOneWithdrawsTheButton) {
  InteractionScene scene;
  scene.place("Door", "Open", {-0.5f, 0, 1.5f});     // leaf from x -1 to 0
  scene.place("LockedDoor", "Locked", {0.5f, 0, 1.5f});  // leaf from x 0 to 1
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  level.face(-15.0f);
  level.frame();
  ASSERT_TRUE(level.button("DoorButton").activeSelf());
  level.face(15.0f);
  level.frame();
  EXPECT_EQ(p.targetDoor.get(), level.object("Locked/Leaf").getComponent<DoorsLogicScript>());
  EXPECT_FALSE(level.button("DoorButton").activeSelf()) << "the locked door must not be worked by the old offer";
}

TEST(LockOffer, ARedLockIsOfferedOnlyWithTheRedKeyWhichStaysAfterOpening) {
  InteractionScene scene;
  scene.place("Lock", "RedLock", {0, kEye, 1.2f}, 0.0f,
              Json::array({{{"type", "LocksScript"}, {"fields", {{"keyType", 1}}}}}));
  scene.place("RedKey", "RedKey", {0, 0, -3.0f});
  scene.place("GoldKey", "GoldKey", {0, 0, -6.0f});
  InteractionLevel level(scene);
  FirstPersonController& p = level.player();
  UIGameplayScript& ui = level.screen();
  Object& lockButton = level.button("LockButton");

  // With no key, and then with the wrong key, nothing is offered.
  level.frames(2);
  EXPECT_FALSE(lockButton.activeSelf());
  level.putPlayer({0, 0, -6.0f});
  level.frames(2);
  level.putPlayer({0, 0, 0});
  level.frames(2);
  EXPECT_TRUE(ui.goldKeyIcon->activeSelf());
  EXPECT_FALSE(lockButton.activeSelf());
  EXPECT_EQ(p.lockButton->runtimeActionCount(), 0u);

  // Walking into the red key collects it; the key object is gone 0.3 s later.
  level.putPlayer({0, 0, -3.0f});
  level.frames(2);
  EXPECT_TRUE(ui.redKeyIcon->activeSelf());
  EXPECT_TRUE(level.world().findObject("RedKey"));
  level.seconds(0.35);
  EXPECT_FALSE(level.world().findObject("RedKey"));

  level.putPlayer({0, 0, 0});
  level.frame();
  ASSERT_TRUE(lockButton.activeSelf());
  EXPECT_EQ(p.lockButton->runtimeActionCount(), 1u);
  level.click(std::string(InteractionLevel::kButtons) + "LockButton");
  level.frame();
  EXPECT_EQ(level.object("RedLock").tag(), "Untagged") << "opened";
  EXPECT_TRUE(ui.redKeyIcon->activeSelf()) << "keys are not used up";
  EXPECT_EQ(p.locksOpened, 1);
  level.frame();
  EXPECT_FALSE(lockButton.activeSelf()) << "a falling lock is no longer offered";
  EXPECT_EQ(p.lockButton->runtimeActionCount(), 0u);
}

}  // namespace
}  // namespace tiptoe::game::test
