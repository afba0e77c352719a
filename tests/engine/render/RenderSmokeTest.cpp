// Draws a small world and four scripts of labels in a real window (under xvfb-run
// in CTest) and compares the screenshot with the committed reference picture.
// TIPTOE_UPDATE_REFERENCE=1 rewrites the reference after a deliberate change.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <array>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/view/Camera.h"
#include "engine/visual/DirectionalLight.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/RenderSettings.h"
#include "engine/visual/SurfaceMaterial.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr int kOverlayLayer = 5;

fs::path sourceDir() {
  const char* env = std::getenv("TIPTOE_SOURCE_DIR");
  return fs::path(env ? env : TIPTOE_SOURCE_DIR) / "tests/engine/render";
}

MeshRenderer& addMesh(World& world, const char* name, PrimitiveShape shape, Vec3 position, Vec3 size, Vec4 color,
                      Vec3 euler = Vec3(0.0f)) {
  Object& o = world.create(name);
  o.setPositionAndRotation(position, eulerDegrees(euler));
  auto& m = o.addComponent<MeshRenderer>();
  m.shape = shape;
  m.size = size;
  m.color = color;
  return m;
}

void buildWorld(World& world) {
  Object& eye = world.create("Eye");
  eye.setTag("MainCamera");
  eye.setPositionAndRotation({0.0f, 2.2f, -6.0f}, eulerDegrees({14.0f, 0.0f, 0.0f}));
  auto& main = eye.addComponent<Camera>();
  main.backgroundColor = {0.55f, 0.7f, 0.9f, 1.0f};
  main.cullingMask = ~(1 << kOverlayLayer);

  // A second camera drawing over the first: only the overlay layer, keeping colour.
  Object& overlayEye = world.create("OverlayEye");
  overlayEye.setPosition({50.0f, 0.0f, -3.0f});
  auto& overlay = overlayEye.addComponent<Camera>();
  overlay.depth = 1.0f;
  overlay.clearFlags = ClearFlags::DepthOnly;
  overlay.cullingMask = 1 << kOverlayLayer;
  MeshRenderer& marker = addMesh(world, "Marker", PrimitiveShape::Sphere, {51.6f, 0.8f, 0.0f}, Vec3(0.5f),
                                 {1.0f, 0.3f, 0.8f, 1.0f});
  marker.object().setLayer(kOverlayLayer);
  marker.lit = false;

  // A map camera looking straight down into its own picture.
  Object& mapEye = world.create("MapEye");
  mapEye.setPositionAndRotation({0.0f, 12.0f, 1.0f}, eulerDegrees({90.0f, 0.0f, 0.0f}));
  auto& map = mapEye.addComponent<Camera>();
  map.renderTarget = "Map";
  map.targetWidth = 128;
  map.targetHeight = 128;
  map.backgroundColor = {0.1f, 0.1f, 0.15f, 1.0f};
  map.cullingMask = ~(1 << kOverlayLayer);

  Object& sun = world.create("Sun");
  sun.setRotation(eulerDegrees({50.0f, -30.0f, 0.0f}));
  sun.addComponent<DirectionalLight>();
  auto& settings = world.create("Settings").addComponent<RenderSettings>();
  settings.fogMode = FogMode::Linear;
  settings.fogStart = 8.0f;
  settings.fogEnd = 30.0f;
  settings.fogColor = main.backgroundColor;

  addMesh(world, "Floor", PrimitiveShape::Plane, {0, 0, 6}, {30, 1, 30}, {0.45f, 0.6f, 0.4f, 1});
  // Red on the right (+X), blue on the left: the picture must not be mirrored.
  addMesh(world, "RightBox", PrimitiveShape::Box, {2.2f, 0.5f, 1.0f}, Vec3(1.0f), {0.85f, 0.15f, 0.1f, 1}, {0, 30, 0});
  addMesh(world, "LeftSphere", PrimitiveShape::Sphere, {-2.2f, 0.6f, 1.0f}, Vec3(1.2f), {0.15f, 0.3f, 0.9f, 1});
  addMesh(world, "Cylinder", PrimitiveShape::Cylinder, {0.0f, 0.75f, 2.5f}, {0.8f, 1.5f, 0.8f}, {0.9f, 0.8f, 0.2f, 1});
  addMesh(world, "Capsule", PrimitiveShape::Capsule, {-0.9f, 1.0f, -0.5f}, {0.6f, 2.0f, 0.6f}, {0.9f, 0.9f, 0.9f, 1});
  MeshRenderer& crate = addMesh(world, "Crate", PrimitiveShape::Box, {1.0f, 0.4f, -1.2f}, Vec3(0.8f), Vec4(1.0f), {0, -20, 0});
  crate.texture = "fixtures/checker.png";
  // Behind the camera: drawn without its texture, and the log names the file.
  addMesh(world, "Lost", PrimitiveShape::Box, {0, 0, -20}, Vec3(1.0f), Vec4(1.0f)).texture = "fixtures/missing.png";
  addMesh(world, "Far", PrimitiveShape::Box, {4.0f, 1.5f, 22.0f}, Vec3(3.0f), {0.2f, 0.2f, 0.2f, 1});  // mostly fogged
  addMesh(world, "Glass", PrimitiveShape::Box, {0.0f, 0.6f, 0.2f}, {0.6f, 1.2f, 0.1f}, {0.3f, 1.0f, 0.9f, 0.4f});
}

struct Label {
  const char* text;
  float y;
};
const Label kLabels[] = {
    {"Tiptoe: Play", 240},
    {"Играть", 212},
    {"开始游戏 ゲーム 게임", 184},
    {"العب الآن", 156},
};

double meanDifference(const std::vector<std::uint8_t>& a, const std::uint8_t* b, std::size_t n, double& largeShare) {
  double sum = 0.0;
  std::size_t large = 0;
  for (std::size_t i = 0; i < n; i += 3) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(a[i + c]) - int(b[i + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    if (worst > 48) ++large;
  }
  largeShare = static_cast<double>(large) / static_cast<double>(n / 3);
  return sum / static_cast<double>(n);
}


// One frame of the world, read back as RGB rows from the top.
std::vector<std::uint8_t> drawFrame(Renderer& renderer, World& world, int& width, int& height) {
  renderer.beginFrame();
  renderer.drawWorld(world);
  std::vector<std::uint8_t> picture = renderer.readPixels(width, height);
  renderer.endFrame();
  return picture;
}

// The middle pixel's red, green and blue.
const std::uint8_t* centreOf(const std::vector<std::uint8_t>& picture, int width, int height) {
  return picture.data() + static_cast<std::size_t>((height / 2 * width + width / 2) * 3);
}

// Each test draws into a window of its own; without a display there is nothing to draw into.
class RenderSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TIPTOE_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed: no display to draw into";
  }

  // A fixed-size window drawing as fast as it can, or null with the reason in `error`.
  std::unique_ptr<Window> openWindow(int width, int height, bool resizable = false) {
    WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.resizable = resizable;
    ws.vsync = false;
    try {
      return std::make_unique<Window>(ws, log);
    } catch (const RenderError& e) {
      error = e.what();
      return nullptr;
    }
  }

  Log log;
  std::string error;
};

TEST_F(RenderSmoke, AfterAResizeAndFullscreenTheDrawableIsTheWindowsSize) {
  // Drawing at a size the window does not have crops the picture until the next resize.
  std::unique_ptr<Window> window = openWindow(640, 360, true);
  ASSERT_TRUE(window) << error;
  const auto settle = [] {
    for (int i = 0; i < 10; ++i) {
      SDL_PumpEvents();
      SDL_Delay(10);
    }
  };
  window->setSize(800, 450);
  settle();
  EXPECT_EQ(window->drawableSize(), glm::ivec2(800, 450));
  window->setFullscreen(true);
  settle();
  EXPECT_EQ(window->drawableSize(), window->onScreenSize());
  EXPECT_EQ(window->onScreenSize(), glm::ivec2(1280, 720)) << "the whole screen of the test's display";
  window->setFullscreen(false);
  settle();
  EXPECT_EQ(window->drawableSize(), window->onScreenSize());
  EXPECT_EQ(window->onScreenSize(), glm::ivec2(800, 450)) << "back to the size from before";
}

TEST_F(RenderSmoke, WorldAndLabelsMatchTheReferencePicture) {
  LogCapture lines(log);
  const std::unique_ptr<Window> window = openWindow(kWidth, kHeight);
  ASSERT_TRUE(window) << error;
  ASSERT_EQ(window->drawableSize(), glm::ivec2(kWidth, kHeight));
  EXPECT_TRUE(lines.contains("window: video driver "));

  RendererSettings rs;
  rs.assets = sourceDir();
  Renderer renderer(*window, log, rs);
  World world;
  buildWorld(world);

  renderer.beginFrame();
  renderer.drawWorld(world);
  EXPECT_EQ(renderer.stats().cameras, 3);
  EXPECT_TRUE(lines.contains("render: texture " + (sourceDir() / "fixtures/missing.png").string() + " could not be loaded"));
  Pass2D& ui = renderer.pass2D();
  // A button with a label, the map camera's picture, and the labels of four scripts.
  ui.fillRect({12, 12, 140, 40}, {0.1f, 0.1f, 0.1f, 0.8f});
  ui.drawText({12, 12, 140, 40}, "Start", {22, {1, 1, 1, 1}, HAlign::Center, VAlign::Middle});
  const Texture map = renderer.renderTarget("Map");
  ASSERT_TRUE(map);
  ui.fillRect({kWidth - 100.0f, 8, 92, 92}, {1, 1, 1, 1});
  ui.drawImage({kWidth - 98.0f, 10, 88, 88}, map);
  std::vector<TextLine> drawn;
  for (const Label& l : kLabels) {
    drawn.push_back(ui.drawText({10, l.y, 300, 26}, l.text, {20, {0.05f, 0.05f, 0.1f, 1}, HAlign::Left, VAlign::Middle}));
  }

  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_TRUE(drawn[i].missing().empty()) << "missing glyph in \"" << kLabels[i].text << "\"";
  }
  EXPECT_EQ(renderer.text().missingGlyphReports(), 0);
  const TextLine& arabic = drawn[3];
  const TextLine plain = renderer.text().layout(kLabels[3].text, 20, false);
  ASSERT_FALSE(arabic.runs.empty());
  EXPECT_TRUE(arabic.runs[0].rightToLeft);
  EXPECT_NE(arabic.width, plain.width);
  EXPECT_NE(arabic.glyphCount(), plain.glyphCount());

  int w = 0, h = 0;
  const std::vector<std::uint8_t> picture = renderer.readPixels(w, h);
  const fs::path out = fs::current_path() / "render_smoke.png";
  ASSERT_TRUE(renderer.saveScreenshot(out));
  renderer.endFrame();

  // Which way is right: the red box must be on the right half, the blue sphere left.
  const auto pixel = [&](int x, int y) { return glm::ivec3(picture[(y * w + x) * 3], picture[(y * w + x) * 3 + 1], picture[(y * w + x) * 3 + 2]); };
  int redRight = 0, redLeft = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const glm::ivec3 p = pixel(x, y);
      if (p.r > 120 && p.g < 60 && p.b < 60) (x > w / 2 ? redRight : redLeft)++;
    }
  }
  EXPECT_GT(redRight, 200);
  EXPECT_EQ(redLeft, 0);

  const fs::path reference = sourceDir() / "render_smoke_reference.png";
  if (std::getenv("TIPTOE_UPDATE_REFERENCE")) {
    fs::copy_file(out, reference, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference rewritten: " << reference;
  }
  int rw = 0, rh = 0, rc = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> ref(stbi_load(reference.string().c_str(), &rw, &rh, &rc, 3), stbi_image_free);
  ASSERT_TRUE(ref) << "reference picture " << reference << " missing or unreadable";
  ASSERT_EQ(rw, w);
  ASSERT_EQ(rh, h);
  double largeShare = 0.0;
  const double mean = meanDifference(picture, ref.get(), picture.size(), largeShare);
  // Edge pixels may differ between Mesa versions; a moved, missing or mirrored
  // object or label may not (leaving out one short label gives a mean of 0.42 and
  // 0.29 % of pixels far off).
  EXPECT_LT(mean, 0.3) << "see " << out;
  EXPECT_LT(largeShare, 0.0015) << "see " << out;
}

// A far, unlit green wall well past the end of the fog: a camera that keeps the
// scene's fog sees the fog colour there, one with fog off sees the wall's own colour.
TEST_F(RenderSmoke, ACameraWithFogOffSeesAFarMeshsOwnColour) {
  const std::unique_ptr<Window> window = openWindow(160, 90);
  ASSERT_TRUE(window) << error;
  Renderer renderer(*window, log);
  World world;
  Object& eye = world.create("Eye");
  auto& camera = eye.addComponent<Camera>();
  camera.farClip = 200.0f;
  camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  auto& settings = world.create("Settings").addComponent<RenderSettings>();
  settings.fogStart = 10.0f;
  settings.fogEnd = 90.0f;
  settings.fogDensity = 0.1f;
  settings.fogColor = {0.8f, 0.2f, 0.7f, 1.0f};
  const Vec4 wall{0.1f, 0.9f, 0.2f, 1.0f};
  addMesh(world, "Wall", PrimitiveShape::Box, {0.0f, 0.0f, 110.0f}, {60.0f, 60.0f, 1.0f}, wall).lit = false;

  struct Case {
    FogMode mode;
    bool cameraFog;
    Vec4 expected;
  };
  const Case cases[] = {
      {FogMode::Linear, true, settings.fogColor},
      {FogMode::Linear, false, wall},
      {FogMode::Exponential, true, settings.fogColor},  // exp(-11): all but gone
      {FogMode::Exponential, false, wall},
  };
  for (const Case& c : cases) {
    settings.fogMode = c.mode;
    camera.fog = c.cameraFog;
    int w = 0, h = 0;
    const std::vector<std::uint8_t> picture = drawFrame(renderer, world, w, h);
    const std::uint8_t* centre = centreOf(picture, w, h);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(centre[i], c.expected[i] * 255.0f, 3.0f)
          << "channel " << i << ", fog mode " << static_cast<int>(c.mode) << ", camera fog " << c.cameraFog;
    }
  }
}

// The material array is made with as many layers as the materials met: one met on a
// later frame makes it again, and the earlier ones must still show their own texture.
TEST_F(RenderSmoke, AMaterialMetLaterKeepsTheEarlierOnesInPlace) {
  const std::unique_ptr<Window> window = openWindow(160, 90);
  ASSERT_TRUE(window) << error;
  const fs::path assets = fs::temp_directory_path() / ("tiptoe-materials-" + std::to_string(::getpid()));
  fs::create_directories(assets / "textures");
  constexpr int kSize = SurfaceMaterial::kTextureSize;
  const auto material = [&](const char* name, std::array<std::uint8_t, 3> rgb) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kSize * kSize; ++i) pixels.insert(pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
    const std::string file = std::string("textures/") + name + ".png";
    stbi_write_png((assets / file).string().c_str(), kSize, kSize, 4, pixels.data(), kSize * 4);
    auto m = std::make_shared<SurfaceMaterial>();
    m->setPath(std::string("materials/") + name + ".json");
    m->texture = file;
    return m;
  };
  const std::array<std::uint8_t, 3> red{200, 30, 20}, blue{20, 40, 210};
  Renderer renderer(*window, log, RendererSettings{assets});
  World world;
  Object& eye = world.create("Eye");
  eye.addComponent<Camera>().backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  // Two walls side by side, left and right of the view's centre line.
  MeshRenderer& left = addMesh(world, "Left", PrimitiveShape::Box, {-2.0f, 0.0f, 6.0f}, {4.0f, 8.0f, 1.0f}, Vec4(1.0f));
  left.lit = false;
  left.material = material("red", red);
  int w = 0, h = 0;
  drawFrame(renderer, world, w, h);
  MeshRenderer& right = addMesh(world, "Right", PrimitiveShape::Box, {2.0f, 0.0f, 6.0f}, {4.0f, 8.0f, 1.0f}, Vec4(1.0f));
  right.lit = false;
  right.material = material("blue", blue);
  const std::vector<std::uint8_t> picture = drawFrame(renderer, world, w, h);
  fs::remove_all(assets);
  const auto at = [&](int x) { return picture.data() + static_cast<std::size_t>((h / 2 * w + x) * 3); };
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(at(w / 4)[i], red[static_cast<std::size_t>(i)], 3.0) << "left wall, channel " << i;
    EXPECT_NEAR(at(3 * w / 4)[i], blue[static_cast<std::size_t>(i)], 3.0) << "right wall, channel " << i;
  }
}

// Long runs of one mesh are cut into several draws so the rasteriser can start
// early, and crowds into several uploads of the instance buffer; each piece must
// still place and colour its own instances.
TEST_F(RenderSmoke, RunsCutForEarlyFlushesOrSmallUploadsDrawTheSamePicture) {
  const std::unique_ptr<Window> window = openWindow(160, 90);
  ASSERT_TRUE(window) << error;
  World world;
  Object& eye = world.create("Eye");
  eye.setPositionAndRotation({0.0f, 5.0f, -4.0f}, eulerDegrees({45.0f, 0.0f, 0.0f}));
  eye.addComponent<Camera>().backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  world.create("Sun").addComponent<DirectionalLight>().object().setRotation(eulerDegrees({50, -30, 0}));
  int instances = 0;
  for (int z = 0; z < 6; ++z) {
    for (int x = 0; x < 8; ++x, ++instances) {
      const PrimitiveShape shape = (x + z) % 3 == 0 ? PrimitiveShape::Sphere : PrimitiveShape::Box;
      addMesh(world, "M", shape, {(x - 3.5f) * 1.2f, 0.4f, z * 1.2f}, Vec3(0.8f),
              {0.2f + 0.1f * float(x), 0.3f, 0.2f + 0.15f * float(z), 1.0f}, {0.0f, float(x * 20 + z * 7), 0.0f});
    }
  }

  struct Cut {
    int trianglesPerFlush;
    std::size_t instancesPerUpload;
  };
  std::vector<std::uint8_t> whole;
  for (const Cut cut : {Cut{0, 0}, Cut{50, 0}, Cut{5, 0}, Cut{0, 5}, Cut{50, 3}}) {
    SCOPED_TRACE(testing::Message() << cut.trianglesPerFlush << " triangles a flush, " << cut.instancesPerUpload << " an upload");
    RendererSettings settings;
    settings.trianglesPerFlush = cut.trianglesPerFlush;
    settings.instancesPerUpload = cut.instancesPerUpload;
    Renderer renderer(*window, log, settings);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> picture = drawFrame(renderer, world, w, h);
    if (whole.empty()) {
      whole = picture;
      int lit = 0;
      for (std::size_t i = 0; i < whole.size(); i += 3) lit += whole[i] + whole[i + 1] + whole[i + 2] > 0;
      ASSERT_GT(lit, w * h / 10) << "the grid is in view";
      continue;
    }
    // A budget below the six triangles of the box faces an eye can see gives every
    // instance its own draw.
    if (cut.trianglesPerFlush == 5) {
      EXPECT_EQ(renderer.stats().drawCalls, instances);
    }
    EXPECT_EQ(picture, whole);
  }
}

// Boxes and cylinders are drawn with only the faces on the eye's side of each of
// their axes. Seen from every direction, also sheared by a parent's uneven scale,
// the middle of the view must still land on one of the faces kept.
TEST_F(RenderSmoke, BoxesAndCylindersKeepEveryFaceTheEyeCanSee) {
  const std::unique_ptr<Window> window = openWindow(64, 48);
  ASSERT_TRUE(window) << error;
  Renderer renderer(*window, log);
  World world;
  Object& eye = world.create("Eye");
  eye.addComponent<Camera>().backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  Object& parent = world.create("Parent");
  parent.setRotation(eulerDegrees({20.0f, 35.0f, 0.0f}));
  parent.setLocalScale({1.6f, 0.8f, 1.2f});
  Object& shape = world.create("Shape");
  shape.setParent(&parent, false);
  shape.setLocalRotation(eulerDegrees({10.0f, -25.0f, 40.0f}));
  auto& mesh = shape.addComponent<MeshRenderer>();
  mesh.color = {1.0f, 0.0f, 1.0f, 1.0f};
  mesh.lit = false;

  // Directions spread evenly over the sphere, so some pass close to a face's plane,
  // where the shear decides which side the eye is on.
  constexpr int kDirections = 120;
  for (const PrimitiveShape kind : {PrimitiveShape::Box, PrimitiveShape::Cylinder}) {
    mesh.shape = kind;
    for (int i = 0; i < kDirections; ++i) {
      const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kDirections);
      const float ring = std::sqrt(1.0f - y * y), turn = 2.39996323f * float(i);
      const Vec3 from = Vec3(ring * std::cos(turn), y, ring * std::sin(turn)) * 5.0f;
      eye.setPositionAndRotation(from, glm::quatLookAtLH(-glm::normalize(from), kUp));
      int w = 0, h = 0;
      const std::vector<std::uint8_t> picture = drawFrame(renderer, world, w, h);
      const std::uint8_t* centre = centreOf(picture, w, h);
      EXPECT_TRUE(centre[0] > 200 && centre[1] < 50)
          << "shape " << static_cast<int>(kind) << " seen from " << from.x << ", " << from.y << ", " << from.z;
    }
  }
}

// A software rasteriser compiles a shader variant the first time it draws a
// combination of shader, texture kind, blending and target; a level's first frame
// met dozens at once. The warm-up draws every combination a scene can use
// beforehand, one or a few a call, and leaves nothing of it in the picture.
TEST_F(RenderSmoke, AfterTheWarmUpAScenesFirstFrameDrawsNoNewState) {
  const std::unique_ptr<Window> window = openWindow(kWidth, kHeight);
  ASSERT_TRUE(window) << error;
  const fs::path assets = fs::temp_directory_path() / ("tiptoe-warm-up-" + std::to_string(::getpid()));
  fs::create_directories(assets / "fixtures");
  fs::copy_file(sourceDir() / "fixtures/checker.png", assets / "fixtures/checker.png");
  constexpr int kSize = SurfaceMaterial::kTextureSize;
  const std::vector<std::uint8_t> brick(static_cast<std::size_t>(kSize * kSize * 4), 160);
  stbi_write_png((assets / "fixtures/brick.png").string().c_str(), kSize, kSize, 4, brick.data(), kSize * 4);
  auto material = std::make_shared<SurfaceMaterial>();
  material->setPath("materials/brick.json");
  material->texture = "fixtures/brick.png";
  AssetLibrary library(assets);
  library.registerLoader(SurfaceMaterial::kAssetKind, [material](const fs::path&, const std::string&) { return material; });
  library.load<SurfaceMaterial>(material->path());

  // The smoke scene (a map camera drawing into its picture, linear fog, textured and
  // see-through boxes), under a sky, with a material wall and a see-through textured box.
  World world;
  buildWorld(world);
  world.findObject("Eye")->getComponent<Camera>()->clearFlags = ClearFlags::Sky;
  addMesh(world, "Wall", PrimitiveShape::Box, {-1.5f, 1.0f, 3.5f}, {2.0f, 2.0f, 0.2f}, Vec4(1.0f)).material = material;
  addMesh(world, "Pane", PrimitiveShape::Box, {1.6f, 1.2f, 0.0f}, {0.6f, 0.6f, 0.1f}, {1.0f, 1.0f, 1.0f, 0.5f}).texture =
      "fixtures/checker.png";

  std::vector<std::uint8_t> plain;
  for (const bool warm : {false, true}) {
    SCOPED_TRACE(warm ? "warmed up" : "not warmed up");
    Renderer renderer(*window, log, RendererSettings{assets});
    renderer.prepareAhead(library, 1000.0);
    if (warm) {
      // With no time to spare each call draws one combination and leaves the rest.
      EXPECT_FALSE(renderer.warmUp({static_cast<int>(FogMode::Linear)}, 0.0));
      int calls = 1;
      while (!renderer.warmUp({static_cast<int>(FogMode::Linear)}, 0.0) && calls < 500) ++calls;
      ASSERT_LT(calls, 500) << "the warm-up never ends";
    }
    int w = 0, h = 0;
    const std::vector<std::uint8_t> picture = drawFrame(renderer, world, w, h);
    if (warm) {
      EXPECT_EQ(renderer.stats().newStates, 0);
      EXPECT_TRUE(picture == plain) << "the warm-up left a mark on the picture";
    } else {
      EXPECT_GT(renderer.stats().newStates, 0);
      plain = picture;
    }
  }
  fs::remove_all(assets);
}

}  // namespace
}  // namespace tiptoe
