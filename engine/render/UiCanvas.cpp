/*
 * Fits the design canvas to the window's pixels and maps canvas rects to screen pixels.
 */
#include "engine/render/UiCanvas.h"

#include <algorithm>

namespace tiptoe {

UiCanvasFit UiCanvasFit::fit(Vec2 design, glm::ivec2 drawable) {
  UiCanvasFit f;
  const Vec2 pixels(static_cast<float>(std::max(drawable.x, 1)), static_cast<float>(std::max(drawable.y, 1)));
  const Vec2 safeDesign = glm::max(design, Vec2(1.0f));
  // A 1280x720 design on 1920x1200 pixels gives min(1.5, 1.67) = 1.5, and the canvas grows to
  // 1280x800.
  f.scale = std::min(pixels.x / safeDesign.x, pixels.y / safeDesign.y);
  f.canvas = pixels / f.scale;
  f.pixelsHigh = static_cast<int>(pixels.y);
  return f;
}

ScreenRect UiCanvasFit::toScreen(const UiRect& rect) const {
  const Vec2 size = rect.size() * scale;
  // The rect's lower edge, max.y, becomes the screen rect's y.
  return {rect.min.x * scale, static_cast<float>(pixelsHigh) - rect.max.y * scale, size.x, size.y};
}

}  // namespace tiptoe
