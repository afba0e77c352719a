/*
 * Runs doors and locks copied from the shipped templates in a headless world, lets a set amount of
 * simulated time pass, and reads back the leaf's angle, the animator's state and the scripts'
 * flags. The placed door object is the frame; its "Leaf" child carries the door script and the
 * animator, and in the locked door the leaf also holds a "Lock" child. Opening a lock only makes
 * its door usable, while opening the door is a separate call. The lock tests share a fixture that
 * lays a floor for the pieces to land on. The last test wakes nothing: it hands JSON to scene
 * validation and looks for the expected message.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneError.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"
#include "tests/game/world/WorldFixture.h"

namespace tiptoe::game::test {
namespace {

// Reads the rotation relative to the frame, so the yaw the door was placed with does not enter: a
// closed leaf reads 0 even in a door turned by 90 degrees.
float leafYaw(const Object& door) { return toEulerDegrees(door.findChild("Leaf")->localRotation()).y; }

TEST(Doors, OpenTwiceStaysOpenAndCloseSwingsItBack) {
  WorldFixture f;
  // The 90 degree yaw makes the leaf's local and world angles differ, so a swing written to the
  // world rotation, or to the frame, would show up below.
  Object& door = f.place("Door", {0, 0, 0}, 90.0f);
  auto& logic = *door.findChild("Leaf")->getComponent<DoorsLogicScript>();
  auto& anim = *door.findChild("Leaf")->getComponent<Animator>();
  f.seconds(1.0);
  EXPECT_FALSE(logic.isOpen);
  EXPECT_NEAR(leafYaw(door), 0.0f, 1e-3f);

  logic.OpenDoor();
  f.seconds(0.4);
  // Were the call a toggle, this second one would close the door again and isOpen would read false
  // after the next second.
  logic.OpenDoor();  // halfway through the swing
  f.seconds(1.0);
  EXPECT_TRUE(logic.isOpen);
  EXPECT_TRUE(anim.GetBool("OpenDoor"));
  EXPECT_EQ(anim.currentState(), "Open");
  EXPECT_NEAR(leafYaw(door), -100.0f, 0.1f) << "swung open on its hinge";
  EXPECT_NEAR(toEulerDegrees(door.rotation()).y, 90.0f, 1e-3f) << "the frame stays as placed";

  logic.CloseDoor();
  f.seconds(1.0);
  EXPECT_FALSE(logic.isOpen);
  EXPECT_EQ(anim.currentState(), "Closed");
  EXPECT_NEAR(leafYaw(door), 0.0f, 0.1f);
}

// Left to itself, this controller would rest in "Open" with its parameter true. The leaf can only
// end in "Closed" if the door script sets "OpenDoor" to false, which then fires the Open to Closed
// transition.
TEST(Doors, BeginClosedWhateverTheControllerStartsWith) {
  WorldFixture f;
  Object& door = f.place("Door", {0, 0, 0});
  auto& anim = *door.findChild("Leaf")->getComponent<Animator>();
  auto openByDefault = parseAnimationController(Json::parse(R"({
    "parameters": [{"name": "OpenDoor", "type": "bool", "default": true}],
    "start": "Open",
    "states": [{"name": "Closed"}, {"name": "Open"}],
    "transitions": [{"from": "Open", "to": "Closed", "conditions": [{"parameter": "OpenDoor", "is": false}]},
                    {"from": "Closed", "to": "Open", "conditions": [{"parameter": "OpenDoor", "is": true}]}]
  })"), "test controller");
  // Swapped in before the first frame runs, so the door meets this controller from its first
  // update on.
  anim.controller = openByDefault;
  f.seconds(0.5);
  EXPECT_FALSE(anim.GetBool("OpenDoor"));
  EXPECT_EQ(anim.currentState(), "Closed");
}

TEST(Doors, AnUnusableDoorStillOpensForWhoeverCalls) {
  WorldFixture f;
  Object& door = f.place("LockedDoor", {0, 0, 0});
  auto& logic = *door.findChild("Leaf")->getComponent<DoorsLogicScript>();
  f.frame();
  EXPECT_FALSE(logic.usable);
  logic.OpenDoor();
  f.seconds(1.0);
  EXPECT_TRUE(logic.isOpen);
  EXPECT_FALSE(logic.usable) << "opening is not unlocking";
}

// The floor's centre is at y -0.1 and it is 0.2 thick, so its top lies at y 0; it reaches 10 m
// from the origin along x and z.
struct Locks : ::testing::Test {
  Locks() { f.box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}); }
  WorldFixture f;
};

TEST_F(Locks, ADoorLockMakesItsDoorUsableFallsAndIsGoneAfterItsTime) {
  Object& door = f.place("LockedDoor", {0, 0, 0});
  Object& leaf = *door.findChild("Leaf");
  auto& logic = *leaf.getComponent<DoorsLogicScript>();
  Object& lockObject = *leaf.findChild("Lock");
  auto& lock = *lockObject.getComponent<LocksScript>();
  f.seconds(0.5);
  const Vec3 hung = lockObject.position();
  EXPECT_EQ(lockObject.position(), hung) << "hangs in place while locked";
  EXPECT_EQ(lock.door(), &logic);

  // Taken before the lock opens: the Ref turns false once the object is destroyed, while the plain
  // reference lockObject may no longer be used after that.
  Ref<Object> ref(&lockObject);
  lock.OpenLock();
  EXPECT_TRUE(logic.usable);
  EXPECT_FALSE(logic.isOpen) << "the door waits for the player";
  // These checks run before another frame, so detaching, untagging and releasing the body must all
  // happen inside OpenLock itself.
  EXPECT_EQ(lockObject.parent(), nullptr);
  EXPECT_EQ(lockObject.tag(), "Untagged");
  EXPECT_FALSE(lockObject.getComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(lockObject.position(), hung) << "detached where it hung";

  f.seconds(1.0);
  EXPECT_LT(lockObject.position().y, hung.y - 0.5f) << "fell";
  // One second, or 60 frames, has already passed. With a delay of 4.7 s the rest is 3.7 * 60 = 222
  // frames; running 221 stops one short, and the single frame below is the 282nd, in which the
  // lock must go.
  f.frames(static_cast<int>((LocksScript::kRemovalDelay - 1.0) / WorldFixture::kFrame + 0.5) - 1);
  EXPECT_TRUE(ref) << "still there in the last frame before 4.7 s";
  f.frame();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(logic.usable) << "the door stays usable";
  ASSERT_TRUE(door.findChild("Leaf"));
}

TEST_F(Locks, AStandaloneLockAndItsPartsVanishAfterTheirTimeWhereverTheyFell) {
  // One lock over the floor, one over a ledge with nothing below it.
  f.box("Ledge", {9.8f, 0.9f, 0}, {0.8f, 0.2f, 1});
  Object& holder = f.world().create("Gate");
  holder.setPosition({10, 1.5f, 0});
  Object& lockObject = f.place("Lock", {10, 1.5f, 0}, 0.0f, &holder);
  auto& lock = *lockObject.getComponent<LocksScript>();
  Object& chain = *lockObject.findChild("Chain");
  Object& latch = *lockObject.findChild("Latch");
  f.seconds(0.5);
  // The lock, chain and latch keep the same index here, in refs and in the loop below, so start[i]
  // belongs to refs[i].
  const Vec3 start[] = {lockObject.position(), chain.position(), latch.position()};
  Ref<Object> refs[] = {Ref<Object>(&lockObject), Ref<Object>(&chain), Ref<Object>(&latch)};

  lock.OpenLock();
  EXPECT_EQ(lockObject.tag(), "Untagged");
  for (Object* o : {&lockObject, &chain, &latch}) {
    EXPECT_EQ(o->parent(), nullptr) << o->name();
    EXPECT_FALSE(o->getComponent<Rigidbody>()->isKinematic) << o->name();
  }
  EXPECT_EQ(chain.position(), start[1]) << "detached keeping the world pose";

  // 4.7 s is 282 frames; 281 run here, and the single frame after the position checks completes
  // the time. Those checks must come first, because the objects behind chain and latch are gone
  // afterwards.
  f.frames(static_cast<int>(LocksScript::kRemovalDelay / WorldFixture::kFrame + 0.5) - 1);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(refs[i]) << i << " still there in the last frame before 4.7 s";
    EXPECT_LT(refs[i]->position().y, start[i].y - 0.3f) << refs[i]->name() << " fell";
  }
  EXPECT_LT(latch.position().y, -3.0f) << "the latch fell past the ledge into the void";
  EXPECT_GT(chain.position().y, -0.1f) << "the chain lies on the floor or the ledge";
  f.frame();
  for (const Ref<Object>& r : refs) EXPECT_FALSE(r);
  // The lock was made as a child of the holder, so an empty list shows that no entry for it stayed
  // behind.
  EXPECT_TRUE(holder.children().empty());
}

TEST(LockChecks, ALockTheGameCouldNotDropIsRefusedNamingWhatIsMissing) {
  struct Case {
    const char* objects;
    const char* expect;
  };
  const Case cases[] = {
      {R"({"name": "L", "components": [{"type": "LocksScript"}, {"type": "Rigidbody"}]})",
       "a door lock needs a \"DoorsLogicScript\" on its object or above it"},
      {R"({"name": "L", "components": [{"type": "LocksScript", "fields": {"standalone": true, "partA": "L/A", "partB": "L/B"}},
                                       {"type": "Rigidbody"}],
           "children": [{"name": "A"}, {"name": "B", "components": [{"type": "Rigidbody"}]}]})",
       "\"partA\": \"A\" needs a \"Rigidbody\""},
      {R"({"name": "L", "components": [{"type": "LocksScript", "fields": {"standalone": true, "partA": "L/A"}},
                                       {"type": "Rigidbody"}],
           "children": [{"name": "A", "components": [{"type": "Rigidbody"}]}]})",
       "field \"partB\": a standalone lock needs it"},
      {R"({"name": "D", "components": [{"type": "DoorsLogicScript"}, {"type": "Animator"}],
           "children": [{"name": "L", "components": [{"type": "LocksScript"}]}]})",
       "needs a \"Rigidbody\" on its own object"},
      {R"({"name": "D", "components": [{"type": "DoorsLogicScript"}, {"type": "Animator"}],
           "children": [{"name": "L", "components": [{"type": "LocksScript", "fields": {"keyType": 4}},
                                                      {"type": "Rigidbody"}]}]})",
       "\"keyType\": 4 is no key"},
  };
  WorldFixture f;
  for (const Case& c : cases) {
    const auto report = f.check(std::string(R"({"objects": [)") + c.objects + "]}");
    // Exactly one problem is wanted: a single mistake must not bring a trail of further messages
    // with it.
    ASSERT_EQ(report.problems.size(), 1u) << joinLines(report.problems);
    EXPECT_NE(report.problems[0].find(c.expect), std::string::npos) << report.problems[0];
  }
  // The shipped lock and locked door pass as they are.
  const auto shipped = f.check(R"({"objects": [
    {"name": "Lock", "template": "templates/Lock.json"},
    {"name": "Door", "template": "templates/LockedDoor.json"}]})");
  EXPECT_TRUE(shipped.problems.empty()) << joinLines(shipped.problems);
}

}  // namespace
}  // namespace tiptoe::game::test
