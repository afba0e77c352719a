/*
 * Presses and pointer events share one helper, which invokes the scene's bindings before
 * dispatching run-time actions.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"

namespace tiptoe {

namespace {
void run(const std::vector<UiBinding>& bindings, const RuntimeActions& actions, Component& owner) {
  // Invoking a binding may change the list it came from, so the loop walks a copy.
  const std::vector<UiBinding> snapshot = bindings;
  const std::string who = owner.object().path();
  for (const UiBinding& b : snapshot) invokeBinding(b, owner.log(), who);
  actions.dispatch();
}
}  // namespace

void Button::press() {
  if (!interactable || !isLive()) return;
  run(onClick, runtime_, *this);
}

void PointerEvents::pointerDown(Vec2) { run(onPointerDown, down_, *this); }

void PointerEvents::pointerUp(Vec2, bool) { run(onPointerUp, up_, *this); }

}  // namespace tiptoe
