#pragma once
#include "engine/core/Math.h"

namespace tiptoe {

/// The canvas the widgets are laid out on, in canvas units. The host sets it from
/// the window (and converts pointer positions into the same units); headless runs
/// keep the default. Origin top-left, +x right, +y down.
struct UiScreen {
  Vec2 size{1280.0f, 720.0f};
};

/// An axis-aligned rectangle in canvas units.
struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  /// Edges count as inside on the top-left, outside on the bottom-right, so two
  /// rects that touch never both take a point.
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

}  // namespace tiptoe
