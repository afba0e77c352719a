#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Widget.h"

namespace tiptoe {

/// A line or block of text. The text is UTF-8; its length is counted in 16-bit text
/// units (see TextUnits.h), as the game measures and types texts.
class Label : public Widget {
 public:
  std::string text;
  std::string font = "DejaVuSans";  ///< a font name the renderer knows
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float fontSize = 24.0f;             ///< canvas units
  /// "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft",
  /// "Bottom" or "BottomRight".
  std::string alignment = "TopLeft";
  /// Break lines that are wider than the rect at spaces (or between Chinese and
  /// Japanese characters). Either way a text too big for its rect shrinks, down to
  /// `minFontSize`, so no language runs out of its widget.
  bool wrap = false;
  float minFontSize = 10.0f;  ///< canvas units
  /// A text that reads right to left swaps "Left" and "Right" (drawnAlignment). Off
  /// for a caption set beside a marker or a control on its left, which it must stay by.
  bool mirrorRightToLeft = true;

  const std::string& getText() const { return text; }
  void setText(const std::string& t) { text = t; }
  /// Length of the text in 16-bit units.
  std::size_t textLength() const;

  static bool isAlignment(const std::string& name);
};

/// The alignment a label is drawn with: a text that reads right to left starts at
/// the right, so the designer's "Left" and "Right" swap for it ("TopLeft" becomes
/// "TopRight"); centred and vertical placement stay.
std::string drawnAlignment(const std::string& alignment, bool rightToLeft);

/// A coloured rectangle (a panel, an icon); it stops pointers unless told not to, so
/// an open window covers the buttons behind it.
class Image : public Widget {
 public:
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string sprite;          ///< an image name the renderer knows; empty draws the colour
  bool raycastTarget = true;
  /// For a window that takes the whole screen while it is open: laid over everything
  /// drawn before it, edge to edge, and (with raycastTarget) taking every pointer that
  /// misses what is drawn after it, so no control behind the window shows or answers.
  /// Transparent (the default) leaves the panel an ordinary rectangle.
  Vec4 backdrop{0.0f, 0.0f, 0.0f, 0.0f};

  bool blocksPointer() const override { return raycastTarget; }
  bool coversScreen() const override { return raycastTarget && backdrop.a > 0.0f; }
};

/// An image drawn filled to a fraction, for meters.
class FillImage : public Widget {
 public:
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string sprite;

  float fillAmount() const;
  void setFillAmount(float f);

 private:
  friend struct FillImageReflection;
  float fill_ = 1.0f;
};

}  // namespace tiptoe
