#pragma once
#include <vector>

#include "engine/app/Cover.h"
#include "engine/render/Texture.h"

union SDL_Event;

namespace tiptoe {

class Pass2D;

/// Whether an event closes a cover that may close: Escape, Return or Enter pressed, or a
/// gamepad's A, B or Start let go (a pad player has no mouse for the close button).
bool closesCover(const SDL_Event& e);

/// How the desktop window draws what covers the game and the corner strips, in
/// screen pixels (bottom-left origin) of a `width` x `height` drawable with `scale`
/// px per canvas unit.
class DesktopCover {
 public:
  DesktopCover(int width, int height, float scale) : width_(width), height_(height), scale_(scale) {}

  /// The whole window: a dark page, the title, the text, the countdown and, once
  /// closable, the close button.
  void draw(Pass2D& pass, const CoverView& view) const;
  /// Where the close button is, to hit-test a click.
  ScreenRect closeButton() const;
  /// Whether a click at a window pixel counted from the top-left hits the button.
  bool hitsClose(float x, float yFromTop) const;

  /// The strips, stacked upward from the bottom-left corner.
  void drawStrips(Pass2D& pass, const std::vector<CornerStrip>& strips) const;

 private:
  float px(float canvasUnits) const { return canvasUnits * scale_; }

  int width_;
  int height_;
  float scale_;
};

}  // namespace tiptoe
