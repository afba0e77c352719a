#pragma once
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiScreen.h"

namespace tiptoe {

/// How the UI canvas lies on the window. The project's canvas size is the size the
/// screens were designed for; on the window it is scaled by the smaller of the two
/// ratios (window over design) and the canvas grows along the other axis, so every
/// widget designed for the canvas stays on screen and edge-anchored widgets follow
/// the window's edges. At the design size one canvas unit is one pixel.
struct UiCanvasFit {
  Vec2 canvas{1280.0f, 720.0f};  ///< canvas units the widgets lay out on
  float scale = 1.0f;            ///< px per canvas unit
  int pixelsHigh = 720;          ///< the drawable height, for turning y over

  /// `design`: the project's canvas size; `drawable`: the window's pixels.
  static UiCanvasFit fit(Vec2 design, glm::ivec2 drawable);

  /// A canvas rect (top-left origin, y down) as screen pixels (bottom-left, y up).
  ScreenRect toScreen(const UiRect& rect) const;
  /// A window pixel counted from the top-left corner, in canvas units.
  Vec2 toCanvas(Vec2 pixelFromTopLeft) const { return pixelFromTopLeft / scale; }
};

}  // namespace tiptoe
