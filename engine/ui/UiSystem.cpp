#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/KeyName.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Widget.h"

namespace tiptoe {

UiSystem::UiSystem(World& world) : world_(world), log_(world.log()) {}

UiSystem::~UiSystem() {
  if (world_.services().find<UiSystem>() == this) world_.services().remove<UiSystem>();
  if (world_.services().find<UiScreen>() == &screen_) world_.services().remove<UiScreen>();
  if (auto* input = world_.services().find<InputService>(); input && input->pointerHandler() == this) {
    input->setPointerHandler(nullptr);
  }
}

void UiSystem::add(Widget& widget) {
  if (std::find(widgets_.begin(), widgets_.end(), &widget) != widgets_.end()) return;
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
    if (!w->blocksPointer() || !w->isLive()) continue;
    const RectLayout* r = w->object().getComponent<RectLayout>();
    if (r && r->computeRect(screen_.size).contains(position)) return &w->object();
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
  std::erase_if(captures_, [pointer](const Capture& c) { return c.pointer == pointer; });
  Object* target = hitTest(position);
  if (!target) return;
  captures_.push_back({pointer, Ref<Object>(target)});
  for (Widget* w : widgetsOn(*target)) {
    if (w->isLive()) w->pointerDown(position);
  }
}

void UiSystem::pointerMove(int pointer, Vec2 position) {
  for (const Capture& c : captures_) {
    if (c.pointer != pointer || !c.object) continue;
    for (Widget* w : widgetsOn(*c.object)) {
      if (w->isLive()) w->pointerMove(position);
    }
  }
}

void UiSystem::pointerUp(int pointer, Vec2 position) {
  auto it = std::find_if(captures_.begin(), captures_.end(), [pointer](const Capture& c) { return c.pointer == pointer; });
  if (it == captures_.end()) return;
  Object* target = it->object.get();
  captures_.erase(it);
  if (!target) return;
  // A click needs the release over the same widget, and on top there.
  const bool inside = hitTest(position) == target;
  const auto targets = widgetsOn(*target);
  for (Widget* w : targets) {
    if (w->isLive()) w->pointerUp(position, inside);
  }
  if (!inside) return;
  for (Widget* w : targets) {
    if (w->isLive()) w->click();
  }
}

void UiSystem::click(Object& object) {
  const Vec2 at = centreOf(object);
  press(object, at);
  release(object, at);
}

void UiSystem::press(Object& object, Vec2 at) {
  for (Widget* w : widgetsOn(object)) {
    if (w->isLive()) w->pointerDown(at);
  }
}

Vec2 UiSystem::centreOf(const Object& object) const {
  const RectLayout* r = object.getComponent<RectLayout>();
  return r ? r->computeRect(screen_.size).center() : Vec2(0.0f);
}

void UiSystem::release(Object& object, Vec2 at) {
  const auto targets = widgetsOn(object);
  for (Widget* w : targets) {
    if (w->isLive()) w->pointerUp(at, true);
  }
  for (Widget* w : targets) {
    if (w->isLive()) w->click();
  }
}

void UiSystem::keyPressed(std::string_view key) {
  sortIfNeeded();
  const auto snapshot = widgets_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    auto* b = dynamic_cast<Button*>(*it);
    if (b && b->isLive() && b->interactable && !b->shortcut.empty() && sameKeyName(b->shortcut, key)) {
      Object& target = b->object();
      heldShortcuts_.push_back({std::string(key), Ref<Object>(&target)});
      press(target, centreOf(target));
      return;
    }
  }
}

void UiSystem::keyReleased(std::string_view key) {
  auto it = std::find_if(heldShortcuts_.begin(), heldShortcuts_.end(),
                         [key](const HeldShortcut& h) { return sameKeyName(h.key, key); });
  if (it == heldShortcuts_.end()) return;
  Object* target = it->object.get();
  heldShortcuts_.erase(it);
  // Like a finger lifted over the button: up, then the click.
  if (target) release(*target, centreOf(*target));
}

Object* UiSystem::findWidgetObject(std::string_view nameOrPath) const {
  Object* found = nullptr;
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
  if (!o->activeInHierarchy()) {
    log_.write("input: \"" + o->path() + "\" is not visible; press ignored");
    return;
  }
  const Vec2 at = centreOf(*o);
  switch (kind) {
    case WidgetPress::Click: click(*o); break;
    case WidgetPress::Down:
      scriptedDown_.emplace_back(o);
      press(*o, at);
      break;
    case WidgetPress::Up: {
      const auto it = std::find_if(scriptedDown_.begin(), scriptedDown_.end(),
                                   [o](const Ref<Object>& r2) { return r2.get() == o; });
      const bool wasDown = it != scriptedDown_.end();
      if (wasDown) scriptedDown_.erase(it);
      const auto targets = widgetsOn(*o);
      for (Widget* w : targets) {
        if (w->isLive()) w->pointerUp(at, true);
      }
      if (wasDown) {
        for (Widget* w : targets) {
          if (w->isLive()) w->click();
        }
      }
      break;
    }
  }
}

}  // namespace tiptoe
