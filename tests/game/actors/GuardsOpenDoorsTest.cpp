/*
 * Moves capsules through a doorway and checks what that does to the door. The fixture places the
 * guard door and runs one frame; a test then creates its walkers five metres off, moves them with
 * setPosition and runs another frame before it reads isOpen, because the door answers during a
 * frame and not during the move.
 */
#include <gtest/gtest.h>

#include "engine/physics/PrimitiveColliders.h"
#include "game/actors/GuardsOpenDoors.h"
#include "game/world/DoorsLogicScript.h"
#include "tests/game/world/WorldFixture.h"

namespace tiptoe::game::test {
namespace {

// Something walking through the doorway along Z: a guard's trigger capsule, as the
// guard template has it, or a player's solid one.
Object& walker(WorldFixture& f, const std::string& name, const std::string& tag, bool trigger, float z) {
  Object& o = f.world().create(name);
  o.setTag(tag);
  // The layer follows the collider kind: trigger capsules and solid ones sit on different layers.
  // Both names must exist, as the lookup result is dereferenced unchecked.
  o.setLayer(*f.world().layers().layerIndex(trigger ? "PlayerLayer" : "PlayerBody"));
  auto& c = o.addComponent<CapsuleCollider>();
  c.isTrigger = trigger;
  c.center = {0, 0.9f, 0};
  c.radius = 0.45f;
  c.height = 1.8f;
  o.setPosition({0, 0, z});
  return o;
}

struct GuardDoors : ::testing::Test {
  GuardDoors() {
    Object& frame = f.place("GuardDoor", {0, 0, 0});
    door = frame.getComponentInChildren<DoorsLogicScript>();
    f.frame();
  }
  WorldFixture f;
  DoorsLogicScript* door = nullptr;
};

TEST_F(GuardDoors, TwoGuardsGiveOpenOpenCloseWhileTheSecondIsStillInside) {
  ASSERT_EQ(f.world().findObject("GuardDoor")->getComponent<GuardsOpenDoors>()->door.get(), door);
  Object& first = walker(f, "Guard1", "Enemy", true, -5.0f);
  Object& second = walker(f, "Guard2", "Enemy", true, -5.0f);
  f.frame();
  ASSERT_FALSE(door->isOpen);

  first.setPosition({0, 0, -0.5f});
  f.frame();
  EXPECT_TRUE(door->isOpen) << "open";
  // Without this the door would still be open from the first entry, and the second one would prove
  // nothing.
  door->CloseDoor();  // the player shuts it in between: the next guard's entry opens it again
  second.setPosition({0, 0, 0.5f});
  f.frame();
  EXPECT_TRUE(door->isOpen) << "open";
  first.setPosition({0, 0, 5.0f});
  f.frame();
  EXPECT_FALSE(door->isOpen) << "close, with the second guard still in the doorway";
  second.setPosition({0, 0, 5.0f});
  f.frame();
  EXPECT_FALSE(door->isOpen);
}

TEST_F(GuardDoors, ThePlayerWalkingThroughDoesNothing) {
  Object& player = walker(f, "Player", "Player", false, -5.0f);
  f.frame();
  player.setPosition({0, 0, 0});
  f.frame();
  EXPECT_FALSE(door->isOpen);
  // Opened by hand, so that a close caused by the player leaving would show.
  door->OpenDoor();
  player.setPosition({0, 0, 5.0f});
  f.frame();
  EXPECT_TRUE(door->isOpen) << "nor does leaving close it";
}

}  // namespace
}  // namespace tiptoe::game::test
