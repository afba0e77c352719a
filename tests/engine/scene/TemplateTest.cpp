// Templates: placed by scene files with overridden fields, and copied by code at a
// pose; references inside a template always point into the same copy.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/engine/scene/SceneFixture.h"

namespace tiptoe::test {
namespace {

// A guard with eyes: the root's probe points at its own child and at the child's probe.
const char* kGuard = R"({
  "name": "Guard", "tag": "Enemy", "position": [9, 9, 9],
  "components": [{"type": "Probe", "fields": {"count": 1, "target": "Guard/Eyes", "buddy": "Guard/Eyes"}}],
  "children": [{"name": "Eyes", "position": [0, 1, 0], "components": [{"type": "Probe", "fields": {"label": "eyes"}}]}]
})";

class Templates : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    applyFixtureProject(world);
    lib = fixtureLibrary(assets.root(), world);
    world.services().provide<AssetLibrary>(lib.get());
    assets.write("templates/Guard.json", kGuard);
  }
  TempAssets assets{"templates"};
  World world{&fixtureTypes()};
  std::unique_ptr<AssetLibrary> lib;
};

TEST_F(Templates, SceneInstancesAreCopiesWithTheirOwnReferencesAndTheSceneOverrides) {
  assets.write("scenes/Yard.json", R"({"objects": [
    {"name": "Post"},
    {"name": "G1", "template": "templates/Guard.json", "position": [1, 0, 0]},
    {"name": "G2", "template": "templates/Guard.json", "position": [2, 0, 0], "rotation": [0, 180, 0],
     "overrides": [{"type": "Probe", "fields": {"count": 5, "list": ["Post", "G1/Eyes"]}},
                   {"object": "Eyes", "type": "Probe", "fields": {"label": "sharp"}}]}]})");
  assets.write("scenes.json", "");
  SceneManager scenes(world, *lib, SceneList({"Yard"}));
  scenes.loadNow("Yard");

  Object* g1 = world.findPath("G1");
  Object* g2 = world.findPath("G2");
  ASSERT_TRUE(g1 && g2);
  auto* p1 = g1->getComponent<Probe>();
  auto* p2 = g2->getComponent<Probe>();
  EXPECT_EQ(g1->tag(), "Enemy");
  EXPECT_EQ(g1->position(), Vec3(1, 0, 0));  // the instance's pose, not the template's
  EXPECT_EQ(p1->target.get(), world.findPath("G1/Eyes"));
  EXPECT_EQ(p2->target.get(), world.findPath("G2/Eyes"));
  EXPECT_EQ(p2->buddy.get(), world.findPath("G2/Eyes")->getComponent<Probe>());
  EXPECT_EQ(p1->count, 1);
  EXPECT_EQ(p2->count, 5);
  // Override references resolve in the scene that wrote them.
  ASSERT_EQ(p2->list.size(), 2u);
  EXPECT_EQ(p2->list[0].get(), world.findPath("Post"));
  EXPECT_EQ(p2->list[1].get(), world.findPath("G1/Eyes"));
  EXPECT_EQ(world.findPath("G1/Eyes")->getComponent<Probe>()->label, "eyes");
  EXPECT_EQ(world.findPath("G2/Eyes")->getComponent<Probe>()->label, "sharp");
  EXPECT_NEAR(world.findPath("G2/Eyes")->position().x, 2.0f, 1e-5f);
}

TEST_F(Templates, ACopyWakesInsideTheCallAtThePoseAsked) {
  auto guard = lib->load<Template>("templates/Guard.json");
  EXPECT_EQ(guard->objectCount(), 2u);
  Object* a = guard->instantiate(world, Vec3(5, 0, 0), angleAxisDegrees(90, kUp));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(events(), (std::vector<std::string>{"wake Guard", "wake Guard/Eyes"}));
  Object* parent = &world.create("Carrier");
  parent->setPosition(Vec3(0, 0, 10));
  Object* b = guard->instantiate(world, Vec3(0, 0, 0), Quat(1, 0, 0, 0), parent);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->parent(), parent);
  EXPECT_NEAR(glm::length(b->position()), 0.0f, 1e-5f);  // world pose asked for
  EXPECT_NEAR(a->position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(a->findChild("Eyes")->position().y, 1.0f, 1e-5f);
  EXPECT_EQ(a->getComponent<Probe>()->target.get(), a->findChild("Eyes"));
  EXPECT_EQ(b->getComponent<Probe>()->target.get(), b->findChild("Eyes"));
  // The cached template is shared; the copies are not.
  EXPECT_EQ(lib->load<Template>("templates/Guard.json"), guard);
  a->getComponent<Probe>()->count = 42;
  EXPECT_EQ(b->getComponent<Probe>()->count, 1);
}

}  // namespace
}  // namespace tiptoe::test
