// Scene files become objects: hierarchy, names, tags, layers, poses, components,
// field values and references, in file order, waking only once everything is in.
#include <gtest/gtest.h>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoading.h"
#include "tests/engine/scene/SceneFixture.h"

namespace tiptoe::test {
namespace {

const char* kHouse = R"({
  "objects": [
    {"name": "House", "tag": "Player", "layer": "PlayerLayer", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Probe", "fields": {"count": 7, "speed": 2.5, "label": "Дом", "flag": true,
                                                 "offset": [0.5, 0, -1], "turn": [10, 0, 0],
                                                 "target": "House/Door", "buddy": "Garden",
                                                 "list": ["House", "House/Door", null]}}],
     "children": [
       {"name": "Door", "active": false, "scale": [2, 2, 2], "position": [0, 0, 1],
        "components": [{"type": "Probe", "enabled": false}]}
     ]},
    {"name": "Garden", "components": [{"type": "Probe", "fields": {"target": null}}]}
  ]
})";

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    applyFixtureProject(world);
    lib = fixtureLibrary(assets.root(), world);
  }
  /// Builds scene `name` from the temp assets and wakes it; returns the problems.
  std::vector<std::string> load(const std::string& name) {
    PreparedScene prepared = prepareScene(name, *lib, fixtureTypes(), world.layers());
    if (!prepared.ok()) return prepared.problems;
    SceneBuilder builder(world, lib.get());
    auto built = builder.buildScene(prepared.data, {});
    if (built.problems.empty()) {
      for (Object* r : built.roots) world.finishConstruction(*r);
    } else {
      for (Object* r : built.roots) world.destroy(*r);
      world.processDestroys();
    }
    return built.problems;
  }

  TempAssets assets{"load"};
  World world{&fixtureTypes()};
  std::unique_ptr<AssetLibrary> lib;
};

TEST_F(SceneLoad, BuildsObjectsFieldsAndReferencesAsWritten) {
  assets.write("scenes/House.json", kHouse);
  ASSERT_EQ(load("House"), std::vector<std::string>{});

  Object* house = world.findPath("House");
  Object* door = world.findPath("House/Door");
  Object* garden = world.findPath("Garden");
  ASSERT_TRUE(house && door && garden);
  EXPECT_EQ(house->tag(), "Player");
  EXPECT_EQ(house->layer(), 11);
  EXPECT_EQ(house->position(), Vec3(1, 2, 3));
  // Child pose is local to the turned parent: +Z local is +X in the world.
  EXPECT_NEAR(door->position().x, 2.0f, 1e-5f);
  EXPECT_EQ(door->localScale(), Vec3(2.0f));
  EXPECT_FALSE(door->activeSelf());

  auto* p = house->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "Дом");
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->offset, Vec3(0.5f, 0.0f, -1.0f));
  EXPECT_NEAR(toEulerDegrees(p->turn).x, 10.0f, 1e-3f);
  EXPECT_EQ(p->target.get(), door);
  EXPECT_EQ(p->buddy.get(), garden->getComponent<Probe>());
  ASSERT_EQ(p->list.size(), 3u);
  EXPECT_EQ(p->list[0].get(), house);
  EXPECT_EQ(p->list[1].get(), door);
  EXPECT_FALSE(p->list[2]);
  // Fields the file leaves out keep the type's defaults.
  EXPECT_FLOAT_EQ(garden->getComponent<Probe>()->speed, 1.5f);
  EXPECT_FALSE(door->getComponent<Probe>()->enabled());

  // Everything woke after every field was in, in file order; the inactive door
  // sleeps. Starts come with the first frame.
  EXPECT_EQ(events(), (std::vector<std::string>{"wake House", "wake Garden"}));
  world.runFrame(0.02);
  EXPECT_EQ(events(), (std::vector<std::string>{"wake House", "wake Garden", "start House", "start Garden"}));
}

TEST_F(SceneLoad, AssetFieldsLoadOnceThroughTheLibrary) {
  assets.write("sounds/step.snd", "tap");
  assets.write("scenes/Noisy.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Speaker", "fields": {"clip": "sounds/step.snd"}}]},
    {"name": "B", "components": [{"type": "Speaker", "fields": {"clip": "sounds/step.snd"}}]}]})");
  ASSERT_EQ(load("Noisy"), std::vector<std::string>{});
  auto* a = world.findPath("A")->getComponent<Speaker>();
  auto* b = world.findPath("B")->getComponent<Speaker>();
  ASSERT_TRUE(a->clip);
  EXPECT_EQ(a->clip->text, "tap");
  EXPECT_EQ(a->clip, b->clip);
  EXPECT_EQ(a->clip->path(), "sounds/step.snd");
}

}  // namespace
}  // namespace tiptoe::test
