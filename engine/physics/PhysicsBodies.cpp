// The Rigidbody side of PhysicsWorld: velocities, forces and impulses.
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace tiptoe {

namespace {

/// The body's Bullet object after bringing it up to date with its fields, so an
/// impulse right after `mass = 1` uses the new mass.
btRigidBody* liveBody(PhysicsWorld::Impl& impl, const Rigidbody& body) {
  PhysicsEntry* e = impl.bodyEntry(body);
  if (!e) return nullptr;
  // Rebuilding comes first and the Bullet object is read from the entry only at the end, so no
  // pointer is held across these steps.
  if (!impl.upToDate(*e)) impl.rebuild(*e);
  impl.owner.sync();
  // The entry remembers the values last applied; comparing them here catches a field edited since,
  // without waiting for the next step.
  if (e->body && (body.mass != e->mass || body.drag != e->drag || body.angularDrag != e->angularDrag ||
                  body.useGravity != e->useGravity)) {
    impl.applyBodyProperties(*e);
  }
  // upcast gives null for a collision object that is not a rigid body, so callers must check the
  // result.
  return e->co ? btRigidBody::upcast(e->co.get()) : nullptr;
}

}  // namespace

// Reads the entry as it stands, without the refresh liveBody does, and answers zero when there is
// no rigid body.
Vec3 PhysicsWorld::bodyVelocity(const Rigidbody& body) const {
  const PhysicsEntry* e = impl_->bodyEntry(body);
  const btRigidBody* rb = e && e->co ? btRigidBody::upcast(e->co.get()) : nullptr;
  if (!rb) return Vec3(0.0f);
  return fromBt(e->kind == PhysicsEntry::Kind::Dynamic ? rb->getLinearVelocity() : rb->getInterpolationLinearVelocity());
}

Vec3 PhysicsWorld::bodyAngularVelocity(const Rigidbody& body) const {
  const PhysicsEntry* e = impl_->bodyEntry(body);
  const btRigidBody* rb = e && e->co ? btRigidBody::upcast(e->co.get()) : nullptr;
  return rb ? fromBt(rb->getAngularVelocity()) : Vec3(0.0f);
}

void PhysicsWorld::setBodyVelocity(const Rigidbody& body, Vec3 v) {
  if (!isFinite(v)) {
    world_.log().write("physics: non-finite velocity for the Rigidbody on \"" + body.object().path() + "\" ignored");
    return;
  }
  // Static and kinematic bodies ignore the call without a log line, as they are not driven by
  // velocity from the solver.
  if (btRigidBody* rb = liveBody(*impl_, body); rb && !rb->isStaticOrKinematicObject()) {
    rb->setLinearVelocity(toBt(v));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    rb->activate(true);
  }
}

void PhysicsWorld::setBodyAngularVelocity(const Rigidbody& body, Vec3 w) {
  if (!isFinite(w)) {
    world_.log().write("physics: non-finite angular velocity for the Rigidbody on \"" + body.object().path() +
                       "\" ignored");
    return;
  }
  if (btRigidBody* rb = liveBody(*impl_, body); rb && !rb->isStaticOrKinematicObject()) {
    rb->setAngularVelocity(toBt(w));
    rb->activate(true);
  }
}

void PhysicsWorld::applyBodyForce(const Rigidbody& body, Vec3 force, const Vec3* point, ForceMode mode) {
  if (!isFinite(force) || (point && !isFinite(*point))) {
    world_.log().write("physics: non-finite force for the Rigidbody on \"" + body.object().path() + "\" ignored");
    return;
  }
  btRigidBody* rb = liveBody(*impl_, body);
  if (!rb || rb->isStaticOrKinematicObject()) return;
  const float dt = world_.time().physicsStep;
  const float mass = body.mass;
  // Everything becomes an impulse: Bullet clears accumulated forces after each
  // step, and an impulse of F dt is the same push without depending on when in the
  // frame the call came.
  btVector3 impulse = toBt(force);
  // With mass 2 and a step of 0.02 s, a value of 10 changes the speed by 0.1 m/s as Force, 5 as
  // Impulse, 10 as VelocityChange and 0.2 as Acceleration, since Bullet divides the impulse by the
  // mass.
  switch (mode) {
    case ForceMode::Force: impulse *= dt; break;
    case ForceMode::Impulse: break;
    case ForceMode::VelocityChange: impulse *= mass; break;
    case ForceMode::Acceleration: impulse *= mass * dt; break;
  }
  if (point) {
    // Bullet wants the lever arm from the centre of mass, in world axes, not the world point
    // itself.
    rb->applyImpulse(impulse, toBt(*point) - rb->getCenterOfMassPosition());
  } else {
    rb->applyCentralImpulse(impulse);
  }
  rb->activate(true);
}

void PhysicsWorld::applyBodyTorque(const Rigidbody& body, Vec3 torque, ForceMode mode) {
  if (!isFinite(torque)) {
    world_.log().write("physics: non-finite torque for the Rigidbody on \"" + body.object().path() + "\" ignored");
    return;
  }
  btRigidBody* rb = liveBody(*impl_, body);
  if (!rb || rb->isStaticOrKinematicObject()) return;
  btVector3 t = toBt(torque);
  // Impulse matches none of these branches and goes through unscaled.
  if (mode == ForceMode::Force) t *= world_.time().physicsStep;
  if (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration) {
    // Spin changes whatever the inertia: go through it.
    t = rb->getInvInertiaTensorWorld().inverse() * t;
    if (mode == ForceMode::Acceleration) t *= world_.time().physicsStep;
  }
  rb->applyTorqueImpulse(t);
  rb->activate(true);
}

// Only a dynamic body can count as sleeping; a missing, static or kinematic one answers false.
bool PhysicsWorld::bodySleeping(const Rigidbody& body) const {
  const PhysicsEntry* e = impl_->bodyEntry(body);
  return e && e->co && e->kind == PhysicsEntry::Kind::Dynamic && !e->co->isActive();
}

// Unlike bodySleeping, this looks the entry up by collider and does not ask for a dynamic body, so
// static colliders can count as resting too.
bool PhysicsWorld::colliderResting(const Collider& collider) const {
  const PhysicsEntry* e = impl_->find(collider);
  return e && e->co && !e->co->isActive();
}

}  // namespace tiptoe
