/*
 * Turns pointer, key, gamepad and scripted input into down, up and click calls on widgets. Each
 * kind of input goes through press, which records the widgets that went down, and later release,
 * which sends them the up and perhaps the click. Between the two, the record waits in captures_,
 * heldShortcuts_ or scriptedDown_, depending on the source. Hit testing and shortcuts walk the
 * widget list from the top down, so it is sorted before use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/KeyName.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Widget.h"

namespace tiptoe {

UiSystem::UiSystem(World& world) : world_(world), log_(world.log()) {}

// The world must outlive this system, as its services are consulted here. Each entry is compared
// with this system's own address, so one provided by somebody else stays.
UiSystem::~UiSystem() {
  if (world_.services().find<UiSystem>() == this) world_.services().remove<UiSystem>();
  if (world_.services().find<UiScreen>() == &screen_) world_.services().remove<UiScreen>();
  if (auto* input = world_.services().find<InputService>(); input && input->pointerHandler() == this) {
    input->setPointerHandler(nullptr);
  }
}

void UiSystem::add(Widget& widget) {
  if (std::find(widgets_.begin(), widgets_.end(), &widget) != widgets_.end()) return;
  // Compares only with the last widget, so adding in creation order never costs a sort. Once an
  // add breaks the order, sorted_ stays false until sortIfNeeded runs. remove keeps the relative
  // order and need not touch the flag.
  if (!widgets_.empty() && sorted_) {
    const Widget* last = widgets_.back();
    sorted_ = last->object().creationOrder() < widget.object().creationOrder() ||
              (&last->object() == &widget.object() && last->creationOrder() < widget.creationOrder());
  }
  widgets_.push_back(&widget);
}

void UiSystem::remove(Widget& widget) { std::erase(widgets_, &widget); }

void UiSystem::sortIfNeeded() {
  if (sorted_) return;
  std::stable_sort(widgets_.begin(), widgets_.end(), [](const Widget* a, const Widget* b) {
    if (&a->object() != &b->object()) return a->object().creationOrder() < b->object().creationOrder();
    return a->creationOrder() < b->creationOrder();
  });
  sorted_ = true;
}

const std::vector<Widget*>& UiSystem::widgets() {
  sortIfNeeded();
  return widgets_;
}

Object* UiSystem::hitTest(Vec2 position) {
  sortIfNeeded();
  for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
    Widget* w = *it;
    // Widgets that let the pointer through or are not live are skipped, so what lies beneath them
    // can be hit.
    if (!w->blocksPointer() || !w->isLive()) continue;
    const RectLayout* r = w->object().getComponent<RectLayout>();
    // The first match from the top wins. Without a RectLayout, a widget can be hit only if it
    // covers the screen.
    if (w->coversScreen() || (r && r->computeRect(screen_.size).contains(position))) return &w->object();
  }
  return nullptr;
}

std::vector<Widget*> UiSystem::widgetsOn(Object& object) const {
  std::vector<Widget*> out;
  for (const auto& c : object.components()) {
    if (auto* w = dynamic_cast<Widget*>(c.get())) out.push_back(w);
  }
  return out;
}

void UiSystem::pointerDown(int pointer, Vec2 position) {
  focus_.hide();
  // A second down for a pointer whose up never came: that press ends first.
  auto stale = std::find_if(captures_.begin(), captures_.end(), [pointer](const Capture& c) { return c.pointer == pointer; });
  if (stale != captures_.end()) {
    // Taken out of captures_ before release runs widget code, so no iterator into the list is in
    // use meanwhile. Passing false gives the old press its up without a click.
    const Press old = std::move(stale->press);
    captures_.erase(stale);
    release(old, position, false);
  }
  Object* target = hitTest(position);
  if (!target) return;
  captures_.push_back({pointer, press(*target, position)});
}

void UiSystem::pointerMove(int pointer, Vec2 position) {
  for (const Capture& c : captures_) {
    if (c.pointer != pointer) continue;
    // There is no hit test here: the widgets that took the down keep hearing moves after the
    // pointer has left their rectangle.
    for (const Ref<Widget>& w : c.press.widgets) {
      if (w && w->isLive()) w->pointerMove(position);
    }
  }
}

void UiSystem::pointerUp(int pointer, Vec2 position) {
  auto it = std::find_if(captures_.begin(), captures_.end(), [pointer](const Capture& c) { return c.pointer == pointer; });
  if (it == captures_.end()) return;
  const Press done = std::move(it->press);
  captures_.erase(it);
  // A click needs the release over the same widget, and on top there.
  const bool inside = done.object && hitTest(position) == done.object.get();
  // The hit test is already done at this point, so an up handler that hides or moves the object
  // cannot change whether this counts as a click.
  release(done, position, inside);
}

void UiSystem::click(Object& object) {
  const Vec2 at = centreOf(object);
  release(press(object, at), at, true);
}

UiSystem::Press UiSystem::press(Object& object, Vec2 at) {
  Press p{Ref<Object>(&object), {}};
  for (Widget* w : widgetsOn(object)) {
    if (!w->isLive()) continue;
    // Only widgets live at the down are recorded, so one that becomes live during the press gets
    // neither the up nor the click.
    p.widgets.emplace_back(w);
    w->pointerDown(at);
  }
  return p;
}

Vec2 UiSystem::centreOf(const Object& object) const {
  const RectLayout* r = object.getComponent<RectLayout>();
  return r ? r->computeRect(screen_.size).center() : Vec2(0.0f);
}

void UiSystem::release(const Press& p, Vec2 at, bool inside) {
  // All ups go out before the first click. The refs are tested again in each pass, because an
  // earlier handler may have destroyed or hidden a later widget. One that is no longer live still
  // gets its up, with inside false.
  for (const Ref<Widget>& w : p.widgets) {
    if (w) w->pointerUp(at, inside && w->isLive());
  }
  if (!inside) return;
  for (const Ref<Widget>& w : p.widgets) {
    if (w && w->isLive()) w->click();
  }
}

void UiSystem::keyPressed(std::string_view key) {
  sortIfNeeded();
  // Navigation comes first: a key it takes does not reach the shortcuts.
  if (navigationKey(key)) return;
  const auto snapshot = widgets_;
  // When two live buttons share a shortcut, the one drawn on top takes it, and only that one.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    auto* b = dynamic_cast<Button*>(*it);
    if (b && b->isLive() && b->interactable && !b->shortcut.empty() && sameKeyName(b->shortcut, key)) {
      holdDown(key, b->object());
      return;
    }
  }
}

void UiSystem::holdDown(std::string_view key, Object& object) {
  heldShortcuts_.push_back({std::string(key), press(object, centreOf(object))});
}

bool UiSystem::navigationKey(std::string_view key) {
  if (!focus_.active()) return false;
  if (const Vec2 d = FocusNavigator::directionOf(key); d != Vec2(0.0f)) {
    focus_.move(d);
    return true;
  }
  if (sameKeyName(key, "Tab")) {
    focus_.next();
    return true;
  }
  if (sameKeyName(key, "Return") || sameKeyName(key, "Keypad Enter") || sameKeyName(key, "Space") ||
      sameKeyName(key, "PadA")) {
    if (Object* target = focus_.confirmTarget()) holdDown(key, *target);
    // Taken even without a target, so a button whose shortcut is Space is not pressed by that key
    // while the highlight is active.
    return true;
  }
  return false;
}

void UiSystem::padButton(std::string_view button, bool down) {
  // The pad's B is the way back, like Escape, and so is Start, which players press for
  // the pause window in play; its A and cross only navigate.
  const bool back = sameKeyName(button, "B") || sameKeyName(button, "Start");
  // The pad's A is renamed so that it cannot match a shortcut on the keyboard's A; navigationKey
  // knows it as a confirm key. B becomes "Escape" and goes through even when the highlight is
  // inactive, while other buttons stop at the next line.
  std::string key = back ? "Escape" : sameKeyName(button, "A") ? "PadA" : std::string(button);
  if (!sameKeyName(key, "Escape") && !focus_.active()) return;
  if (down) {
    keyPressed(key);
  } else {
    keyReleased(key);
  }
}

void UiSystem::keyReleased(std::string_view key) {
  auto it = std::find_if(heldShortcuts_.begin(), heldShortcuts_.end(),
                         [key](const HeldShortcut& h) { return sameKeyName(h.key, key); });
  if (it == heldShortcuts_.end()) return;
  // Found by key alone, so the up goes to the object that was pressed, even if the highlight or
  // the button's shortcut has changed since.
  const Press done = std::move(it->press);
  heldShortcuts_.erase(it);
  // Like a finger lifted over the button: up, then the click.
  release(done, done.object ? centreOf(*done.object) : Vec2(0.0f), true);
}

void UiSystem::focusLost() {
  sortIfNeeded();
  // Targets are collected before any is clicked, because a click may add or remove widgets and so
  // disturb a loop over widgets_. If one click hides another target, press skips its widgets.
  std::vector<Ref<Object>> targets;
  for (Widget* w : widgets_) {
    auto* b = dynamic_cast<Button*>(w);
    if (b && b->pressOnFocusLoss && b->isLive() && b->interactable) targets.emplace_back(&b->object());
  }
  for (const Ref<Object>& target : targets) {
    if (target) click(*target);
  }
}

Object* UiSystem::findWidgetObject(std::string_view nameOrPath) const {
  Object* found = nullptr;
  // A slash selects lookup by path: "Canvas/Menu" goes to findPath, "Menu" to findObject and then
  // to the scan of all objects. Either way the object counts only if it carries a widget.
  if (nameOrPath.find('/') != std::string_view::npos) {
    found = world_.findPath(nameOrPath);
  } else {
    found = world_.findObject(nameOrPath);
    if (!found) {
      // Inactive objects are not found by name, but a route may press one that is
      // hidden at that moment; it exists, the press is only ignored.
      for (Object* o : world_.allObjects()) {
        if (o->name() == nameOrPath) {
          found = o;
          break;
        }
      }
    }
  }
  if (!found) return nullptr;
  for (const auto& c : found->components()) {
    if (dynamic_cast<const Widget*>(c.get())) return found;
  }
  return nullptr;
}

bool UiSystem::knowsWidget(std::string_view nameOrPath) const { return findWidgetObject(nameOrPath) != nullptr; }

void UiSystem::pressWidget(WidgetPress kind, std::string_view nameOrPath) {
  Object* o = findWidgetObject(nameOrPath);
  if (!o) {
    log_.write("input: no widget object \"" + std::string(nameOrPath) + "\"; press ignored");
    return;
  }
  const Vec2 at = centreOf(*o);
  if (kind == WidgetPress::Up) {
    // The up of a scripted down reaches its widgets however hidden they are now.
    const auto it = std::find_if(scriptedDown_.begin(), scriptedDown_.end(),
                                 [o](const Press& p) { return p.object.get() == o; });
    // Matched by object, oldest first: two scripted downs on one object need two ups. This has to
    // stay ahead of the visibility check, which would swallow the up of an object hidden since its
    // down.
    if (it != scriptedDown_.end()) {
      const Press done = std::move(*it);
      scriptedDown_.erase(it);
      release(done, at, true);
      return;
    }
  }
  if (!o->activeInHierarchy()) {
    log_.write("input: \"" + o->path() + "\" is not visible; press ignored");
    return;
  }
  switch (kind) {
    case WidgetPress::Click: click(*o); break;
    case WidgetPress::Down: scriptedDown_.push_back(press(*o, at)); break;
    case WidgetPress::Up:
      // An up with no down before it: the widgets hear it, but it is no click.
      for (Widget* w : widgetsOn(*o)) {
        if (w->isLive()) w->pointerUp(at, true);
      }
      break;
  }
}

}  // namespace tiptoe
