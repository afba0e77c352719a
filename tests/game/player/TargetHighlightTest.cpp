// What glows is what a button press would reach: the item the pick button offers,
// a door only while its button is offered, and nothing once the player looks away.
#include <gtest/gtest.h>

#include "engine/visual/MeshRenderer.h"
#include "game/player/TargetHighlight.h"
#include "game/world/DoorsLogicScript.h"
#include "tests/game/player/InteractionLevel.h"

namespace tiptoe::game::test {
namespace {

constexpr float kEye = InteractionLevel::kEyeHeight;

float glowOf(Object& o) {
  float most = 0.0f;
  for (Object* part : o.children()) most = std::max(most, glowOf(*part));
  if (const auto* m = o.getComponent<MeshRenderer>()) most = std::max(most, m->highlight);
  return most;
}

TEST(TargetHighlight, FollowsTheOffersAndGoesOutWhenTheyDo) {
  InteractionScene scene;
  scene.floatingItem("Cup", {0, kEye, 2.0f});
  scene.place("Door", "Door", {1.5f, 0, 0}, 90.0f);  // to the right, within reach
  scene.box("FarWall", {-3.5f, 1.5f, 0}, {0.2f, 3, 6});
  InteractionLevel level(scene);
  Object& cup = level.object("Cup");
  Object& leaf = level.object("Door/Leaf");
  const auto& glow = *level.playerObject().getComponent<TargetHighlight>();

  level.frame();
  EXPECT_GT(glowOf(cup), 0.4f) << "the item the pick button offers";
  EXPECT_EQ(glowOf(leaf), 0.0f);
  ASSERT_EQ(glow.targets.size(), 1u);

  level.face(90.0f);
  level.frames(2);
  EXPECT_GT(glowOf(leaf), 0.4f) << "the door its button offers";

  leaf.getComponent<DoorsLogicScript>()->usable = false;
  level.frames(2);
  EXPECT_EQ(glowOf(leaf), 0.0f) << "a door that is not offered does not glow";

  level.face(-90.0f);  // past the cup's offer, at a wall beyond reach
  level.frames(2);
  EXPECT_EQ(glowOf(cup), 0.0f);
  EXPECT_TRUE(glow.targets.empty());
}

}  // namespace
}  // namespace tiptoe::game::test
