/*
 * Plays through the ways to win by interacting with the level: bringing the loot home,
 * deactivating or activating an object, and opening locks. Each test places a few templates in a
 * scene, starts it under a level number and drives the player by position, button clicks or a
 * direct call. That number decides what an action leads to, so the loot and deactivation tests
 * also run levels where the same steps must not win.
 */
#include <gtest/gtest.h>

#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"
#include "tests/game/player/InteractionLevel.h"

namespace tiptoe::game::test {
namespace {

const std::string kButtons = InteractionLevel::kButtons;

/// Walks the player into the zones at each point in turn.
void visit(InteractionLevel& level, std::initializer_list<Vec3> points) {
  for (Vec3 at : points) {
    // Moving the player is not enough by itself: the zones respond while frames run. Callers pass
    // through the origin between two visits to one zone, so that the second counts as a new entry.
    level.putPlayer(at);
    level.frames(2);
  }
}

TEST(WinByLoot, HomeWithTheLootWinsLevelsFiveSevenAndElevenOnly) {
  for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
    InteractionScene scene;
    scene.place("Loot", "Loot", {0, 0, 4});
    scene.place("Home", "Home", {0, 0, 10});
    InteractionLevel level(scene, std::to_string(n));
    FirstPersonController& p = level.player();
    // Home comes first without the loot, then the origin, so the later arrival with the loot
    // enters the zone afresh.
    visit(level, {{0, 0, 10}, {0, 0, 0}});
    EXPECT_FALSE(p.levelWon) << "level " << n << ": home without the loot";
    visit(level, {{0, 0, 4}});
    EXPECT_TRUE(p.hasLoot);
    EXPECT_TRUE(level.screen().itemIcon->activeSelf());
    // The flag and the icon are set on touch, but the object itself may take up to these 30 frames
    // to disappear.
    level.seconds(0.5);
    EXPECT_FALSE(level.world().findObject("Loot")) << "collected";
    visit(level, {{0, 0, 10}});
    // The steps are identical on each level, so only the level number can make the difference
    // here.
    EXPECT_EQ(p.levelWon, n == 5 || n == 7 || n == 11) << "level " << n;
  }
}

TEST(WinByDeactivation, WinsLevelsTwoThreeEightAndNineAndSwitchesTheActivationObjectOnTwoAndEight) {
  struct Case {
    int level;
    bool wins;
    bool activationObjectOn;
  };
  // On levels 4 and 15 the object can still be switched off, but neither a win nor the activation
  // object follows. Level 3 wins with the activation object left off, which shows that the two
  // effects are separate.
  for (const Case c : {Case{2, true, true}, Case{3, true, false}, Case{8, true, true}, Case{9, true, false},
                       Case{4, false, false}, Case{15, false, false}}) {
    InteractionScene scene;
    scene.place("ItemForDisactivate", "ItemForDisactivate", {0, 0, 4});
    scene.place("DisActivateObj", "DisActivateObj", {0, 0, 10});
    InteractionLevel level(scene, std::to_string(c.level));
    FirstPersonController& p = level.player();
    Object& button = level.button("DeactivateButton");
    visit(level, {{0, 0, 10}});
    EXPECT_FALSE(button.activeSelf()) << "not without the item";
    visit(level, {{0, 0, 0}, {0, 0, 4}, {0, 0, 10}});
    // Stops the test here if the button is missing, since the click below depends on it.
    ASSERT_TRUE(button.activeSelf()) << "level " << c.level;
    level.click(kButtons + "DeactivateButton");
    level.frame();
    EXPECT_TRUE(p.objectDeactivated);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(p.deactivationObject->activeSelf());
    EXPECT_EQ(p.levelWon, c.wins) << "level " << c.level;
    EXPECT_EQ(p.activationObject->activeSelf(), c.activationObjectOn) << "level " << c.level;
    // Leaves the zone and comes back still having used the object, to show that entering no longer
    // offers the button.
    visit(level, {{0, 0, 0}, {0, 0, 10}});
    EXPECT_FALSE(button.activeSelf()) << "offered only before it is used";
  }
}

TEST(WinByActivation, EightSecondsAfterActivatingAndOnTheLastLevelTheFinaleAtEightPlusTenPlusFive) {
  for (const int n : {4, 15}) {
    InteractionScene scene;
    scene.place("ItemForActivate", "ItemForActivate", {0, 0, 4});
    scene.place("ActivateObj", "ActivateObj", {0, 0, 10});
    InteractionLevel level(scene, std::to_string(n));
    FirstPersonController& p = level.player();
    UIGameplayScript& ui = level.screen();
    visit(level, {{0, 0, 4}, {0, 0, 10}});
    ASSERT_TRUE(level.button("ActivateButton").activeSelf());
    visit(level, {{0, 0, 0}});
    EXPECT_FALSE(level.button("ActivateButton").activeSelf()) << "leaving the zone withdraws it";
    visit(level, {{0, 0, 10}});
    level.click(kButtons + "ActivateButton");
    level.frame();
    // Read after the frame that handles the click, so the timer may have started a frame earlier.
    // The checks below leave 0.05 s, or three frames, on either side for that.
    const double activated = level.now();
    EXPECT_TRUE(p.activationObject->activeSelf());
    EXPECT_FALSE(ui.itemIcon->activeSelf());
    EXPECT_FALSE(level.button("ActivateButton").activeSelf());

    // Stops just short of 8 s; the 0.1 s that follows carries the clock to about 8.05 s, so the
    // win is pinned between the two checks.
    level.until([&] { return level.now() >= activated + 7.95; }, 10.0);
    EXPECT_FALSE(p.levelWon) << "level " << n;
    level.seconds(0.1);
    EXPECT_TRUE(p.levelWon) << "level " << n << ", 8 s after the activation";
    // Level 4 is finished once won. On level 15 the flag marks only the start of the finale, whose
    // window follows after 10 s more and then 5 s: 8 + 10 + 5 = 23.
    if (n != 15) continue;
    EXPECT_TRUE(p.finaleObject->activeSelf());
    EXPECT_FALSE(ui.controlObject(1)->activeSelf());
    EXPECT_TRUE(ui.controlObject(5)->activeSelf());
    level.until([&] { return level.now() >= activated + 22.95; }, 20.0);
    EXPECT_FALSE(ui.winWindow->activeSelf());
    level.seconds(0.1);
    EXPECT_TRUE(ui.winWindow->activeSelf()) << "23 s after the activation";
  }
}

TEST(WinByLocks, AWinningDoorLockWinsAtOnceAndOnlyTheThirdCountingLockDoes) {
  InteractionScene scene;
  // The override marks the lock inside the door's leaf as one that wins the level; the padlocks
  // below are placed without it.
  scene.place("LockedDoor", "WinningDoor", {0, 0, 20}, 0.0f,
              Json::array({{{"object", "Leaf/Lock"}, {"type", "LocksScript"}, {"fields", {{"winsLevel", true}}}}}));
  for (int i = 0; i < 3; ++i) scene.place("Lock", "Padlock" + std::to_string(i), {3.0f * i, 1.5f, -20});
  {
    // The inner block ends this level before the next one starts, and the second loads the same
    // scene anew with no locks opened.
    InteractionLevel level(scene, "6");
    FirstPersonController& p = level.player();
    // Setting the target by hand skips finding the lock in play, so the test covers only what
    // opening it does.
    p.targetLock = level.object("WinningDoor/Leaf/Lock").getComponent<LocksScript>();
    p.OpenLock();
    EXPECT_TRUE(p.levelWon);
    EXPECT_EQ(p.locksOpened, 0) << "a door lock does not count";
  }
  InteractionLevel level(scene, "6");
  FirstPersonController& p = level.player();
  for (int i = 0; i < 3; ++i) {
    // Checked before each opening, with 0, 1 and 2 padlocks open, so a win on the first or second
    // would fail here.
    EXPECT_FALSE(p.levelWon) << i << " locks opened";
    p.targetLock = level.object("Padlock" + std::to_string(i)).getComponent<LocksScript>();
    p.OpenLock();
    level.frame();
  }
  EXPECT_EQ(p.locksOpened, 3);
  EXPECT_TRUE(p.levelWon);
}

}  // namespace
}  // namespace tiptoe::game::test
