/*
 * Draws a cover and the corner strips through Pass2D and tells which input asks to close a cover.
 * Rectangles have their origin at the bottom left with y going up, while hitsClose takes y from
 * the top and converts it. closeButton gives drawing and hit testing the same rectangle, so the
 * two can't drift apart.
 */
#include "engine/app/DesktopCover.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/render/Pass2D.h"

namespace tiptoe {

// Keys count when pressed but gamepad buttons when released. It looks at the event alone, so
// whether the cover can be closed yet is left to the cover.
bool closesCover(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN) {
    const SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_ESCAPE || k == SDLK_RETURN || k == SDLK_KP_ENTER;
  }
  if (e.type == SDL_CONTROLLERBUTTONUP) {
    const auto b = e.cbutton.button;
    return b == SDL_CONTROLLER_BUTTON_A || b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_START;
  }
  return false;
}

namespace {
const Vec4 kPage{0.07f, 0.08f, 0.11f, 1.0f};
const Vec4 kPanel{0.16f, 0.33f, 0.52f, 1.0f};
const Vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kDim{0.75f, 0.8f, 0.88f, 1.0f};
const Vec4 kButton{0.95f, 0.95f, 0.95f, 1.0f};
const Vec4 kButtonText{0.1f, 0.1f, 0.12f, 1.0f};
const Vec4 kStrip{0.98f, 0.85f, 0.25f, 1.0f};
}  // namespace

ScreenRect DesktopCover::closeButton() const {
  const float w = px(150.0f), h = px(56.0f), margin = px(24.0f);
  // The top right corner: if px(v) equals v, a 1280 x 720 window puts the button at x 1106 and y
  // 640.
  return {static_cast<float>(width_) - w - margin, static_cast<float>(height_) - h - margin, w, h};
}

bool DesktopCover::hitsClose(float x, float yFromTop) const {
  const ScreenRect r = closeButton();
  // In that same window a click 40 from the top becomes y 680, inside the button's 640 to 696.
  const float y = static_cast<float>(height_) - yFromTop;
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

void DesktopCover::draw(Pass2D& pass, const CoverView& view) const {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  pass.fillRect({0.0f, 0.0f, w, h}, kPage);
  const ScreenRect panel{w * 0.15f, h * 0.22f, w * 0.7f, h * 0.5f};
  pass.fillRect(panel, kPanel);
  pass.drawText({panel.x, panel.y + panel.height * 0.6f, panel.width, panel.height * 0.3f}, view.title,
                {static_cast<int>(std::round(px(40.0f))), kText, HAlign::Center, VAlign::Middle});
  pass.drawText({panel.x, panel.y + panel.height * 0.3f, panel.width, panel.height * 0.25f}, view.text,
                {static_cast<int>(std::round(px(28.0f))), kDim, HAlign::Center, VAlign::Middle});
  if (view.secondsLeft > 0.0) {
    // Rounding up shows 5 for 4.2 s and keeps a 1 on screen until the time has run out.
    const std::string left = std::to_string(static_cast<int>(std::ceil(view.secondsLeft)));
    pass.drawText({panel.x, panel.y, panel.width, panel.height * 0.25f}, left,
                  {static_cast<int>(std::round(px(36.0f))), kText, HAlign::Center, VAlign::Middle});
  }
  if (view.closable) {
    const ScreenRect b = closeButton();
    pass.fillRect(b, kButton);
    pass.drawText(b, view.closeLabel, {static_cast<int>(std::round(px(26.0f))), kButtonText, HAlign::Center, VAlign::Middle});
  }
}

void DesktopCover::drawStrips(Pass2D& pass, const std::vector<CornerStrip>& strips) const {
  const float w = px(468.0f), h = px(60.0f);
  float y = 0.0f;
  for (const CornerStrip& s : strips) {
    pass.fillRect({0.0f, y, w, h}, kStrip);
    pass.drawText({px(12.0f), y, w - px(24.0f), h}, s.text,
                  {static_cast<int>(std::round(px(20.0f))), kButtonText, HAlign::Left, VAlign::Middle});
    // Stacks upwards from the bottom edge, the first strip lowest.
    y += h;
  }
}

}  // namespace tiptoe
