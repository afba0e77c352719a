/*
 * Checks the camera's mapping between screen pixels and world rays, how the main camera and the
 * draw order are chosen, and how its fields are read from scene data. The projection tests give
 * the screen or the render target a size, pose the camera's object, and compare rays with
 * directions worked out by hand. Screen points here count y upwards from the bottom edge, and an
 * unrotated camera looks along +Z with +X to its right.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

namespace tiptoe {
namespace {

// Compares each component on its own, since rotation and normalising leave small rounding errors.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The order of the members matters: `eye` is created in `world`, and `camera` is added to `eye`,
// so each needs the one before it.
struct CameraFixture : ::testing::Test {
  World world;
  Screen screen;
  Object& eye = world.create("Eye");
  Camera& camera = eye.addComponent<Camera>();
};

// The pixel (640, 360) is the exact centre, so field of view and aspect drop out and only the pose
// counts. The ray starts on the near plane, not at the eye, hence the `nearClip` step along
// forward.
TEST_F(CameraFixture, ScreenCentreRayPointsAlongForwardInAnyPose) {
  const struct {
    Vec3 position;
    Vec3 euler;
  } poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{3, 1, -2}, {0, 90, 0}}, {{-5, 2, 7}, {30, -45, 10}}, {{0, 10, 0}, {90, 0, 0}}};
  screen.setSize(1280, 720);
  for (const auto& p : poses) {
    eye.setPositionAndRotation(p.position, eulerDegrees(p.euler));
    const Ray ray = camera.screenPointToRay({640.0f, 360.0f}, screen);
    expectNear(ray.direction, eye.forward());
    expectNear(ray.origin, p.position + eye.forward() * camera.nearClip);
  }
}

TEST_F(CameraFixture, CornersOpenByTheFieldOfViewWithRightOnTheRight) {
  screen.setSize(800, 400);
  camera.fieldOfView = 90.0f;  // tan(45) = 1: the top edge is one unit up per unit forward
  // 800 / 400. The field of view is vertical, so the side edges lie twice as far out as the top
  // and bottom ones.
  const float aspect = 2.0f;
  const struct {
    Vec2 pixel;
    Vec3 expected;  // direction before normalising, in the unrotated camera's frame
  } corners[] = {
      {{0, 0}, {-aspect, -1, 1}},
      {{800, 0}, {aspect, -1, 1}},
      {{0, 400}, {-aspect, 1, 1}},
      {{800, 400}, {aspect, 1, 1}},
      {{400, 400}, {0, 1, 1}},
  };
  for (const auto& c : corners) {
    expectNear(camera.screenPointToRay(c.pixel, screen).direction, glm::normalize(c.expected));
  }
  // Turned to face +X (a positive yaw), screen-right now points towards -Z.
  eye.setRotation(eulerDegrees({0, 90, 0}));
  // The middle of the right edge is (2, 0, 1) in the camera's own frame. The yaw turns forward to
  // +X and right to -Z, which gives (1, 0, -2).
  const Ray right = camera.screenPointToRay({800, 200}, screen);
  expectNear(right.direction, glm::normalize(Vec3{1, 0, -aspect}));
}

TEST_F(CameraFixture, WorldToScreenIsTheInverseOfTheRay) {
  screen.setSize(1280, 720);
  eye.setPositionAndRotation({1, 2, 3}, eulerDegrees({15, 40, 0}));
  for (Vec2 pixel : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{100, 650}, Vec2{640, 360}}) {
    const Ray ray = camera.screenPointToRay(pixel, screen);
    const Vec3 onScreen = camera.worldToScreenPoint(ray.pointAt(25.0f), screen);
    EXPECT_NEAR(onScreen.x, pixel.x, 0.05f);
    EXPECT_NEAR(onScreen.y, pixel.y, 0.05f);
    // The depth is measured along forward, so for a corner pixel it is less than the 25 units
    // travelled along the ray; half of that is a loose lower bound.
    EXPECT_GT(onScreen.z, 25.0f * 0.5f);
  }
  // A point to the camera's right lands right of centre; one behind it has negative depth.
  EXPECT_GT(camera.worldToScreenPoint(eye.position() + eye.forward() * 5.0f + eye.right(), screen).x, 640.0f);
  EXPECT_LT(camera.worldToScreenPoint(eye.position() - eye.forward() * 5.0f, screen).z, 0.0f);
}

// The screen is given no size here; the target's 256x128 sets an aspect of 2. Pixel (256, 64) is
// the middle of the right edge, so the ray is (2, 0, 1) before normalising.
TEST_F(CameraFixture, RenderTargetSizeDecidesTheAspect) {
  camera.renderTarget = "Map";
  camera.targetWidth = 256;
  camera.targetHeight = 128;
  camera.fieldOfView = 90.0f;
  expectNear(camera.screenPointToRay({256, 64}, screen).direction, glm::normalize(Vec3{2, 0, 1}));
}

// The tag, the component's enabled flag and the object's active state must all hold. The disabled
// camera comes first on the tagged object, so the lookup has to pass over it to find the second.
TEST(CameraLookup, MainCameraIsTheEnabledOneOnAMainCameraObject) {
  World world;
  Object& other = world.create("Other");
  other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), nullptr);

  Object& tagged = world.create("Tagged");
  tagged.setTag("MainCamera");
  Camera& off = tagged.addComponent<Camera>();
  off.setEnabled(false);
  Camera& on = tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &on);
  on.setEnabled(false);
  EXPECT_EQ(Camera::main(world), nullptr);
  on.setEnabled(true);
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

// The camera with depth 5 is created first yet drawn last. The two left at the default depth keep
// their order of creation, and the disabled one is left out.
TEST(CameraLookup, DrawOrderFollowsDepthThenCreation) {
  World world;
  Camera& high = world.create("High").addComponent<Camera>();
  high.depth = 5.0f;
  Camera& lowA = world.create("LowA").addComponent<Camera>();
  Camera& lowB = world.create("LowB").addComponent<Camera>();
  Camera& disabled = world.create("Off").addComponent<Camera>();
  disabled.setEnabled(false);
  EXPECT_EQ(Camera::allInDrawOrder(world), (std::vector<Camera*>{&lowA, &lowB, &high}));
}

// A camera's fields as a scene file reads them, with nothing for them to refer to.
class CameraReflection : public testing::Test {
 protected:
  CameraReflection() { registerViewTypes(registry_); }

  // Gives null when the type or the field is not registered, so tests assert on the result before
  // using it.
  const FieldInfo* field(std::string_view name) const {
    const TypeInfo* info = registry_.find("Camera");
    return info ? info->field(name) : nullptr;
  }

  // Resolves everything to null, which is enough because the fields read here hold plain values
  // and refer to no object or asset.
  struct NoContext : LoadContext {
    Object* resolveObject(const Json&) override { return nullptr; }
    std::shared_ptr<Asset> loadAsset(std::string_view, const std::string&) override { return nullptr; }
  } ctx;

 private:
  TypeRegistry registry_;
};

TEST_F(CameraReflection, ClearFlagsReadByNameAndRejectUnknownNames) {
  const FieldInfo* flags = field("clearFlags");
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->defaultValue, "SolidColor");

  Camera camera;
  flags->read(camera, Json("DepthOnly"), ctx);
  EXPECT_EQ(camera.clearFlags, ClearFlags::DepthOnly);
  // Caught by hand because the message matters too: it must quote the rejected name and mention an
  // accepted one.
  try {
    flags->read(camera, Json("Skybox"), ctx);
    FAIL() << "an unknown name was accepted";
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Skybox\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("DepthOnly"), std::string::npos) << e.what();
  }
}

TEST_F(CameraReflection, FogIsADesignerFieldOnByDefault) {
  const FieldInfo* fog = field("fog");
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fog->defaultValue, Json(true));

  // Starts with fog on, so reading false has to change the field for the check to pass.
  Camera camera;
  fog->read(camera, Json(false), ctx);
  EXPECT_FALSE(camera.fog);
}

}  // namespace
}  // namespace tiptoe
