#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiScreen.h"

namespace tiptoe {

/// Where a widget sits: anchored to its parent's rect (the nearest parent object
/// with a RectLayout) or to the canvas. Anchors and pivot are fractions of the
/// parent (0,0 top-left, 1,1 bottom-right); `size` is added to the anchored span, so
/// with equal anchors it is the widget's size and with stretched anchors the amount
/// it grows beyond them; `offset` moves the pivot from its anchored spot.
class RectLayout : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};  ///< canvas units
  Vec2 offset{0.0f, 0.0f};    ///< canvas units

  /// The rect on a canvas of `canvas` size, through every parent layout.
  UiRect computeRect(Vec2 canvas) const;
  /// The rect given the parent's rect already computed.
  UiRect rectIn(const UiRect& parent) const;
  /// The nearest parent object's layout, or null at the top.
  RectLayout* parentLayout() const;
};

}  // namespace tiptoe
