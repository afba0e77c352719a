/*
 * Keeps a door's open flag and its animator's bool in step. The start method caches the Animator
 * from the door's own object, and OpenDoor and CloseDoor write through that reference without a
 * check, so start has to run before either.
 */
#include "game/world/DoorsLogicScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::game {

void DoorsLogicScript::start() {
  doorAnimator_ = getComponent<Animator>();
  // Every door begins closed, whatever the controller's own start state says.
  doorAnimator_->SetBool(kOpenParameter, false);
}

void DoorsLogicScript::OpenDoor() {
  // Opening a door that is already open writes the same two values again, so callers need not test
  // isOpen first.
  doorAnimator_->SetBool(kOpenParameter, true);
  isOpen = true;
}

void DoorsLogicScript::CloseDoor() {
  doorAnimator_->SetBool(kOpenParameter, false);
  isOpen = false;
}

void registerDoorsLogicScript(TypeRegistry& registry) {
  registerType<DoorsLogicScript>(registry, "DoorsLogicScript", [](TypeBuilder<DoorsLogicScript>& t) {
    t.field("isOpen", &DoorsLogicScript::isOpen);
    t.field("usable", &DoorsLogicScript::usable);
    t.state("doorAnimator", &DoorsLogicScript::doorAnimator_);
    t.op("OpenDoor", &DoorsLogicScript::OpenDoor);
    t.op("CloseDoor", &DoorsLogicScript::CloseDoor);
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "Animator");
  });
}

}  // namespace tiptoe::game
