/*
 * Keeps an object's place in the hierarchy, its transform and its components, and hands waking,
 * disabling and destroying to the World. The local position, rotation and scale are the source;
 * the world matrix is a cache that a change marks stale for the whole subtree and the next read
 * rebuilds. Switching activity or parent compares the object's own flag with its parent's
 * effective state, and calls the World only when the outcome changes.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace tiptoe {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() {
  if (life_) life_->object = nullptr;
}

// Made on first request and then shared, so every Ref to this object sees the pointer cleared by
// the destructor.
std::shared_ptr<LifeBlock> Object::lifeBlock() {
  if (!life_) {
    life_ = std::make_shared<LifeBlock>();
    life_->object = this;
  }
  return life_;
}

void Object::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // During construction or after a destroy request only the flag is recorded; no hooks run from
  // here.
  if (constructing_ || destroyRequested_) return;
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  if (active && parentActive) {
    world_->activateSubtree(*this);
  } else if (!active && activeInHierarchy_) {
    world_->deactivateSubtree(*this);
  }
}

Object* Object::root() {
  Object* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void Object::setParent(Object* parent, bool keepWorldPose) {
  // Parenting to itself or to a descendant would close a loop, and the walks up the parent chain
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
  // Read before relinking, since both are worked out through the current parent. Scale is not
  // carried over: the local scale stays, so the world size may change.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  world_->unlink(*this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    world_->roots_.push_back(this);
  }
  if (keepWorldPose) {
    setPositionAndRotation(worldPos, worldRot);
  } else {
    markPoseDirty();
  }
  if (constructing_ || destroyRequested_) return;
  const bool shouldBeActive = activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (shouldBeActive && !activeInHierarchy_) world_->activateSubtree(*this);
  if (!shouldBeActive && activeInHierarchy_) world_->deactivateSubtree(*this);
}

Object* Object::findChild(std::string_view name) const {
  for (Object* c : children_) {
    if (c->name_ == name && !c->destroyRequested_) return c;
  }
  return nullptr;
}

// Takes one name per pass: "Arm/Hand" finds the child "Arm", then "Hand" below it. An empty path
// returns this object itself.
Object* Object::findDescendant(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

bool Object::isDescendantOf(const Object& other) const {
  for (const Object* o = parent_; o; o = o->parent_) {
    if (o == &other) return true;
  }
  return false;
}

// ---- transform ----

void Object::markPoseDirty() {
  // Versions bump on every change, also of an object already dirty: whoever read
  // the version since it got dirty (the physics world syncing) must see this move.
  worldDirty_ = true;
  ++poseVersion_;
  ++world_->poseEpoch_;
  for (Object* c : children_) c->markPoseDirty();
}

void Object::updateWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  // Asking the parent through localToWorld refreshes stale ancestors first.
  worldMatrix_ = parent_ ? parent_->localToWorld() * local : local;
  worldDirty_ = false;
}

const Mat4& Object::localToWorld() const {
  if (worldDirty_) updateWorldMatrix();
  return worldMatrix_;
}

void Object::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  markPoseDirty();
}

void Object::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  markPoseDirty();
}

void Object::setLocalScale(Vec3 s) {
  localScale_ = s;
  markPoseDirty();
}

Vec3 Object::position() const { return Vec3(localToWorld()[3]); }

// Composed from the quaternions rather than taken from the world matrix, which also contains
// scale.
Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Object::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Object::setPosition(Vec3 p) {
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local (14 - 10) / 2 =
  // 2. A zero scale above has no inverse.
  setLocalPosition(parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1.0f)) : p);
}

void Object::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Writes both parts before marking the pose dirty, so the version rises once instead of twice.
void Object::setPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    localPosition_ = Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1.0f));
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  markPoseDirty();
}

Vec3 Object::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Object::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

// ---- components ----

Component& Object::addComponent(std::unique_ptr<Component> c, std::uint32_t hookMask) {
  Component& ref = *c;
  c->object_ = this;
  c->hookMask_ = hookMask;
  // typeid on the reference gives the component's dynamic type, not the Component base.
  if (const TypeRegistry* types = world_->types()) c->typeInfo_ = types->find(std::type_index(typeid(ref)));
  components_.push_back(std::move(c));
  world_->registerComponent(ref);
  // An object still under construction or inactive only registers the component; activation is not
  // done here.
  if (!constructing_ && activeInHierarchy_ && !destroyRequested_) world_->activateComponent(ref);
  return ref;
}

void Object::destroyComponent(Component& c) { world_->requestDestroy(c); }

}  // namespace tiptoe
