/*
 * Forwards the component's calls to the world's PhysicsWorld and keeps no motion state of its own.
 * The service is looked up anew on each call; without one, setters and forces do nothing and
 * getters answer zero or false. Enabling and disabling both request the same refresh of the whole
 * object.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace tiptoe {

PhysicsWorld* Rigidbody::physics() const { return world().services().find<PhysicsWorld>(); }

void Rigidbody::onEnable() {
  if (PhysicsWorld* p = physics()) p->refreshObject(object());
}

void Rigidbody::onDisable() {
  if (PhysicsWorld* p = physics()) p->refreshObject(object());
}

Vec3 Rigidbody::velocity() const {
  const PhysicsWorld* p = physics();
  return p ? p->bodyVelocity(*this) : Vec3(0.0f);
}

void Rigidbody::setVelocity(Vec3 v) {
  if (PhysicsWorld* p = physics()) p->setBodyVelocity(*this, v);
}

Vec3 Rigidbody::angularVelocity() const {
  const PhysicsWorld* p = physics();
  return p ? p->bodyAngularVelocity(*this) : Vec3(0.0f);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (PhysicsWorld* p = physics()) p->setBodyAngularVelocity(*this, w);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // A null point marks a force given without a position; addForceAtPosition passes a pointer to
  // its own parameter, valid only during the call.
  if (PhysicsWorld* p = physics()) p->applyBodyForce(*this, force, nullptr, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (PhysicsWorld* p = physics()) p->applyBodyForce(*this, force, &worldPoint, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (PhysicsWorld* p = physics()) p->applyBodyTorque(*this, torque, mode);
}

bool Rigidbody::isSleeping() const {
  const PhysicsWorld* p = physics();
  return p && p->bodySleeping(*this);
}

}  // namespace tiptoe
