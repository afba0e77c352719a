#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace tiptoe {

class Object;
class World;
struct Time;
class TypeInfo;
class Log;
class Random;

/// A behaviour attached to an object. Subclasses override the hooks they need;
/// per-frame hooks cost nothing for components that do not override them.
///
/// Lifecycle (see World for the frame order): wake once when the object is first
/// active, enable/disable with the object's activity and the enabled flag, start once
/// before the first physics step, trigger hook or frame update, destroy at the end of
/// the frame in which destruction was asked for.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Hooks. Public so the engine can tell at compile time which ones a type overrides.
  virtual void wake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void physicsStep() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onTriggerEnter(Object& /*other*/) {}
  virtual void onTriggerExit(Object& /*other*/) {}
  virtual void onMoverHit(const MoverHit& /*hit*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  Object& object() const { return *object_; }
  World& world() const;
  const Time& time() const;
  Log& log() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, on an object active in the hierarchy, and not being destroyed.
  bool isLive() const;
  bool hasStarted() const { return started_; }
  bool isDestroyRequested() const { return destroyRequested_; }

  /// The reflected type, or null for a type that was never registered.
  const TypeInfo* typeInfo() const { return typeInfo_; }
  std::string_view typeName() const;

  // Components on the same object, its children (self first, depth first) or its
  // parents (self first). Inactive objects count too, like the scenes expect.
  template <class T> T* getComponent() const;
  template <class T> T* getComponentInChildren() const;
  template <class T> T* getComponentInParent() const;

  /// Starts a timed sequence owned by this component; its first step runs now.
  SequenceHandle startSequence(Sequence sequence);
  /// Calls the registered operation `op` after `delay` s of game time; with a
  /// positive `period`, again every `period` s after that. Throws MetaError for an
  /// unknown operation or a negative delay.
  void schedule(std::string_view op, double delay, double period = 0.0);
  void cancelScheduled(std::string_view op);
  bool isScheduled(std::string_view op) const;

  std::shared_ptr<LifeBlock> lifeBlock();
  std::uint64_t creationOrder() const { return order_; }
  std::uint32_t hookMask() const { return hookMask_; }

 private:
  friend class Object;
  friend class World;
  friend class SequenceRunner;

  Object* object_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  std::shared_ptr<LifeBlock> life_;
  std::uint64_t order_ = 0;
  std::uint32_t hookMask_ = 0;
  bool enabled_ = true;
  bool woke_ = false;
  bool enableDelivered_ = false;
  bool startQueued_ = false;
  bool started_ = false;
  bool destroyRequested_ = false;
  std::uint32_t liveSequences_ = 0;
};

/// Which tick lists a component type joins, from the hooks it overrides.
template <class T>
constexpr std::uint32_t hookMaskOf() {
  std::uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
    mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::physicsStep), decltype(&Component::physicsStep)>)
    mask |= kHookPhysicsStep;
  return mask;
}

}  // namespace tiptoe
