/*
 * Each late update puts out the glow of the previous frame, rebuilds the target list from the
 * controller's current offers and sets a pulsing highlight on the new targets. The list has to
 * survive between frames, since it says which objects to put out next time.
 */
#include "game/player/TargetHighlight.h"

#include <cmath>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/visual/MeshRenderer.h"
#include "game/player/BedCamera.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"

namespace tiptoe::game {

namespace {

bool shown(const Ref<Object>& button) { return button && button->activeInHierarchy(); }

// Visits the object and all its descendants, so a target built from several meshes glows as a
// whole.
void eachRenderer(Object& o, const std::function<void(MeshRenderer&)>& f) {
  for (const auto& c : o.components()) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) f(*m);
  }
  for (Object* child : o.children()) eachRenderer(*child, f);
}

}  // namespace

void TargetHighlight::start() { controller = object().getComponent<FirstPersonController>(); }

void TargetHighlight::setGlow(Object& target, float amount) {
  eachRenderer(target, [amount](MeshRenderer& m) { m.highlight = amount; });
}

void TargetHighlight::lateUpdate() {
  // A target may have gone since the last frame, so each reference is tested before use.
  for (const Ref<Object>& t : targets) {
    if (t) setGlow(*t, 0.0f);
  }
  // Clearing comes before the early return, so nothing keeps glowing when the controller or its
  // screen is missing.
  targets.clear();
  FirstPersonController* c = controller.get();
  if (!c || !c->gameplayScreen) return;
  const UIGameplayScript& screen = *c->gameplayScreen;
  if (Object* item = c->itemInView(); item && screen.pickButton && screen.pickButton->object().activeInHierarchy()) {
    targets.emplace_back(item);
  }
  if (c->targetDoor && shown(screen.doorButtonObject)) targets.emplace_back(&c->targetDoor->object());
  if (c->targetLock && shown(screen.lockButtonObject)) targets.emplace_back(&c->targetLock->object());
  // A bed stops glowing once the player is hidden in it, even though it is still the current bed.
  if (c->currentBed && !c->isHidden && shown(screen.hideButtonObject)) targets.emplace_back(&c->currentBed->object());
  // Swings between 0.5 and 1, so a target never goes dark mid-pulse; at pulseSpeed 4 one cycle
  // takes about 1.57 s. Unscaled time keeps the rhythm independent of the time scale.
  const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(time().unscaledTime) * pulseSpeed);
  for (const Ref<Object>& t : targets) setGlow(*t, strength * pulse);
}

void registerTargetHighlight(TypeRegistry& registry) {
  registerType<TargetHighlight>(registry, "TargetHighlight", [](TypeBuilder<TargetHighlight>& t) {
    t.field("strength", &TargetHighlight::strength);
    t.field("pulseSpeed", &TargetHighlight::pulseSpeed);
    t.state("targets", &TargetHighlight::targets);
    t.state("controller", &TargetHighlight::controller);
  });
}

}  // namespace tiptoe::game
