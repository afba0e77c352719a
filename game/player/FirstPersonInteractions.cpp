// What the player does through the view ray and the hand: the pick, door and lock
// offers, carrying, the throw power meter and throwing, doors and locks.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/view/Camera.h"
#include "game/TagsAndLayers.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"

namespace tiptoe::game {

namespace {
constexpr float kPickReach = 2.8f;       ///< m along the view ray
constexpr float kDoorReach = 2.5f;       ///< m, doors and locks alike
constexpr float kCarrySpeed = 3.0f;      ///< m/s the held item catches up with the hold point
constexpr float kCarryTurnRate = 1.5f;   ///< on the time since the game started
constexpr float kCarrySnapDistance = 3.0f;  ///< m: farther than this, the item jumps to the hold point
constexpr float kMeterTop = 2.3f;        ///< throw power at the top of the meter
constexpr float kMeterStep = 0.07f;      ///< per frame, up and down
constexpr float kThrowForward = 10.0f;   ///< impulse per unit of power along the view
constexpr float kThrowLift = 5.0f;       ///< upward impulse per unit of power

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  if (length <= maxStep || length == 0.0f) return to;
  return from + d / length * maxStep;
}
}  // namespace

// ---- the view ray ----

void FirstPersonController::CheckPickTarget() {
  PhysicsWorld& physics = world().services().get<PhysicsWorld>();
  const auto hit = physics.raycast(viewRay.origin, viewRay.direction, kPickReach, kAllLayers, TriggerHits::Ignore);
  Button& pick = *gameplayScreen->pickButton;
  if (!hit) {
    pick.object().setActive(false);
    return;
  }
  if (hit->object->tag() == tags::kPick && !isHolding) {
    heldItem = hit->object;  // the item in view
    pick.object().setActive(true);
    if (!pickListenerSet) {
      pick.addAction([self = Ref<FirstPersonController>(this)] {
        if (self) self->PickUpItem();
      });
      pickListenerSet = true;
    }
  }
  // Anything else (a wall behind the item, say) leaves the offer as it was.
}

void FirstPersonController::CheckDoorTarget() {
  PhysicsWorld& physics = world().services().get<PhysicsWorld>();
  const auto hit = physics.raycast(viewRay.origin, viewRay.direction, kDoorReach,
                                   world().layers().maskOf({layers::kDoorMain}));
  DoorsLogicScript* door = hit && hit->object->tag() == tags::kDoor ? hit->object->getComponent<DoorsLogicScript>() : nullptr;
  if (!door) {
    targetDoor = nullptr;
    gameplayScreen->doorButtonObject->setActive(false);
    doorButton->removeAllRuntimeActions();
    doorListenerSet = false;
    return;
  }
  targetDoor = door;
  // A locked door is not offered; turning from an open door straight to a locked one
  // must not leave the old offer standing on the new target.
  gameplayScreen->doorButtonObject->setActive(door->usable);
  if (!doorListenerSet) {
    doorButton->addAction([self = Ref<FirstPersonController>(this)] {
      if (self) self->ControlDoor();
    });
    doorListenerSet = true;
  }
}

void FirstPersonController::CheckLockTarget() {
  PhysicsWorld& physics = world().services().get<PhysicsWorld>();
  const auto hit = physics.raycast(viewRay.origin, viewRay.direction, kDoorReach,
                                   world().layers().maskOf({layers::kLock}));
  LocksScript* lock = hit && hit->object->tag() == tags::kLock ? hit->object->getComponent<LocksScript>() : nullptr;
  const Object* icon = lock ? keyIcon(lock->keyType) : nullptr;
  if (lock) targetLock = lock;
  // Without the key the offer is withdrawn too: from one lock straight to the next,
  // the button must not open a lock whose key the player lacks.
  if (!lock || !icon || !icon->activeSelf()) {
    if (!lock) targetLock = nullptr;
    gameplayScreen->lockButtonObject->setActive(false);
    lockButton->removeAllRuntimeActions();
    lockListenerSet = false;
    return;
  }
  gameplayScreen->lockButtonObject->setActive(true);
  if (!lockListenerSet) {
    lockButton->addAction([self = Ref<FirstPersonController>(this)] {
      if (self) self->OpenLock();
    });
    lockListenerSet = true;
  }
}

Object* FirstPersonController::keyIcon(int keyType) const {
  switch (keyType) {
    case 0: return gameplayScreen->goldKeyIcon.get();
    case 1: return gameplayScreen->redKeyIcon.get();
    case 2: return gameplayScreen->greenKeyIcon.get();
    case 3: return gameplayScreen->safeKeyIcon.get();
    default: return nullptr;
  }
}

// ---- carrying ----

Object* FirstPersonController::itemInView() const { return isHolding ? nullptr : heldItem.get(); }
Object* FirstPersonController::itemInHand() const { return isHolding ? heldItem.get() : nullptr; }

void FirstPersonController::MoveHeldItem() {
  // The camera object holds the hold point and the empty hands; a held item is its third child.
  if (object().children().empty() || object().children().front()->children().size() != 3) return;
  if (!itemInHand()) return;
  Object& item = *itemInHand();
  const Vec3 target = holdPoint->position();
  const Quat targetRotation = holdPoint->rotation();
  const Vec3 offset = item.position() - target;
  if (glm::dot(offset, offset) < 1e-10f && std::abs(glm::dot(item.rotation(), targetRotation)) > 0.999999f) return;

  item.setPosition(moveTowards(item.position(), target, kCarrySpeed * time().frameDelta));
  const float turn = std::clamp(kCarryTurnRate * static_cast<float>(time().gameTime), 0.0f, 1.0f);
  item.setRotation(glm::slerp(item.rotation(), targetRotation, turn));
  if (glm::length(item.position() - target) >= kCarrySnapDistance) item.setPositionAndRotation(target, targetRotation);
}

void FirstPersonController::PickUpItem() {
  if (!itemInView()) return;
  Object& item = *itemInView();
  if (Rigidbody* body = item.getComponent<Rigidbody>()) {
    body->angularDrag = 10.0f;
    body->drag = 10.0f;
    body->useGravity = false;
    body->mass = 0.0f;  // kinematic: it follows the hand
  }
  emptyHandsObject->setActive(false);
  isHolding = true;

  item.setPosition(holdPoint->position());
  item.setLocalRotation(holdPoint->rotation());
  item.setParent(holdPoint->parent());

  Button& pick = *gameplayScreen->pickButton;
  pick.removeAllRuntimeActions();
  pickListenerSet = false;
  pick.object().setActive(false);
  gameplayScreen->throwButton->object().setActive(true);
  throwPowerSlider->object().setActive(false);
}

// ---- throwing ----

void FirstPersonController::DropButtonDown() {
  if (isCharging) return;
  throwChargeHandle = startSequence(ThrowChargeSequence());
  throwPowerSlider->object().setActive(true);
}

Sequence FirstPersonController::ThrowChargeSequence() {
  isCharging = true;
  Slider& meter = *throwPowerSlider;
  meter.setValue(0.0f);
  bool rising = true;
  for (;;) {
    // A hundredth of a frame: in effect the next frame, paused or not.
    co_await wait(time().frameDelta / 100.0);
    if (rising) {
      meter.setValue(meter.value() + kMeterStep);
      if (meter.value() >= kMeterTop) rising = false;
    } else {
      meter.setValue(meter.value() - kMeterStep);
      if (meter.value() <= 0.0f) rising = true;
    }
    if (rising && meter.value() <= 0.0f) break;
  }
  // Back at the bottom: a fresh meter takes over from 0.
  isCharging = false;
  throwChargeHandle = startSequence(ThrowChargeSequence());
}

void FirstPersonController::DropButtonUp() {
  throwChargeHandle.stop();
  isCharging = false;
  throwPower = throwPowerSlider->value();
  throwPowerSlider->object().setActive(false);
  // The release of a press that outlived its button (the player hid in a bed, the
  // level ended): the press ends and the meter stops, but nothing is thrown, so the
  // hidden item stays in the hand and the empty hands stay off.
  if (!gameplayScreen->throwButton->isLive()) return;
  ThrowItem();
}

void FirstPersonController::ThrowItem() {
  if (!itemInHand()) return;
  Object& item = *itemInHand();
  Rigidbody* body = item.getComponent<Rigidbody>();
  if (body) {
    body->useGravity = true;
    body->mass = 1.0f;
    body->drag = 0.05f;
    body->angularDrag = 0.0f;
  }
  emptyHandsObject->setActive(true);
  animator->SetTrigger("Throw");
  isHolding = false;
  audioSource->PlayOneShot(throwClip);

  item.setParent(nullptr);
  const Vec3 forward = cameraObject().forward();
  if (body) {
    const Vec3 impulse = Vec3(forward.x * kThrowForward, forward.y + kThrowLift, forward.z * kThrowForward) * throwPower;
    body->addForce(impulse, ForceMode::Impulse);
  }
  pickListenerSet = false;
  gameplayScreen->throwButton->object().setActive(false);
}

// ---- doors and locks ----

void FirstPersonController::ControlDoor() {
  if (DoorsLogicScript* door = targetDoor.get()) {
    if (door->isOpen) {
      door->CloseDoor();
    } else {
      door->OpenDoor();
    }
  }
  audioSource->PlayOneShot(doorClip);
}

void FirstPersonController::OpenLock() {
  LocksScript* lock = targetLock.get();
  if (!lock) return;
  lock->OpenLock();
  audioSource->PlayOneShot(lockClip);
  if (lock->winsLevel) WinGame();
  if (lock->standalone) {
    ++locksOpened;
    if (locksOpened >= 3) WinGame();
  }
}

}  // namespace tiptoe::game
