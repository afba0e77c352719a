// Every shipped text, in every language, fits its widget on a 1280x720 window and on a
// phone-shaped 1170x540 one, as the renderer lays it out with the game's fonts: no
// text runs out of its rect, under a button's key, or needs a glyph no font has.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextScript.h"
#include "engine/render/UiCanvas.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextFit.h"
#include "game/flow/Languages.h"
#include "game/flow/TextAnimsControl.h"
#include "game/flow/TextTranslator.h"
#include "tests/content/ShippedTexts.h"

namespace tiptoe::game::test {
namespace {

// The comparisons are strict, so rects that only touch do not overlap: one from 0 to 10 and one
// starting at 10 give 10 < 10, which is false.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Where the fitted block lies in its rect, as the renderer aligns it.
ScreenRect blockIn(const ScreenRect& r, Vec2 extent, const std::string& alignment) {
  // Centred unless the name says otherwise. In a rect at x 100 and 200 wide, a block 80 wide
  // starts at 160 when centred, at 100 for Left and at 220 for Right.
  float x = r.x + (r.width - extent.x) * 0.5f;
  if (alignment.ends_with("Left")) x = r.x;
  if (alignment.ends_with("Right")) x = r.x + r.width - extent.x;
  float y = r.y + (r.height - extent.y) * 0.5f;
  // y grows upwards here, so the top edge is r.y + r.height and a Top block hangs down from it.
  if (alignment.starts_with("Top")) y = r.y + r.height - extent.y;
  if (alignment.starts_with("Bottom")) y = r.y;
  return {x, y, extent.x, extent.y};
}

struct Window {
  int width;
  int height;
};

// Collects what is wrong over many label calls instead of stopping at the first fault. It keeps a
// reference to the renderer, which must outlive it, and its measuring functions capture this, so a
// Check has to stay where it was built.
class Check {
 public:
  explicit Check(TextRenderer& text) : text_(text) {
    // Measures a button's key badge without naming a font; label texts go through measureIn.
    measure_ = [this](std::string_view line, int px) {
      const TextLine l = text_.layout(line, px);
      return Vec2(static_cast<float>(l.width), static_cast<float>(l.height));
    };
  }

  /// Measured in the label's own font, as the game draws it.
  LineMeasure measureIn(const std::string& font) {
    // The font name is captured by value, so the returned function does not depend on the caller's
    // string.
    return [this, font](std::string_view line, int px) {
      const TextLine l = text_.layout(line, px, true, font);
      return Vec2(static_cast<float>(l.width), static_cast<float>(l.height));
    };
  }

  // Requires l.layout to be non-null; the test filters out labels without one. One call covers one
  // text on one window and may record several problems.
  void label(const ShippedLabel& l, const std::string& language, const std::string& text, Window window) {
    // A translated label takes its translator's font whenever it is shown.
    const std::string& font = l.translator ? l.translator->languageFont : l.label->font;
    const UiCanvasFit fit = UiCanvasFit::fit({1280.0f, 720.0f}, {window.width, window.height});
    // The layout is computed in canvas units and then turned into window pixels, the unit in which
    // the text is measured below.
    const ScreenRect r = fit.toScreen(l.layout->computeRect(fit.canvas));
    // Sizes are scaled and rounded to whole pixels, never below 1: size 24 at scale 0.75 gives 18,
    // and a result of 0.4 would round to 0 but is raised to 1.
    const int px = std::max(1, static_cast<int>(std::lround(l.label->fontSize * fit.scale)));
    const int minPx = std::max(1, static_cast<int>(std::lround(l.label->minFontSize * fit.scale)));
    const TextFit placed = fitText(text, {r.width, r.height}, px, minPx, l.label->wrap, measureIn(font));
    const std::string at = l.where + " [" + language + ", " + std::to_string(window.width) + "x" +
                           std::to_string(window.height) + "] \"" + text + "\": ";
    if (!placed.fits) {
      problems_.insert(at + "needs " + std::to_string(std::lround(placed.extent.x)) + "x" +
                       std::to_string(std::lround(placed.extent.y)) + " px at " + std::to_string(placed.px) +
                       " px, has " + std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height)));
    }
    if (!TextRenderer::knowsFont(font)) problems_.insert(at + "no font is called \"" + font + "\"");
    // Checks the lines as fitted, at the fitted size. Several bad lines in one text still give one
    // message, since the wording is the same and problems_ is a set.
    for (const std::string& line : placed.lines) {
      if (!text_.layout(line, placed.px, true, font).missing().empty()) {
        problems_.insert(at + "a character no font has");
      }
    }
    // Only the direct parent is looked at, so a label nested deeper inside a button is not
    // compared with its key.
    const Object* parent = l.label->object().parent();
    const Button* button = parent ? parent->getComponent<Button>() : nullptr;
    const RectLayout* buttonLayout = parent ? parent->getComponent<RectLayout>() : nullptr;
    if (button && buttonLayout && !button->shortcut.empty()) {
      const ScreenRect b = fit.toScreen(buttonLayout->computeRect(fit.canvas));
      const ShortcutBadge badge = shortcutBadge(b, fit.scale, button->shortcut, measure_);
      // A label that asks for mirroring has its alignment changed only when the text reads right
      // to left. The overlap test needs the drawn side, or Arabic would be compared with the badge
      // at the wrong end of the button.
      const std::string drawn = drawnAlignment(l.label->alignment, l.label->mirrorRightToLeft && readsRightToLeft(text));
      if (overlaps(blockIn(r, placed.extent, drawn), badge.rect)) {
        problems_.insert(at + "runs under the key \"" + button->shortcut + "\"");
      }
    }
    ++checked_;
  }

  const std::set<std::string>& problems() const { return problems_; }
  int checked() const { return checked_; }

 private:
  TextRenderer& text_;
  LineMeasure measure_;
  std::set<std::string> problems_;
  int checked_ = 0;
};

TEST(ShippedTexts, EveryTextFitsItsWidgetInEveryLanguageOnBothWindowShapes) {
  Log log;
  TextRenderer text(log);
  // Every measurement below comes from this renderer, so the test stops if its setup reported a
  // problem.
  ASSERT_TRUE(text.problems().empty()) << text.problems().front();
  const ShippedTexts shipped;
  Check check(text);
  std::set<std::string> seen;  // the gameplay screen repeats in every level
  for (const ShippedLabel& l : shipped.labels()) {
    if (!l.layout) continue;
    for (const Language& lang : kLanguages) {
      // Without a translator the same text is checked under every language.
      const std::string& t = l.translator ? *l.translator->textFor(lang.index) : l.label->getText();
      if (t.empty()) continue;
      // Drops the file name: "scenes/2.json: Canvas/OptionsWindow/Title" keeps ":
      // Canvas/OptionsWindow/Title", so the same object with the same text in another file gives
      // the same key. The language code is added below, so each language is still checked.
      const std::string key = l.where.substr(l.where.find(": ")) + "\n" + t;
      if (!seen.insert(key + lang.code.data()).second) continue;
      // A typewriter keeps its cursor behind the finished text.
      const bool cursor = l.label->object().getComponent<TextAnimsControl>() != nullptr;
      const std::string shown = cursor ? t + TextAnimsControl::kCursor : t;
      // The widths are about 1.78 and 2.17 times the heights, so a layout is tried on both a
      // normal and a very wide shape.
      for (Window w : {Window{1280, 720}, Window{1170, 540}}) check.label(l, std::string(lang.code), shown, w);
    }
  }
  // Guards against a run that passes because nearly everything was skipped. Each text counts once
  // per window, so more than 100 means at least 51 pairs of text and language.
  EXPECT_GT(check.checked(), 100);
  std::string all;
  for (const std::string& p : check.problems()) all += "\n  " + p;
  EXPECT_TRUE(check.problems().empty()) << check.problems().size() << " problem(s):" << all;
}

}  // namespace
}  // namespace tiptoe::game::test
