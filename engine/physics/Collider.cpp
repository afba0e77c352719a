/*
 * Keeps a collider registered with the world's PhysicsWorld from enable to disable, and does
 * nothing when the world has no such service. It also supplies the world centre and a default
 * surface made from the box around the shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace tiptoe {

PhysicsWorld* Collider::physics() const { return world().services().find<PhysicsWorld>(); }

void Collider::onEnable() {
  if (PhysicsWorld* p = physics()) p->addCollider(*this);
}

void Collider::onDisable() {
  if (PhysicsWorld* p = physics()) p->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return object().getComponent<Rigidbody>(); }

Vec3 Collider::worldCenter() const { return object().transformPoint(center); }

void Collider::worldTriangles(std::vector<Vec3>& out) const {
  appendBoxTriangles(object(), center, localHalfExtents(), out);
}

}  // namespace tiptoe
