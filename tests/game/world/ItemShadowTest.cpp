// The crate's blob shadow: it follows the crate down and lies flat on the floor under
// it once it rests, whichever way the crate lies, and is off while the crate flies
// or is held.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/visual/MeshRenderer.h"
#include "game/world/ItemShadow.h"
#include "tests/game/world/WorldFixture.h"

namespace tiptoe::game::test {
namespace {

struct Crate {
  WorldFixture f;
  Object* item = nullptr;
  Object* shadowObject = nullptr;
  ItemShadow* shadow = nullptr;
  explicit Crate(Vec3 at, Vec3 turn = Vec3(0.0f)) {
    f.box("Floor", {0.0f, -0.1f, 0.0f}, {6.0f, 0.2f, 6.0f});
    item = &f.place("PickItem", at);
    item->setRotation(eulerDegrees(turn));
    shadowObject = item->findChild("Shadow");
    if (shadowObject) shadow = shadowObject->getComponent<ItemShadow>();
  }
  bool drawn() const { return shadowObject->getComponent<MeshRenderer>()->isLive(); }
};

TEST(ItemShadow, IsOffWhileTheCrateFallsAndLiesFlatUnderItOnceItRests) {
  Crate c({0.5f, 1.2f, -0.4f}, {0.0f, 35.0f, 90.0f});  // on its side
  ASSERT_TRUE(c.shadow);
  c.f.frames(12);  // falling, well past the still speed
  EXPECT_GT(glm::length(c.item->getComponent<Rigidbody>()->velocity()), 1.0f);
  EXPECT_FALSE(c.shadow->shown);
  EXPECT_FALSE(c.drawn());
  c.f.seconds(2.0);
  ASSERT_TRUE(c.shadow->shown);
  EXPECT_TRUE(c.drawn());
  const Vec3 at = c.shadowObject->position();
  EXPECT_NEAR(at.x, c.item->position().x, 1e-4f);
  EXPECT_NEAR(at.z, c.item->position().z, 1e-4f);
  EXPECT_NEAR(at.y, c.shadow->lift, 0.01f) << "on the floor's top, not at the crate's turned underside";
  // Flat on the floor though the crate lies on its side.
  EXPECT_LT(std::abs(glm::dot(c.item->up(), kUp)), 0.1f);
  EXPECT_NEAR(glm::dot(c.shadowObject->up(), kUp), 1.0f, 1e-4f);
}

TEST(ItemShadow, IsOffWhileTheCrateIsHeld) {
  Crate c({0.0f, 0.2f, 0.0f});
  c.f.seconds(1.0);
  ASSERT_TRUE(c.shadow->shown);
  c.item->getComponent<Rigidbody>()->mass = 0.0f;  // how the hand holds it
  c.f.frame();
  EXPECT_FALSE(c.shadow->shown);
  EXPECT_FALSE(c.drawn());
}

}  // namespace
}  // namespace tiptoe::game::test
