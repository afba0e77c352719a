/*
 * Keeps live widgets on the UI system's list: added before their own enable hook, removed after
 * their disable hook; without a UiSystem, only the hooks run.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace tiptoe {

void Widget::onEnable() {
  if (UiSystem* s = ui()) s->add(*this);
  widgetEnabled();
}

void Widget::onDisable() {
  widgetDisabled();
  if (UiSystem* s = ui()) s->remove(*this);
}

UiSystem* Widget::ui() const { return world().services().find<UiSystem>(); }

RectLayout* Widget::layout() const { return getComponent<RectLayout>(); }

}  // namespace tiptoe
