#include "engine/ui/RectLayout.h"

#include "engine/core/Object.h"

namespace tiptoe {

RectLayout* RectLayout::parentLayout() const {
  for (Object* o = object().parent(); o; o = o->parent()) {
    if (auto* r = o->getComponent<RectLayout>()) return r;
  }
  return nullptr;
}

UiRect RectLayout::rectIn(const UiRect& parent) const {
  const Vec2 parentSize = parent.size();
  const Vec2 anchorLo = parent.min + anchorMin * parentSize;
  const Vec2 anchorHi = parent.min + anchorMax * parentSize;
  const Vec2 extent = (anchorHi - anchorLo) + size;
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + offset;
  UiRect r;
  r.min = pivotAt - extent * pivot;
  r.max = r.min + extent;
  return r;
}

UiRect RectLayout::computeRect(Vec2 canvas) const {
  // Widgets nest a few levels deep at most; walking up each time keeps no cache to
  // go stale when code moves a parent.
  const RectLayout* chain[16];
  int n = 0;
  for (const RectLayout* r = this; r && n < 16; r = r->parentLayout()) chain[n++] = r;
  UiRect rect{{0.0f, 0.0f}, canvas};
  for (int i = n - 1; i >= 0; --i) rect = chain[i]->rectIn(rect);
  return rect;
}

}  // namespace tiptoe
