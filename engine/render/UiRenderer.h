#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/UiCanvas.h"
#include "engine/ui/TextFit.h"

namespace tiptoe {

class Label;
class Object;
class Renderer;
class UiSystem;
struct TextStyle;

/// What one UI pass drew, for the frame-time overlay and tests.
struct UiDrawStats {
  int widgets = 0;       ///< live widgets with a rect, drawn or not (pointer-only ones draw nothing)
  int labels = 0;
  int missingGlyphs = 0; ///< labels drawn this pass with a code point no font has
};

/// Where a button shows its desktop key, in screen px (y up), and the key's text size.
struct ShortcutBadge {
  ScreenRect rect;
  int textPx = 1;
};
ShortcutBadge shortcutBadge(const ScreenRect& button, float scale, std::string_view key, const LineMeasure& measure);

/// Draws the live widgets of the UI in the renderer's 2D pass, bottom first, each
/// in the rect its RectLayout gives on the fitted canvas:
///
/// - Image: its colour, or its sprite tinted by the colour. A sprite names a camera's
///   render target when a live camera draws into a picture of that name (the map
///   view), otherwise an image file under the assets folder. A backdrop colour is laid
///   over the whole canvas first.
/// - FillImage: the same, cut off from the right at its fill amount.
/// - Button: the Image on its object is tinted by the state (normal, pressed, not
///   interactable); without an Image it draws a plain panel in the state's colour. A
///   button with a shortcut shows the key in its top-right corner.
/// - Slider (track, fill, handle), Toggle (box, check), Label (size in canvas units,
///   colour, one of nine alignments; lines split at '\n' and, when it wraps, where
///   they are too wide; shrunk to fit its rect), OnScreenJoystick (base and
///   knob at its deflection), LookTouchpad (a faint frame), OnScreenButton (a disc
///   with its button's name, unless a child label captions it). Controls that cannot be used are drawn faded.
class UiRenderer {
 public:
  /// Whether a pointer or a held shortcut key is pressing this object right now.
  using PressedQuery = std::function<bool(const Object&)>;

  /// Needs the renderer's context current.
  explicit UiRenderer(Renderer& renderer);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Call after the renderer's drawWorld of the same frame: images naming a render
  /// target show that frame's picture.
  void draw(UiSystem& ui, const UiCanvasFit& fit, const PressedQuery& pressed = nullptr);

  /// Whether the look pad's area is outlined. With a mouse the outline is only a line
  /// across the view; hosts switch it on once a finger has touched the screen.
  bool showTouchAreas = true;

  const UiDrawStats& stats() const { return stats_; }
  /// Sprite files asked for and not found, each once, in the order they were missed.
  const std::vector<std::string>& missingSprites() const { return missingSprites_; }

 private:
  struct Pass;
  Texture sprite(const std::string& name);
  void label(Pass& pass, const ScreenRect& r, const Label& label);
  const TextFit& fitted(Pass& pass, const Label& label, const ScreenRect& r, int px);

  Renderer& renderer_;
  Texture disc_;
  std::vector<std::string> missingSprites_;
  UiDrawStats stats_;
  std::unordered_map<std::string, TextFit> fits_;  ///< by text, rect, sizes and wrap
};

}  // namespace tiptoe
