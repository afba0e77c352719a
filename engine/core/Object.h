#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tiptoe {

class World;

/// A thing in the world: a name, a tag, a layer (0..31), an active flag, a
/// transform in a parent/children hierarchy, and components. Objects belong to their
/// World; they are made with World::create and removed with World::destroy.
class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer);
  /// "Parent/Child/Name" from the root.
  std::string path() const;

  // Activity. Switching runs wake/enable or disable for the whole subtree inside the call.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  /// Survives scene loads (roots only; a child follows its root).
  bool persistent() const { return persistent_; }
  void setPersistent(bool on) { persistent_ = on; }
  bool isDestroyRequested() const { return destroyRequested_; }

  // Hierarchy.
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  Object* root();
  /// Re-parents; keeps the world pose unless `keepWorldPose` is false.
  void setParent(Object* parent, bool keepWorldPose = true);
  Object* findChild(std::string_view name) const;
  /// A descendant by "Child/Grandchild" path.
  Object* findDescendant(std::string_view path) const;
  bool isDescendantOf(const Object& other) const;

  // Transform, local and world.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setPositionAndRotation(Vec3 p, Quat q);
  const Mat4& localToWorld() const;
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  /// Bumped whenever this object's world pose changes (also through a parent).
  std::uint64_t poseVersion() const { return poseVersion_; }

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  /// Adds an already made component; the World's type registry names it if it can.
  Component& addComponent(std::unique_ptr<Component> c, std::uint32_t hookMask);
  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren() const;
  template <class T> T* getComponentInParent() const;
  template <class T> std::vector<T*> getComponents() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Removes one component at the end of the frame.
  void destroyComponent(Component& c);

  std::shared_ptr<LifeBlock> lifeBlock();
  std::uint64_t creationOrder() const { return order_; }

 private:
  friend class World;
  void markPoseDirty();
  void updateWorldMatrix() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool constructing_ = true;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  std::uint64_t order_ = 0;

  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable Mat4 worldMatrix_{1.0f};
  mutable bool worldDirty_ = true;
  std::uint64_t poseVersion_ = 1;

  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeBlock> life_;
};

// ---- templates ----

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  addComponent(std::move(c), hookMaskOf<T>());
  return ref;
}

template <class T>
T* Object::getComponent() const {
  for (const auto& c : components_) {
    if (c->isDestroyRequested()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->isDestroyRequested()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* Object::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (Object* child : children_) {
    if (T* t = child->getComponentInChildren<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_) {
    if (T* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T>
T* Component::getComponentInChildren() const { return object_->getComponentInChildren<T>(); }
template <class T>
T* Component::getComponentInParent() const { return object_->getComponentInParent<T>(); }

}  // namespace tiptoe
