#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FixedStepper.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/ScheduledCalls.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace tiptoe {

class TypeRegistry;

/// The running world: every object, the frame loop and the clock.
///
/// One frame, in this order (the same every run, so a seeded headless run repeats
/// exactly):
///  1. clock: frame counter, unscaled time, game time += frame time x time scale
///  2. systems' frameBegin (input, UI events)
///  3. physics steps owed by the accumulator; each: pending starts, components'
///     physicsStep, systems' physicsStep (simulation, triggers)
///  4. pending starts, then every update
///  5. systems' afterUpdate (animation)
///  6. due sequences, then due scheduled calls and delayed destroys
///  7. pending starts, then every lateUpdate; systems' lateUpdate
///  8. end of frame: destroys (disable, destroy hooks, removal), then queued
///     end-of-frame work (scene changes), then systems' frameEnd
///
/// Within a phase components run in creation order: scene-file order depth first,
/// then copies and added components in the order they were made.
class World {
 public:
  explicit World(const TypeRegistry* types = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  /// A new active object, live at once (components added to it wake at once).
  Object& create(std::string name, Object* parent = nullptr);
  /// A new object whose hooks wait for finishConstruction on its root: loaders and
  /// template copies fill in fields first, then wake everything together.
  Object& createUnfinished(std::string name, Object* parent = nullptr);
  /// Ends construction of `root`'s subtree and runs wake/enable for what is active.
  void finishConstruction(Object& root);
  /// Destroys the object and its subtree at the end of this frame, or at the end of
  /// the first frame at or after `delay` s of game time.
  void destroy(Object& object, double delay = 0.0);
  void destroy(Component& component);

  /// First object active in the hierarchy with this name, in creation order.
  Object* findObject(std::string_view name) const;
  /// First active object with this tag.
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// An object by "Root/Child/Name", active or not.
  Object* findPath(std::string_view path) const;
  const std::vector<Object*>& roots() const { return roots_; }
  /// Every live object, in creation order.
  std::vector<Object*> allObjects() const;
  std::size_t objectCount() const { return objects_.size(); }

  // The frame.
  /// Runs one frame of `dt` s of real (or fixed headless) time.
  void runFrame(double dt);
  /// Runs `start` for every component still waiting to start.
  void flushStarts();
  /// Queues work for the end of this frame, after the destroys.
  void atEndOfFrame(std::function<void()> work);
  /// Calls `hook` on each live, started component of `object` (starting pending
  /// ones first); for trigger and mover-hit delivery.
  void deliver(Object& object, const std::function<void(Component&)>& hook);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
  void setPhysicsStep(float step);
  /// Marks "now" as the start of the level (time since level load becomes 0).
  void markLevelLoaded() { time_.levelStartTime = time_.gameTime; }

  Log& log() { return log_; }
  Random& random() { return random_; }
  Services& services() { return services_; }
  LayerNames& layers() { return layers_; }
  const LayerNames& layers() const { return layers_; }
  const TypeRegistry* types() const { return types_; }
  SequenceRunner& sequences() { return sequences_; }
  ScheduledCalls& scheduled() { return scheduled_; }
  /// Bumped whenever any object's world pose changes; physics syncs when it moved.
  std::uint64_t poseEpoch() const { return poseEpoch_; }

  void addSystem(WorldSystem& system);
  void removeSystem(WorldSystem& system);

  /// Runs the destroys now, as at the end of a frame (for teardown and tests).
  void processDestroys();
  /// Destroys every object, persistent ones too, with their hooks.
  void clear();

 private:
  friend class Object;
  friend class Component;

  Object& makeObject(std::string name, Object* parent, bool constructing);
  void registerComponent(Component& c);
  void activateComponent(Component& c);
  void activateSubtree(Object& o);
  void deactivateSubtree(Object& o);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void queueStart(Component& c);
  void requestDestroy(Object& o);
  void requestDestroy(Component& c);
  void destroyNow(Object& o);
  void destroyComponentNow(Component& c);
  void runTickList(std::vector<Component*>& list, void (Component::*hook)());
  void runPhysicsStep();
  void runDueDestroys();
  void runEndOfFrame();
  void unlink(Object& o);

  const TypeRegistry* types_;
  Time time_;
  FixedStepper stepper_;
  Log log_;
  Random random_;
  Services services_;
  LayerNames layers_;
  SequenceRunner sequences_;
  ScheduledCalls scheduled_;
  std::vector<WorldSystem*> systems_;

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Object*> roots_;
  std::uint64_t nextOrder_ = 1;
  std::uint64_t poseEpoch_ = 1;

  std::vector<Component*> pendingStarts_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> physicsList_;

  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Object*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::function<void()>> endOfFrame_;
};

}  // namespace tiptoe
