// Where the canvas lies on windows of other sizes, and the turn from the canvas's
// top-left origin to the screen's bottom-left one.
#include <gtest/gtest.h>

#include "engine/render/UiCanvas.h"

namespace tiptoe {
namespace {

TEST(UiCanvasFit, TheDesignCanvasScalesByTheTighterSideAndGrowsAlongTheOther) {
  const struct {
    const char* what;
    glm::ivec2 window;
    float scale;
    Vec2 canvas;
  } cases[] = {
      {"design size", {1280, 720}, 1.0f, {1280, 720}},
      {"half size", {640, 360}, 0.5f, {1280, 720}},
      {"wider", {1920, 720}, 1.0f, {1920, 720}},
      {"taller", {1280, 1024}, 1.0f, {1280, 1024}},
      {"portrait phone", {720, 1280}, 0.5625f, {1280, 1280 / 0.5625f}},
      {"4k", {3840, 2160}, 3.0f, {1280, 720}},
  };
  for (const auto& c : cases) {
    const UiCanvasFit f = UiCanvasFit::fit({1280, 720}, c.window);
    EXPECT_FLOAT_EQ(f.scale, c.scale) << c.what;
    EXPECT_NEAR(f.canvas.x, c.canvas.x, 1e-3f) << c.what;
    EXPECT_NEAR(f.canvas.y, c.canvas.y, 1e-3f) << c.what;
    // The whole design canvas always fits.
    EXPECT_GE(f.canvas.x, 1280.0f - 1e-3f) << c.what;
    EXPECT_GE(f.canvas.y, 720.0f - 1e-3f) << c.what;
    EXPECT_EQ(f.pixelsHigh, c.window.y) << c.what;
  }
  // A minimised window reports nothing drawable; the canvas must stay finite.
  const UiCanvasFit none = UiCanvasFit::fit({1280, 720}, {0, 0});
  EXPECT_GT(none.scale, 0.0f);
  EXPECT_TRUE(std::isfinite(none.canvas.x) && std::isfinite(none.canvas.y));
}

TEST(UiCanvasFit, CanvasRectsTurnIntoBottomUpPixelsAndPointersBack) {
  const UiCanvasFit f = UiCanvasFit::fit({1280, 720}, {640, 360});
  // A 200 x 100 rect at the canvas's top-left corner sits at the window's top.
  const ScreenRect top = f.toScreen({{0, 0}, {200, 100}});
  EXPECT_FLOAT_EQ(top.x, 0.0f);
  EXPECT_FLOAT_EQ(top.y, 310.0f);
  EXPECT_FLOAT_EQ(top.width, 100.0f);
  EXPECT_FLOAT_EQ(top.height, 50.0f);
  const ScreenRect bottomRight = f.toScreen({{1180, 670}, {1280, 720}});
  EXPECT_FLOAT_EQ(bottomRight.x, 590.0f);
  EXPECT_FLOAT_EQ(bottomRight.y, 0.0f);
  EXPECT_EQ(f.toCanvas({320, 180}), Vec2(640, 360));
}

}  // namespace
}  // namespace tiptoe
