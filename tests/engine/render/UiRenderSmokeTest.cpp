// The UI pass in a real window (under xvfb-run in CTest): every kind of widget and
// state, on a window half the size of the design canvas, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/view/Camera.h"
#include "engine/visual/MeshRenderer.h"

namespace tiptoe {
namespace {

constexpr int kWidth = 320;   // px: half the 640 x 360 design canvas
constexpr int kHeight = 180;
constexpr Vec4 kGreen{0.2f, 0.8f, 0.3f, 1.0f};

class UiRenderSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("TIPTOE_NO_XVFB")) GTEST_SKIP() << "xvfb-run is not installed: no display to draw into";
    WindowSettings ws;
    ws.width = kWidth;
    ws.height = kHeight;
    ws.resizable = false;
    ws.vsync = false;
    try {
      window = std::make_unique<Window>(ws, log);
    } catch (const RenderError& e) {
      GTEST_FAIL() << e.what();
    }
    renderer = std::make_unique<Renderer>(*window, log);
    uiRenderer = std::make_unique<UiRenderer>(*renderer);
    world.services().provide<UiSystem>(&ui);
  }
  void TearDown() override { world.clear(); }

  /// A widget object placed by its top-left corner on the canvas.
  Object& at(const char* name, Vec2 min, Vec2 size, Object* parent = nullptr) {
    Object& o = world.create(name, parent);
    auto& r = o.addComponent<RectLayout>();
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
    r.offset = min;
    r.size = size;
    return o;
  }
  Button& button(const char* name, Vec2 min, bool withImage) {
    Object& o = at(name, min, {80, 40});
    if (withImage) o.addComponent<Image>().color = kGreen;
    return o.addComponent<Button>();
  }

  /// Draws one frame and keeps its picture.
  void draw(const UiRenderer::PressedQuery& pressed) {
    renderer->beginFrame();
    renderer->drawWorld(world);
    uiRenderer->draw(ui, UiCanvasFit::fit({640, 360}, window->drawableSize()), pressed);
    picture = renderer->readPixels(w, h);
    renderer->saveScreenshot("ui_render_smoke.png");
    renderer->endFrame();
  }
  /// The colour under a canvas point, 0..1.
  Vec3 canvasPixel(float x, float y) const {
    const int px = static_cast<int>(x * 0.5f), py = static_cast<int>(y * 0.5f);
    const std::size_t i = static_cast<std::size_t>((py * w + px) * 3);
    return Vec3(picture[i], picture[i + 1], picture[i + 2]) / 255.0f;
  }
  /// Pixels brighter than 0.6 in every channel inside a canvas rect.
  int brightIn(Vec2 min, Vec2 max) const {
    int n = 0;
    for (float y = min.y; y < max.y; y += 2.0f) {
      for (float x = min.x; x < max.x; x += 2.0f) {
        const Vec3 c = canvasPixel(x, y);
        if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) ++n;
      }
    }
    return n;
  }

  Log log;
  World world;
  UiSystem ui{world};
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiRenderer> uiRenderer;
  std::vector<std::uint8_t> picture;
  int w = 0, h = 0;
};

void expectColour(Vec3 got, Vec3 want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 0.02f) << what;
  EXPECT_NEAR(got.g, want.g, 0.02f) << what;
  EXPECT_NEAR(got.b, want.b, 0.02f) << what;
}

TEST_F(UiRenderSmoke, EveryWidgetDrawsWhereItsLayoutSaysInTheLookOfItsState) {
  button("Normal", {10, 10}, true);
  Button& pressed = button("Pressed", {100, 10}, true);
  button("Locked", {190, 10}, true).interactable = false;
  button("Plain", {280, 10}, false).shortcut = "E";

  Object& sliderObject = at("Slider", {10, 70}, {200, 20});
  auto& slider = sliderObject.addComponent<Slider>();
  slider.setMaxValue(4.0f);
  slider.setValue(1.0f);
  at("On", {230, 70}, {20, 20}).addComponent<Toggle>().isOn = true;
  at("Off", {260, 70}, {20, 20}).addComponent<Toggle>();
  auto& fill = at("Fill", {300, 70}, {200, 20}).addComponent<FillImage>();
  fill.color = {1.0f, 0.8f, 0.0f, 1.0f};
  fill.setFillAmount(0.5f);

  // Text placed by alignment in wide boxes.
  auto& right = at("Right", {10, 110}, {300, 40}).addComponent<Label>();
  right.text = "Play";
  right.fontSize = 24;
  right.alignment = "Right";
  auto& topLeft = at("TopLeft", {330, 110}, {300, 80}).addComponent<Label>();
  topLeft.text = "Menu";
  topLeft.alignment = "TopLeft";

  // The map: a camera's picture of an unlit magenta box, shown by a sprite naming it.
  Object& mapEye = world.create("MapEye");
  mapEye.setPosition({0.0f, 0.0f, -3.0f});
  auto& map = mapEye.addComponent<Camera>();
  map.renderTarget = "Map";
  map.targetWidth = map.targetHeight = 64;
  map.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  auto& box = world.create("Box").addComponent<MeshRenderer>();
  box.color = {1.0f, 0.0f, 1.0f, 1.0f};
  box.lit = false;
  at("Map", {10, 200}, {100, 100}).addComponent<Image>().sprite = "Map";
  auto& lost = at("Lost", {130, 200}, {60, 60}).addComponent<Image>();
  lost.sprite = "no/such/sprite.png";
  lost.color = {0.0f, 1.0f, 1.0f, 1.0f};
  Object& hidden = at("Hidden", {210, 200}, {60, 60});
  hidden.addComponent<Image>().color = Vec4(1.0f);
  hidden.setActive(false);
  at("Stick", {300, 200}, {120, 120}).addComponent<OnScreenJoystick>();

  draw([&](const Object& o) { return &o == &pressed.object(); });

  expectColour(canvasPixel(50, 30), kGreen, "a button's image, normal");
  expectColour(canvasPixel(140, 30), Vec3(kGreen) * 0.7f, "pressed: darker");
  expectColour(canvasPixel(230, 30), Vec3(kGreen) * 0.6f * 0.5f, "not interactable: faded");
  EXPECT_GT(canvasPixel(300, 40).b, 0.15f) << "a button without an image draws a panel";
  EXPECT_GT(brightIn({330, 10}, {360, 30}), 3) << "the shortcut key in the corner";
  EXPECT_EQ(brightIn({280, 30}, {330, 50}), 0) << "and nowhere else on the button";

  const Vec3 accent = canvasPixel(40, 80), track = canvasPixel(180, 80);
  EXPECT_GT(accent.b, track.b + 0.3f) << "the slider is filled up to a quarter";
  EXPECT_GT(brightIn({55, 70}, {65, 90}), 3) << "its handle at a quarter";
  EXPECT_GT(canvasPixel(240, 80).b, 0.8f) << "a toggle that is on shows its check";
  EXPECT_LT(canvasPixel(270, 80).b, 0.3f) << "a toggle that is off does not";
  expectColour(canvasPixel(340, 80), {1.0f, 0.8f, 0.0f}, "the filled half of the fill image");
  expectColour(canvasPixel(460, 80), Vec3(0.0f), "and the empty half");

  EXPECT_EQ(brightIn({10, 110}, {160, 150}), 0) << "right-aligned text leaves the left half empty";
  EXPECT_GT(brightIn({160, 110}, {310, 150}), 10);
  EXPECT_GT(brightIn({330, 110}, {480, 150}), 10) << "top-left text";
  EXPECT_EQ(brightIn({330, 150}, {630, 190}), 0);

  expectColour(canvasPixel(60, 250), {1.0f, 0.0f, 1.0f}, "the map camera's picture");
  expectColour(canvasPixel(15, 205), {0.0f, 0.0f, 1.0f}, "its background");
  expectColour(canvasPixel(160, 230), {0.0f, 1.0f, 1.0f}, "a missing sprite draws the colour");
  EXPECT_EQ(uiRenderer->missingSprites(), std::vector<std::string>{"no/such/sprite.png"});
  expectColour(canvasPixel(240, 230), Vec3(0.0f), "a widget on an inactive object");
  EXPECT_GT(canvasPixel(360, 260).r, 0.3f) << "the stick's knob at rest in the middle";
  EXPECT_LT(canvasPixel(302, 202).r, 0.05f) << "outside the round base";
  EXPECT_EQ(uiRenderer->stats().widgets, 16) << "every live widget component, the hidden one left out";
  EXPECT_EQ(uiRenderer->stats().missingGlyphs, 0);
}

// A window with a backdrop dims everything drawn before it, edge to edge, and nothing
// drawn after it: its own panel and buttons keep their colours.
TEST_F(UiRenderSmoke, AWindowsBackdropDimsWhatLiesBehindItAcrossTheWholeCanvas) {
  button("Behind", {10, 10}, true);
  button("InTheCorner", {550, 310}, true);
  Object& window = at("Window", {200, 100}, {240, 160});
  auto& panel = window.addComponent<Image>();
  panel.color = {0.0f, 0.0f, 1.0f, 1.0f};
  panel.backdrop = {0.0f, 0.0f, 0.0f, 0.5f};
  Object& next = at("Next", {20, 20}, {80, 40}, &window);
  next.addComponent<Image>().color = kGreen;
  next.addComponent<Button>();

  draw(nullptr);

  expectColour(canvasPixel(50, 30), Vec3(kGreen) * 0.5f, "a button behind the window, dimmed");
  expectColour(canvasPixel(600, 340), Vec3(kGreen) * 0.5f, "and one in the far corner");
  expectColour(canvasPixel(400, 200), {0.0f, 0.0f, 1.0f}, "the window's own panel is not dimmed");
  expectColour(canvasPixel(260, 140), kGreen, "nor a button on it");
}

// The 2D pass draws quads out of their queued order to share draw calls; wherever
// two overlap, the later one must still come out on top.
TEST_F(UiRenderSmoke, QuadsShareDrawCallsAndStillDrawOverWhatTheyOverlap) {
  Pass2D& p = renderer->pass2D();
  const Vec4 red{1.0f, 0.0f, 0.0f, 1.0f}, blue{0.0f, 0.0f, 1.0f, 1.0f};
  TextStyle white;
  white.size = 24;
  // Two captioned panels, as a menu would queue them: panel, caption, panel, caption.
  p.fillRect({10, 10, 140, 60}, red);
  p.drawText({10, 10, 140, 60}, "WWWW", white);
  p.fillRect({170, 10, 140, 60}, red);
  p.drawText({170, 10, 140, 60}, "WWWW", white);
  // A half-transparent panel, then an opaque one over the middle of the first caption.
  p.fillRect({10, 100, 140, 60}, {0.0f, 1.0f, 0.0f, 0.5f});
  p.fillRect({70, 30, 20, 20}, blue);
  picture = renderer->readPixels(w, h);
  renderer->endFrame();

  auto pixel = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(((h - 1 - y) * w + x) * 3);
    return Vec3(picture[i], picture[i + 1], picture[i + 2]) / 255.0f;
  };
  auto whiteIn = [&](int x0, int x1) {
    int n = 0;
    for (int y = 10; y < 70; ++y) {
      for (int x = x0; x < x1; ++x) n += pixel(x, y).b > 0.8f && pixel(x, y).r > 0.8f;
    }
    return n;
  };
  for (int y = 31; y < 49; ++y) {
    for (int x = 71; x < 89; ++x) expectColour(pixel(x, y), {0.0f, 0.0f, 1.0f}, "the last panel covers the caption");
  }
  EXPECT_GT(whiteIn(20, 70), 20) << "the first caption over its panel";
  EXPECT_GT(whiteIn(180, 300), 40) << "the second caption over its panel";
  expectColour(pixel(20, 20), {1.0f, 0.0f, 0.0f}, "a panel where no glyph is");
  expectColour(pixel(80, 130), {0.0f, 0.5f, 0.0f}, "the half-transparent panel over black");
  // Opaque panels, captions, the blended panel, the panel over a caption.
  EXPECT_EQ(p.drawCalls(), 4);
}

}  // namespace
}  // namespace tiptoe
