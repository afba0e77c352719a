/*
 * Checks that values written in a scene reach the visual components and that the fog settings
 * answer correctly. The first two tests fill a TypeRegistry and send JSON through load(), which
 * looks up each field by name and reads it into a new component. The types must be registered
 * before load() is called. The last test needs no JSON: it adds settings to a World and asks which
 * of them count and how far one can see.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/visual/DirectionalLight.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/RenderSettings.h"

namespace tiptoe {
namespace {

// Answers object and asset references with null, so fields can be read without a world or files on
// disk.
struct NoContext : LoadContext {
  Object* resolveObject(const Json&) override { return nullptr; }
  std::shared_ptr<Asset> loadAsset(std::string_view, const std::string&) override { return nullptr; }
};

// Reads every field of `values` into a fresh component of the registered type.
std::unique_ptr<Component> load(const TypeRegistry& registry, std::string_view type, const Json& values) {
  const TypeInfo* info = registry.find(type);
  EXPECT_NE(info, nullptr) << type;
  auto c = info->create();
  NoContext ctx;
  for (const auto& [name, value] : values.items()) {
    const FieldInfo* f = info->field(name);
    EXPECT_NE(f, nullptr) << type << "." << name;
    // EXPECT_NE reports an unknown field but does not stop, and ASSERT_NE cannot be used in a
    // function that returns a value, so the pointer is checked again here.
    if (f) f->read(*c, value, ctx);
  }
  return c;
}

TEST(VisualTypes, SceneValuesReachTheComponents) {
  TypeRegistry registry;
  registerVisualTypes(registry);

  auto mesh = load(registry, "MeshRenderer",
                   Json::parse(R"({"shape": "Capsule", "size": [0.5, 2, 0.5], "color": [1, 0, 0],
                                   "texture": "textures/brick.png", "lit": false})"));
  auto& m = static_cast<MeshRenderer&>(*mesh);
  EXPECT_EQ(m.shape, PrimitiveShape::Capsule);
  EXPECT_EQ(m.size, Vec3(0.5f, 2.0f, 0.5f));
  // The JSON gives three numbers; the missing alpha is read as 1.
  EXPECT_EQ(m.color, Vec4(1, 0, 0, 1));
  EXPECT_EQ(m.texture, "textures/brick.png");
  EXPECT_FALSE(m.lit);

  auto settings = load(registry, "RenderSettings",
                       Json::parse(R"({"fogMode": "Linear", "fogStart": 5, "fogEnd": 15, "ambientColor": [0.1, 0.2, 0.3]})"));
  auto& s = static_cast<RenderSettings&>(*settings);
  EXPECT_EQ(s.fogMode, FogMode::Linear);
  // The fog runs from 5 to 15. At 4 nothing is hidden yet, at 10 the visibility is (15 - 10) / (15
  // - 5) = 0.5, and at 20 it stays at 0 instead of going negative.
  EXPECT_FLOAT_EQ(s.fogVisibility(4.0f), 1.0f);
  EXPECT_FLOAT_EQ(s.fogVisibility(10.0f), 0.5f);
  EXPECT_FLOAT_EQ(s.fogVisibility(20.0f), 0.0f);

  auto light = load(registry, "DirectionalLight", Json::parse(R"({"intensity": 0.7})"));
  EXPECT_FLOAT_EQ(static_cast<DirectionalLight&>(*light).intensity, 0.7f);
}

TEST(VisualTypes, UnknownShapeNamesTheValueAndTheChoices) {
  TypeRegistry registry;
  registerVisualTypes(registry);
  try {
    load(registry, "MeshRenderer", Json::parse(R"({"shape": "Cone"})"));
    FAIL() << "an unknown shape was accepted";
  } catch (const FieldError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("\"Cone\""), std::string::npos) << what;
    EXPECT_NE(what.find("Capsule"), std::string::npos) << what;
  }
  const TypeInfo* info = registry.find("MeshRenderer");
  EXPECT_EQ(info->field("shape")->defaultValue, "Box");
  MeshRenderer negative;
  // Set directly on the component, so this tests validate() apart from the reading of JSON. One
  // bad axis must give exactly one complaint.
  negative.size = {1, -1, 1};
  EXPECT_EQ(info->validate(negative).size(), 1u);
}

TEST(VisualTypes, ExponentialFogThinsWithDistanceAndTheFirstLiveSettingsWin) {
  World world;
  EXPECT_EQ(RenderSettings::find(world), nullptr);
  auto& off = world.create("Off").addComponent<RenderSettings>();
  off.setEnabled(false);
  auto& on = world.create("On").addComponent<RenderSettings>();
  on.fogMode = FogMode::Exponential;
  on.fogDensity = 0.1f;
  // "Off" was created first, so finding the second one shows that disabled settings are passed
  // over.
  EXPECT_EQ(RenderSettings::find(world), &on);
  // Visibility is exp(-density * distance): 0.1 * 10 = 1, so about 0.368.
  EXPECT_NEAR(on.fogVisibility(10.0f), std::exp(-1.0f), 1e-6f);
  EXPECT_GT(on.fogVisibility(5.0f), on.fogVisibility(10.0f));
}

}  // namespace
}  // namespace tiptoe
