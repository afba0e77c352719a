/*
 * Owns the objects and takes them through each frame: clock, physics steps, updates, sequences and
 * scheduled calls, late updates, then destruction. A component gets wake, onEnable and a queued
 * start, with flags set before each hook so that nested calls don't repeat it. Destroying has two
 * stages: a request marks the subtree and stops its timed work, and processDestroys later runs the
 * last hooks and frees the memory. Raw pointers in the tick lists therefore stay valid while hooks
 * run.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/TypeRegistry.h"

namespace tiptoe {

World::World(const TypeRegistry* types)
    : types_(types ? types : &TypeRegistry::global()), sequences_(*this), scheduled_(*this) {
  time_.physicsStep = static_cast<float>(stepper_.step());
}

World::~World() {
  // Services and systems may already be gone; components must not reach them now.
  services_ = Services();
  systems_.clear();
  clear();
}

// ---- objects ----

Object& World::makeObject(std::string name, Object* parent, bool constructing) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& o = *owned;
  o.order_ = nextOrder_++;
  // An object added below an unfinished one is unfinished too, and stays asleep until
  // finishConstruction reaches it.
  o.constructing_ = constructing || (parent && parent->constructing_);
  o.parent_ = parent;
  objects_.push_back(std::move(owned));
  if (parent) {
    parent->children_.push_back(&o);
  } else {
    roots_.push_back(&o);
  }
  if (!o.constructing_ && (!parent || parent->activeInHierarchy_) && !(parent && parent->destroyRequested_)) {
    o.activeInHierarchy_ = true;
  }
  // A child made under a dying parent needs no queue entry of its own, since it goes when the
  // parent's subtree does.
  if (parent && parent->destroyRequested_) o.destroyRequested_ = true;
  return o;
}

Object& World::create(std::string name, Object* parent) { return makeObject(std::move(name), parent, false); }

Object& World::createUnfinished(std::string name, Object* parent) {
  return makeObject(std::move(name), parent, true);
}

void World::finishConstruction(Object& root) {
  // The whole subtree is cleared of the flag before anything wakes, because activateSubtree turns
  // back at any object still under construction.
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->constructing_ = false;
    o->activeInHierarchy_ = false;
    for (Object* c : o->children_) stack.push_back(c);
  }
  if (root.destroyRequested_) return;
  if (root.activeSelf_ && (!root.parent_ || root.parent_->activeInHierarchy_)) activateSubtree(root);
}

void World::registerComponent(Component& c) {
  c.order_ = nextOrder_++;
  if (c.hookMask_ & kHookUpdate) updateList_.push_back(&c);
  if (c.hookMask_ & kHookLateUpdate) lateList_.push_back(&c);
  if (c.hookMask_ & kHookPhysicsStep) physicsList_.push_back(&c);
}

void World::activateComponent(Component& c) {
  // wake comes once, even to a disabled component; only onEnable depends on enabled_. The
  // conditions below are read after wake because it may change them.
  if (!c.woke_) {
    c.woke_ = true;
    c.wake();
  }
  if (c.enabled_ && !c.enableDelivered_ && !c.destroyRequested_ && c.object_->activeInHierarchy_) {
    enableComponent(c);
  }
}

void World::activateSubtree(Object& o) {
  if (o.constructing_ || o.destroyRequested_ || !o.activeSelf_) return;
  o.activeInHierarchy_ = true;
  // By index: a wake may add components or switch the object off again.
  for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) {
    Component& c = *o.components_[i];
    if (!c.destroyRequested_) activateComponent(c);
  }
  // A copy, since hooks may change the child list. Each child is checked again: one that has moved
  // away is skipped, and so is one already active, such as a child created during a wake.
  const std::vector<Object*> children = o.children_;
  for (Object* child : children) {
    if (o.activeInHierarchy_ && child->parent_ == &o && !child->activeInHierarchy_) activateSubtree(*child);
  }
}

void World::deactivateSubtree(Object& o) {
  if (!o.activeInHierarchy_) return;
  // Lowered before the hooks, so that they see the object as inactive and a nested call returns at
  // once.
  o.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.enableDelivered_) disableComponent(c);
    // Scheduled calls are not dropped here; a destroy request does that.
    sequences_.stopAll(c);
  }
  const std::vector<Object*> children = o.children_;
  for (Object* child : children) {
    if (child->parent_ == &o) deactivateSubtree(*child);
  }
}

void World::enableComponent(Component& c) {
  if (c.enableDelivered_) return;
  // Set before the hook, so that a disableComponent call from inside onEnable still delivers the
  // matching onDisable.
  c.enableDelivered_ = true;
  c.onEnable();
  if (!c.started_) queueStart(c);
}

void World::disableComponent(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  c.onDisable();
}

void World::queueStart(Component& c) {
  if (c.startQueued_ || c.started_) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

void World::flushStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    // Swapped out because a start may queue further starts. They form the next batch, and the loop
    // goes on until none are left.
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
      c->startQueued_ = false;
      // A component switched off before its start starts when it is next enabled.
      if (c->started_ || !c->isLive()) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void World::destroy(Object& object, double delay) {
  if (delay > 0.0) {
    // Due in game time, so a pause holds it back: a delay of 2.5 asked for at 10.0 falls due at
    // 12.5. Until then the object is not marked and lives on normally.
    delayedDestroys_.push_back({Ref<Object>(&object), time_.gameTime + delay});
    return;
  }
  requestDestroy(object);
}

void World::destroy(Component& component) { requestDestroy(component); }

void World::requestDestroy(Object& o) {
  if (o.destroyRequested_) return;
  std::vector<Object*> stack{&o};
  while (!stack.empty()) {
    Object* at = stack.back();
    stack.pop_back();
    at->destroyRequested_ = true;
    for (auto& c : at->components_) {
      c->destroyRequested_ = true;
      sequences_.stopAll(*c);
      scheduled_.dropAll(*c);
    }
    for (Object* child : at->children_) stack.push_back(child);
  }
  // Only the top object is queued, though the whole subtree is marked and the lookups by name and
  // tag skip it from now on.
  destroyQueue_.push_back(&o);
}

void World::requestDestroy(Component& c) {
  if (c.destroyRequested_) return;
  c.destroyRequested_ = true;
  sequences_.stopAll(c);
  scheduled_.dropAll(c);
  componentDestroyQueue_.push_back(&c);
}

void World::runDueDestroys() {
  for (DelayedDestroy& d : delayedDestroys_) {
    // The slack covers rounding in the summed clock: 12.49999999 already counts as 12.5.
    if (d.target && time_.gameTime + 1e-7 >= d.due) {
      requestDestroy(*d.target);
      d.target.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
}

void World::unlink(Object& o) {
  if (o.parent_) {
    std::erase(o.parent_->children_, &o);
  } else {
    std::erase(roots_, &o);
  }
  o.parent_ = nullptr;
}

void World::processDestroys() {
  std::unordered_set<const void*> dead;
  // Repeats because onDisable and onDestroy may request more destruction. Nothing is freed until
  // the loop ends, so no new object can take an address already in dead.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (dead.count(c) || (c->object_ && dead.count(c->object_))) continue;
      dead.insert(c);
      destroyComponentNow(*c);
    }
    std::vector<Object*> objs;
    objs.swap(destroyQueue_);
    for (Object* o : objs) {
      if (dead.count(o)) continue;
      destroyNow(*o);
      // Walked after the hooks have run, so children they added to this subtree are counted as
      // dead too.
      std::vector<Object*> stack{o};
      while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        dead.insert(at);
        for (auto& c : at->components_) dead.insert(c.get());
        for (Object* child : at->children_) stack.push_back(child);
      }
      // If a child was queued before its parent, this keeps the parent's turn from reaching it and
      // sending onDestroy twice.
      unlink(*o);
    }
  }
  if (dead.empty()) return;
  auto gone = [&](const void* p) { return dead.count(p) != 0; };
  // These lists hold plain pointers, so they are cleaned before the objects and components are
  // freed below.
  std::erase_if(updateList_, gone);
  std::erase_if(lateList_, gone);
  std::erase_if(physicsList_, gone);
  std::erase_if(pendingStarts_, gone);
  // Components removed alone leave their object; whole objects leave the world.
  for (auto& o : objects_) {
    if (!gone(o.get())) {
      std::erase_if(o->components_, [&](const std::unique_ptr<Component>& c) { return gone(c.get()); });
    }
  }
  std::erase_if(objects_, [&](const std::unique_ptr<Object>& o) { return gone(o.get()); });
}

void World::destroyComponentNow(Component& c) {
  if (c.enableDelivered_) disableComponent(c);
  // A component that never woke, as on an object never activated, goes without this call.
  if (c.woke_) c.onDestroy();
  // Done again, although the request did it, because the two hooks above may have started new
  // work.
  sequences_.stopAll(c);
  scheduled_.dropAll(c);
  if (c.life_) c.life_->component = nullptr;
}

void World::destroyNow(Object& o) {
  // Children first, like taking a house down from the roof.
  const std::vector<Object*> children = o.children_;
  for (Object* child : children) destroyNow(*child);
  for (auto& c : o.components_) destroyComponentNow(*c);
  if (o.life_) o.life_->object = nullptr;
}

void World::clear() {
  for (Object* r : std::vector<Object*>(roots_)) requestDestroy(*r);
  processDestroys();
}

// ---- lookup ----

Object* World::findObject(std::string_view name) const {
  // With several objects of one name, the earliest created wins. Inactive objects are passed over
  // here, while findPath does return an inactive root.
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->name_ == name) return o.get();
  }
  return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) return o.get();
  }
  return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyRequested_ && o->tag_ == tag) out.push_back(o.get());
  }
  return out;
}

Object* World::findPath(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Object* r : roots_) {
    if (r->name_ != rootName || r->destroyRequested_) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name, so a miss under one goes on to the next. For "House/Door", the root
    // is "House" and "Door" is looked up below it.
    if (Object* found = r->findDescendant(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Object*> World::allObjects() const {
  std::vector<Object*> out;
  out.reserve(objects_.size());
  for (const auto& o : objects_) {
    if (!o->destroyRequested_) out.push_back(o.get());
  }
  return out;
}

// ---- the frame ----

void World::setPhysicsStep(float step) {
  // Written as a negation to refuse NaN along with zero and negative steps.
  if (!(step > 0.0f)) return;
  stepper_.setStep(step);
  time_.physicsStep = step;
}

void World::addSystem(WorldSystem& system) { systems_.push_back(&system); }

void World::removeSystem(WorldSystem& system) { std::erase(systems_, &system); }

void World::atEndOfFrame(std::function<void()> work) { endOfFrame_.push_back(std::move(work)); }

void World::deliver(Object& object, const std::function<void(Component&)>& hook) {
  // Runs waiting starts first, so a component enabled a moment ago can still receive this hook.
  flushStarts();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.started_ && c.isLive()) hook(c);
  }
}

void World::runTickList(std::vector<Component*>& list, void (Component::*hook)()) {
  // By index: hooks may add components (appended, started next phase).
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->started_ && c->isLive()) (c->*hook)();
  }
}

void World::runPhysicsStep() {
  flushStarts();
  runTickList(physicsList_, &Component::physicsStep);
  for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->physicsStep(*this, time_.physicsStep);
}

void World::runEndOfFrame() {
  processDestroys();
  // Work may queue more work, which runs in the next round. After 16 rounds the rest waits for the
  // end of the next frame.
  for (int round = 0; round < 16 && !endOfFrame_.empty(); ++round) {
    std::vector<std::function<void()>> work;
    work.swap(endOfFrame_);
    for (auto& w : work) w();
    processDestroys();
  }
  for (WorldSystem* s : std::vector<WorldSystem*>(systems_)) s->frameEnd(*this);
}

void World::runFrame(double dt) {
  // A negative or NaN frame time counts as 0.
  if (!(dt >= 0.0)) dt = 0.0;
  ++time_.frameCount;
  time_.unscaledDelta = static_cast<float>(dt);
  time_.unscaledTime += dt;
  // With dt 0.05 and timeScale 0.5, game time gains 0.025 s and unscaled time 0.05 s.
  const double scaled = dt * time_.timeScale;
  time_.frameDelta = static_cast<float>(scaled);
  time_.gameTime += scaled;

  // One snapshot serves these calls for the whole frame, while physicsStep and frameEnd take fresh
  // copies. A system removed midway is still called from it, so it must stay alive until the frame
  // is over.
  const auto systems = systems_;
  for (WorldSystem* s : systems) s->frameBegin(*this);

  const int steps = stepper_.advance(scaled);
  for (int i = 0; i < steps; ++i) runPhysicsStep();

  flushStarts();
  runTickList(updateList_, &Component::update);
  for (WorldSystem* s : systems) s->afterUpdate(*this);

  sequences_.resumeDue();
  scheduled_.runDue();
  runDueDestroys();

  // Components made by updates, sequences or scheduled calls start here, in time for lateUpdate in
  // this frame; their first update comes in the next.
  flushStarts();
  runTickList(lateList_, &Component::lateUpdate);
  for (WorldSystem* s : systems) s->lateUpdate(*this);

  runEndOfFrame();
}

}  // namespace tiptoe
