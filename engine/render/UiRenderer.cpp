/*
 * Draws the interface each frame as rectangles, images and text through the renderer's 2D pass.
 * Each widget's layout rect is computed on the fitted canvas and turned into screen pixels, then a
 * chain of casts picks the drawing for its type. Label text goes through a cache of fitted lines
 * that lasts across frames, while the counters start again with each draw. The round controls
 * share one disc texture, made in the constructor and deleted in the destructor, so the GL context
 * must be current for both.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextScript.h"
#include "engine/render/detail/Gl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace tiptoe {

namespace {

constexpr int kDiscSize = 128;

// Looks of the drawn controls. A game that wants its own dresses them with Images.
constexpr Vec4 kPanelNormal{0.20f, 0.22f, 0.27f, 0.92f};
constexpr Vec4 kPanelPressed{0.10f, 0.11f, 0.14f, 0.96f};
constexpr Vec4 kTrack{0.12f, 0.12f, 0.15f, 0.85f};
constexpr Vec4 kAccent{0.35f, 0.62f, 0.97f, 1.0f};
constexpr Vec4 kHandle{0.93f, 0.93f, 0.96f, 1.0f};
constexpr Vec4 kBadge{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Vec4 kFocus{1.0f, 0.82f, 0.35f, 1.0f};

/// The tint a button's state puts on its image.
Vec4 stateTint(bool interactable, bool pressed) {
  if (!interactable) return {0.6f, 0.6f, 0.6f, 0.5f};
  if (pressed) return {0.7f, 0.7f, 0.7f, 1.0f};
  return Vec4(1.0f);
}

// Darkens the colour to 60 % and halves its alpha: the track's 0.85 becomes 0.425.
Vec4 faded(Vec4 c, bool usable) { return usable ? c : Vec4(Vec3(c) * 0.6f, c.a * 0.5f); }

/// A disc of `diameter` px centred on `centre`.
ScreenRect disc(Vec2 centre, float diameter) {
  return {centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter};
}

// The size stops at zero, so an inset larger than half the rect gives an empty rect and not a
// negative one.
ScreenRect inset(const ScreenRect& r, float by) {
  return {r.x + by, r.y + by, std::max(r.width - 2.0f * by, 0.0f), std::max(r.height - 2.0f * by, 0.0f)};
}

// Looks at direct children only; a label nested deeper does not count as a caption.
bool hasCaption(const Object& o) {
  for (const Object* child : o.children()) {
    if (child->getComponent<Label>()) return true;
  }
  return false;
}

// Reads the name from both ends: "TopLeft" gives Top and Left, "Bottom" gives Bottom and Center. A
// name that matches nothing is centred both ways.
void alignmentOf(std::string_view name, HAlign& h, VAlign& v) {
  v = name.starts_with("Top") ? VAlign::Top : name.starts_with("Bottom") ? VAlign::Bottom : VAlign::Middle;
  h = name.ends_with("Left") ? HAlign::Left : name.ends_with("Right") ? HAlign::Right : HAlign::Center;
}

}  // namespace

// For a 100x50 button at scale 1 the badge height is min(21, 20) = 20 and the text 14 px. A key 8
// px wide needs 8 + 10 = 18, so the width stays at 20. With the 2 px margin the badge starts 78 px
// right of and 28 px above the button's corner.
ShortcutBadge shortcutBadge(const ScreenRect& button, float scale, std::string_view key, const LineMeasure& measure) {
  // The key sits in the top-right corner, clear of a centred caption.
  const float h = std::min(button.height * 0.42f, 20.0f * scale);
  const int textPx = static_cast<int>(std::max(1.0f, std::round(h * 0.72f)));
  const float wide = std::max(h, measure(key, textPx).x + h * 0.5f);
  const float margin = std::round(2.0f * scale);
  return {{button.x + button.width - wide - margin, button.y + button.height - h - margin, wide, h}, textPx};
}

// What one draw hands to its helpers. It holds references only, so it must not outlive that call.
struct UiRenderer::Pass {
  Pass2D& ui;
  const UiCanvasFit& fit;
};

UiRenderer::UiRenderer(Renderer& renderer) : renderer_(renderer) {
  // A soft-edged disc for the round controls: the 2D pass only knows rectangles.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kDiscSize * kDiscSize) * 4, 255);
  const float r = kDiscSize * 0.5f;
  for (int y = 0; y < kDiscSize; ++y) {
    for (int x = 0; x < kDiscSize; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      // Alpha falls from 1 to 0 over the last pixel before the radius: at d = 63.5 with r = 64 it
      // is 0.5. The colour bytes stay at 255, so a tint shows unchanged and the soft edge does not
      // darken.
      const float a = std::clamp(r - d, 0.0f, 1.0f);
      rgba[static_cast<std::size_t>((y * kDiscSize + x) * 4 + 3)] = static_cast<std::uint8_t>(a * 255.0f);
    }
  }
  disc_ = {gl::texture(kDiscSize, kDiscSize, rgba.data(), false, true), kDiscSize, kDiscSize};
}

UiRenderer::~UiRenderer() {
  if (disc_.id) glDeleteTextures(1, &disc_.id);
}

// A live render target wins over an image file of the same name. An empty texture tells the caller
// to fill a plain rectangle instead. The file is asked for again on each call; only the report is
// limited to once per name.
Texture UiRenderer::sprite(const std::string& name) {
  if (name.empty()) return {};
  if (const Texture t = renderer_.liveRenderTarget(name)) return t;
  Texture t = renderer_.texture(name);
  if (!t && std::find(missingSprites_.begin(), missingSprites_.end(), name) == missingSprites_.end()) {
    missingSprites_.push_back(name);
  }
  return t;
}

// Returns a reference into the cache. A later call may clear the cache, so use the result before
// fitting another label.
const TextFit& UiRenderer::fitted(Pass& pass, const Label& l, const ScreenRect& r, int px) {
  const int minPx = std::max(1, static_cast<int>(std::lround(l.minFontSize * pass.fit.scale)));
  std::string key = l.text;
  // The zero byte keeps the text apart from the numbers after it. "Play" in a 120x40 rect at 24
  // px, at least 12 px, wrapping, gives "Play", the zero byte, then "120x40/24/12w/" and the font
  // name. Sizes are rounded, so rects that differ by a fraction of a pixel can share a fit.
  key += '\0';
  key += std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)) + "/" +
         std::to_string(px) + "/" + std::to_string(minPx) + (l.wrap ? "w" : "") + "/" + l.font;
  if (auto it = fits_.find(key); it != fits_.end()) return it->second;
  // Typing effects change a label every few frames; an old fit is cheap to redo.
  if (fits_.size() > 512) fits_.clear();
  // Measures in the label's own font, the same one the lines are drawn with, so the fitted widths
  // match the drawing.
  const LineMeasure measure = [&pass, &l](std::string_view line, int size) {
    return pass.ui.measureText(line, size, l.font);
  };
  return fits_.emplace(std::move(key), fitText(l.text, {r.width, r.height}, px, minPx, l.wrap, measure)).first->second;
}

// Converts the font size to pixels, gets the fitted lines and draws them. A single line is aligned
// in the whole rect by its style; several lines are stacked here, each in a strip of its own.
void UiRenderer::label(Pass& pass, const ScreenRect& r, const Label& l) {
  if (l.text.empty()) return;
  TextStyle style;
  style.color = l.color;
  style.font = l.font;
  alignmentOf(drawnAlignment(l.alignment, l.mirrorRightToLeft && readsRightToLeft(l.text)), style.horizontal, style.vertical);
  const TextFit& fit = fitted(pass, l, r, std::max(1, static_cast<int>(std::lround(l.fontSize * pass.fit.scale))));
  style.size = fit.px;
  ++stats_.labels;
  auto drawLine = [&](const ScreenRect& lineRect, std::string_view line, const TextStyle& s) {
    if (!pass.ui.drawText(lineRect, line, s).missing().empty()) ++stats_.missingGlyphs;
  };
  if (fit.lines.size() == 1) {
    drawLine(r, fit.lines.front(), style);
    return;
  }
  const float lineHeight = fit.lineHeight;
  const float block = lineHeight * static_cast<float>(fit.lines.size());
  float top = r.y + r.height;  // screen y grows upwards
  // Takes the top of a block centred in the rect: with r.y = 100, height 60 and two lines of 20
  // px, top is 150 and the strips cover 130 to 150 and 110 to 130.
  if (style.vertical == VAlign::Middle) top = r.y + (r.height + block) * 0.5f;
  if (style.vertical == VAlign::Bottom) top = r.y + block;
  TextStyle lineStyle = style;
  // The vertical alignment is already spent on `top`, so each line is just centred in its strip;
  // the horizontal alignment still applies.
  lineStyle.vertical = VAlign::Middle;
  for (std::size_t i = 0; i < fit.lines.size(); ++i) {
    const ScreenRect lineRect{r.x, top - lineHeight * static_cast<float>(i + 1), r.width, lineHeight};
    drawLine(lineRect, fit.lines[i], lineStyle);
  }
}

void UiRenderer::draw(UiSystem& ui, const UiCanvasFit& fit, const PressedQuery& pressed) {
  stats_ = {};
  Pass pass{renderer_.pass2D(), fit};
  // Without a query nothing counts as pressed.
  auto isPressed = [&](const Object& o) { return pressed && pressed(o); };
  const float px = fit.scale;
  Pass2D& p = pass.ui;

  for (Widget* w : ui.widgets()) {
    if (!w->isLive()) continue;
    const RectLayout* layout = w->object().getComponent<RectLayout>();
    if (!layout) continue;
    ++stats_.widgets;
    const ScreenRect r = fit.toScreen(layout->computeRect(fit.canvas));
    const Object& o = w->object();

    // The first matching cast wins, so a widget type derived from one of these must be tested
    // before its base.
    if (auto* image = dynamic_cast<const Image*>(w)) {
      // The backdrop is laid at this image's turn: it covers widgets drawn earlier, and later ones
      // appear on top.
      if (image->backdrop.a > 0.0f) p.fillRect(fit.toScreen(UiRect{Vec2(0.0f), fit.canvas}), image->backdrop);
      Vec4 tint = image->color;
      // An Image and a Button on one object each get a turn in this loop. The button's state is
      // shown here, and the Button branch then leaves out its panel.
      if (const auto* b = o.getComponent<Button>()) tint *= stateTint(b->interactable, isPressed(o));
      if (const Texture t = sprite(image->sprite)) {
        p.drawImage(r, t, tint);
      } else {
        p.fillRect(r, tint);
      }
    } else if (auto* fill = dynamic_cast<const FillImage*>(w)) {
      const float f = fill->fillAmount();
      if (f <= 0.0f) continue;
      const ScreenRect part{r.x, r.y, r.width * f, r.height};
      if (const Texture t = sprite(fill->sprite)) {
        // The sprite is cut by the same fraction as the rect, so it is uncovered and not squeezed:
        // at f = 0.25 a 200 px bar draws 50 px showing the sprite's left quarter.
        p.drawImage(part, t, fill->color, {0.0f, 0.0f, f, 1.0f});
      } else {
        p.fillRect(part, fill->color);
      }
    } else if (auto* button = dynamic_cast<const Button*>(w)) {
      if (!o.getComponent<Image>()) {
        const Vec4 panel = isPressed(o) ? kPanelPressed : kPanelNormal;
        p.fillRect(r, faded(panel, button->interactable));
      }
      if (!button->shortcut.empty()) {
        const ShortcutBadge badge = shortcutBadge(r, px, button->shortcut, [&p](std::string_view t, int size) {
          return p.measureText(t, size);
        });
        p.fillRect(badge.rect, kBadge);
        p.drawText(badge.rect, button->shortcut, {badge.textPx, faded(Vec4(1.0f), button->interactable)});
      }
    } else if (auto* text = dynamic_cast<const Label*>(w)) {
      label(pass, r, *text);
    } else if (auto* slider = dynamic_cast<const Slider*>(w)) {
      const float range = slider->maxValue() - slider->minValue();
      // A slider whose ends are equal sits at 0, which avoids dividing by zero. A value of 15
      // between 10 and 30 gives 0.25.
      const float t = range != 0.0f ? std::clamp((slider->value() - slider->minValue()) / range, 0.0f, 1.0f) : 0.0f;
      const float trackH = std::max(2.0f, r.height * 0.3f);
      const ScreenRect track{r.x, r.y + (r.height - trackH) * 0.5f, r.width, trackH};
      p.fillRect(track, faded(kTrack, slider->interactable));
      p.fillRect({track.x, track.y, track.width * t, track.height}, faded(kAccent, slider->interactable));
      const float handleW = std::max(6.0f, r.height * 0.5f);
      // The handle is centred on the end of the fill, so at either extreme half of it reaches past
      // the rect: 10 px for a slider 40 px high.
      p.fillRect({r.x + r.width * t - handleW * 0.5f, r.y, handleW, r.height}, faded(kHandle, slider->interactable));
    } else if (auto* toggle = dynamic_cast<const Toggle*>(w)) {
      const float side = std::min(r.width, r.height);
      const ScreenRect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
      p.fillRect(box, faded(kHandle, toggle->interactable));
      // Each square is drawn over the last. With a side of 50 the track starts 6 px in and the
      // check 13 px in, leaving a 7 px ring around the check.
      p.fillRect(inset(box, side * 0.12f), faded(kTrack, toggle->interactable));
      if (toggle->isOn) p.fillRect(inset(box, side * 0.26f), faded(kAccent, toggle->interactable));
    } else if (auto* stick = dynamic_cast<const OnScreenJoystick*>(w)) {
      const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      const float base = std::min(r.width, r.height);
      p.drawImage(disc(centre, base), disc_, {1.0f, 1.0f, 1.0f, 0.18f});
      // Deflection is up-positive like screen pixels; full deflection is `range` away.
      const Vec2 knob = centre + stick->deflection() * stick->range * px;
      p.drawImage(disc(knob, base * 0.45f), disc_, {1.0f, 1.0f, 1.0f, 0.55f});
    } else if (dynamic_cast<const LookTouchpad*>(w)) {
      if (!showTouchAreas) continue;
      p.fillRect(r, {1.0f, 1.0f, 1.0f, 0.04f});
      // Stays at least 1 px wide, since a scale of 0.4 would round to 0 and the frame would
      // vanish.
      const float edge = std::max(1.0f, std::round(px));
      const Vec4 frame{1.0f, 1.0f, 1.0f, 0.18f};
      p.fillRect({r.x, r.y, r.width, edge}, frame);
      p.fillRect({r.x, r.y + r.height - edge, r.width, edge}, frame);
      p.fillRect({r.x, r.y, edge, r.height}, frame);
      p.fillRect({r.x + r.width - edge, r.y, edge, r.height}, frame);
    } else if (auto* padButton = dynamic_cast<const OnScreenButton*>(w)) {
      const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
      const float d = std::min(r.width, r.height);
      p.drawImage(disc(centre, d), disc_, {1.0f, 1.0f, 1.0f, isPressed(o) ? 0.5f : 0.25f});
      // A caption label on the disc says it in the player's language instead.
      if (!hasCaption(o)) {
        p.drawText(r, padButton->buttonName, {std::max(1, static_cast<int>(std::lround(d * 0.22f))), Vec4(1.0f)});
      }
    }
  }
  if (const Object* focused = ui.focus().focused()) {
    // Drawn last and just outside the control, so nothing in the window covers it.
    const ScreenRect r = fit.toScreen(focused->getComponent<RectLayout>()->computeRect(fit.canvas));
    // At scale 1.5 this rounds 4.5 up to 5 px. The rect grows by that much on each side and the
    // four strips fill just the added border, leaving the control uncovered.
    const float edge = std::max(2.0f, std::round(3.0f * px));
    const ScreenRect outer{r.x - edge, r.y - edge, r.width + 2.0f * edge, r.height + 2.0f * edge};
    p.fillRect({outer.x, outer.y, outer.width, edge}, kFocus);
    p.fillRect({outer.x, outer.y + outer.height - edge, outer.width, edge}, kFocus);
    p.fillRect({outer.x, outer.y, edge, outer.height}, kFocus);
    p.fillRect({outer.x + outer.width - edge, outer.y, edge, outer.height}, kFocus);
  }
}

}  // namespace tiptoe
