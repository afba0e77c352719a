/*
 * Keeps one highlighted object and a shown flag, and works out everything else from the UiSystem's
 * widget list on each call. move(), next() and confirmTarget() set the flag and then go through
 * focused(), which checks the stored object again and falls back to the first candidate. Scope,
 * liveness and interactability are therefore read fresh, and nothing has to be told when a window
 * opens or closes.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/input/KeyName.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace tiptoe {

namespace {

// Widgets other than buttons, toggles and sliders are never usable, so a label cannot take the
// highlight.
bool usable(const Widget& w) {
  if (!w.isLive()) return false;
  if (auto* b = dynamic_cast<const Button*>(&w)) return b->interactable;
  if (auto* t = dynamic_cast<const Toggle*>(&w)) return t->interactable;
  if (auto* s = dynamic_cast<const Slider*>(&w)) return s->interactable;
  return false;
}

}  // namespace

bool FocusNavigator::active() const {
  const auto& widgets = ui_.widgets();
  return std::any_of(widgets.begin(), widgets.end(),
                     [](const Widget* w) { return w->isLive() && dynamic_cast<const FocusNavigation*>(w); });
}

const Object* FocusNavigator::scope() const {
  const auto& widgets = ui_.widgets();
  // Walked from the back because later widgets lie on top. The first live navigation found decides
  // alone: if it is not limited to its own controls, the result is null even when one below it is.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    const auto* nav = dynamic_cast<const FocusNavigation*>(*it);
    if (nav && nav->isLive()) return nav->ownControlsOnly ? &nav->object() : nullptr;
  }
  return nullptr;
}

bool FocusNavigator::inScope(const Object& object, const Object* scope) {
  return !scope || &object == scope || object.isDescendantOf(*scope);
}

bool FocusNavigator::isCandidate(const Object& object) const {
  if (!object.getComponent<RectLayout>() || !inScope(object, scope())) return false;
  for (const auto& c : object.components()) {
    if (auto* w = dynamic_cast<const Widget*>(c.get()); w && usable(*w)) return true;
  }
  return false;
}

// An object carrying two usable widgets is listed once, at its first place in widget order.
std::vector<Object*> FocusNavigator::candidates() const {
  std::vector<Object*> out;
  const Object* within = scope();
  for (Widget* w : ui_.widgets()) {
    Object& o = w->object();
    if (usable(*w) && o.getComponent<RectLayout>() && inScope(o, within) && std::find(out.begin(), out.end(), &o) == out.end()) {
      out.push_back(&o);
    }
  }
  return out;
}

// Needs an object with a RectLayout; the candidate tests ensure that for those passed here.
Vec2 FocusNavigator::centreOf(const Object& object) const {
  return object.getComponent<RectLayout>()->computeRect(ui_.screen().size).center();
}

Object* FocusNavigator::focused() {
  if (!shown_ || !active()) return nullptr;
  if (!focus_ || !isCandidate(*focus_)) {
    const auto all = candidates();
    focus_ = Ref<Object>(all.empty() ? nullptr : all.front());
  }
  return focus_.get();
}

void FocusNavigator::move(Vec2 direction) {
  const bool wasShown = shown_;
  shown_ = true;
  Object* from = focused();
  // The key that brings the highlight up must not also move it, hence the flag's old value.
  if (!wasShown || !from) return;
  if (auto* slider = from->getComponent<Slider>(); slider && direction.x != 0.0f && direction.y == 0.0f) {
    const float step = (slider->maxValue() - slider->minValue()) / 20.0f;
    // Whole-number sliders step by one because a twentieth could be rounded away: on 0 to 10 the
    // step is 0.5, and going left from 3 gives 2.5, which rounds back to 3.
    slider->setValue(slider->value() + (slider->wholeNumbers() ? std::copysign(1.0f, direction.x) : direction.x * step));
    return;
  }
  // The nearest control ahead, counting a sideways offset double, so a straight
  // neighbour beats a closer one off to the side.
  const Vec2 here = centreOf(*from);
  Object* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Object* o : candidates()) {
    if (o == from) continue;
    const Vec2 d = centreOf(*o) - here;
    const float ahead = d.x * direction.x + d.y * direction.y;
    // Drops controls that are behind or level with this one, which would otherwise win with a tiny
    // score.
    if (ahead <= 1.0f) continue;
    const float aside = std::fabs(d.x * direction.y - d.y * direction.x);
    // Going right, a control at (100, 0) scores 100, while one at (60, 40) scores 60 + 2 * 40 =
    // 140 and loses although it is nearer.
    const float score = ahead + 2.0f * aside;
    if (score < bestScore) {
      bestScore = score;
      best = o;
    }
  }
  // With nothing ahead the highlight stays put; only next() wraps.
  if (best) focus_ = Ref<Object>(best);
}

void FocusNavigator::next() {
  const bool wasShown = shown_;
  shown_ = true;
  Object* from = focused();
  if (!wasShown || !from) return;
  const auto all = candidates();
  const auto it = std::find(all.begin(), all.end(), from);
  focus_ = Ref<Object>(it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1));
}

Object* FocusNavigator::confirmTarget() {
  // Unlike move() and next(), a confirm acts at once, even when the highlight was hidden.
  shown_ = true;
  return focused();
}

Vec2 FocusNavigator::directionOf(std::string_view name) {
  if (sameKeyName(name, "Up") || sameKeyName(name, "DPadUp")) return {0.0f, -1.0f};
  if (sameKeyName(name, "Down") || sameKeyName(name, "DPadDown")) return {0.0f, 1.0f};
  if (sameKeyName(name, "Left") || sameKeyName(name, "DPadLeft")) return {-1.0f, 0.0f};
  if (sameKeyName(name, "Right") || sameKeyName(name, "DPadRight")) return {1.0f, 0.0f};
  return {0.0f, 0.0f};
}

}  // namespace tiptoe
