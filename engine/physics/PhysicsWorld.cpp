#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace tiptoe {

namespace {

using Kind = PhysicsEntry::Kind;

bool finiteQuat(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

/// Decides which broadphase pairs Bullet looks at: the layer table, never an
/// object with itself, triggers with everything, and solid pairs only where a
/// simulated body can respond. Static-static pairs of a house would otherwise cost
/// a narrow-phase test each every step.
struct PairFilter : btOverlapFilterCallback {
  const PhysicsSettings* settings = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsEntry* a = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsEntry* b = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->object == b->object) return false;
    if (!settings->layersCollide(a->layer, b->layer)) return false;
    if (a->kind == Kind::Trigger || b->kind == Kind::Trigger) return true;
    return a->kind == Kind::Dynamic || b->kind == Kind::Dynamic;
  }
};

/// Bullet damping is a fraction lost per second, applied as (1 - d)^dt; drag is
/// the per-step loss 1 / (1 + drag dt) that designers tune with.
float dampingFor(float drag, float dt) {
  if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
  const double d = 1.0 - std::pow(1.0 + double(drag) * dt, -1.0 / dt);
  return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

constexpr int kContactPoolSize = 512;

/// Refreshes the broadphase bounds of what is awake, and of every trigger volume and
/// moved piece, resting or not, as when they never rested: the broadphase then keeps
/// them in the same set of its tree, casts walk the tree in the same order, and the
/// mover, which takes the first of several things it touches at the start of a sweep,
/// slides along the same one. Walls never moved keep the bounds they joined with.
class HouseDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* co = m_collisionObjects[i];
      const PhysicsEntry* e = entryOf(co);
      const bool refresh = e && (e->kind == Kind::Trigger || e->kind == Kind::Moving)
                               ? true
                               : co->isActive() && !(e && e->kind == Kind::Static);
      if (refresh) updateSingleAabb(co);
    }
  }
};

bool related(const Object* a, const Object* b) { return a == b || a->isDescendantOf(*b) || b->isDescendantOf(*a); }

}  // namespace

// ---- Impl ----

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  // Bullet reserves room for 4,096 contact manifolds and as many pair algorithms up
  // front (over 4 MB); a house has a few hundred touching pairs, and past the pools
  // Bullet allocates each one on its own, so the results are the same either way.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  auto f = std::make_unique<PairFilter>();
  f->settings = &owner.settings_;
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(f.get());
  filter = std::move(f);
  dynamics = std::make_unique<HouseDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  dynamics->setGravity(toBt(owner.settings_.gravity));
  // Only active objects get their bounds refreshed each step; we refresh the ones we
  // move ourselves, so a house of sleeping walls costs nothing.
  dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world must lose every object before any of them dies.
  for (PhysicsEntry* e : ordered) unbuild(*e);
  touching.clear();
  ordered.clear();
  byId.clear();
  entries.clear();
  dynamics.reset();
}

void PhysicsWorld::Impl::logOnce(bool& flag, const std::string& line) {
  if (flag) return;
  flag = true;
  owner.world_.log().write(line);
}

PhysicsEntry* PhysicsWorld::Impl::find(const Collider& c) const {
  auto it = entries.find(&c);
  return it == entries.end() ? nullptr : it->second.get();
}

PhysicsEntry* PhysicsWorld::Impl::bodyEntry(const Rigidbody& b) const {
  for (Collider* c : b.object().getComponents<Collider>()) {
    PhysicsEntry* e = find(*c);
    if (e && e->body == &b) return e;
  }
  return nullptr;
}

PhysicsEntry::Kind PhysicsWorld::Impl::kindFor(const Collider& c, Rigidbody*& body) const {
  body = nullptr;
  if (dynamic_cast<const CharacterMover*>(&c)) return Kind::Mover;
  if (c.isTrigger) return Kind::Trigger;
  Rigidbody* rb = c.object().getComponent<Rigidbody>();
  if (rb && rb->isLive()) {
    // The object's first solid collider carries the body.
    for (Collider* other : c.object().getComponents<Collider>()) {
      if (other == &c) {
        body = rb;
        return rb->simulatesAsKinematic() ? Kind::Kinematic : Kind::Dynamic;
      }
      if (!other->isTrigger && other->isLive() && !dynamic_cast<CharacterMover*>(other) && find(*other)) break;
    }
  }
  return Kind::Static;
}

btTransform PhysicsWorld::Impl::colliderTransform(const PhysicsEntry& e) const {
  const Quat r = e.object->rotation();
  const Vec3 p = e.object->position() + r * (e.collider->center * e.object->lossyScale());
  return btTransform(toBt(r), toBt(p));
}

bool PhysicsWorld::Impl::build(PhysicsEntry& e) {
  Collider& c = *e.collider;
  Rigidbody* body = nullptr;
  const Kind kind = kindFor(c, body);
  // A collider that was moved keeps being treated as moving.
  e.kind = (kind == Kind::Static && e.kind == Kind::Moving) ? Kind::Moving : kind;
  e.body = body;
  e.trigger = c.isTrigger;
  e.params = c.shapeParams();
  e.center = c.center;
  e.layer = e.object->layer();
  e.scale = e.object->lossyScale();
  e.poseVersion = e.object->poseVersion();
  e.kinematicBody = body && body->simulatesAsKinematic();

  const Vec3 s = glm::abs(e.scale);
  const Vec4 p = e.params;
  const bool finiteShape = isFinite(Vec3(p)) && std::isfinite(p.w) && isFinite(s) && isFinite(c.center);
  const std::string where = std::string(c.typeName()) + " on \"" + e.object->path() + "\"";
  if (!finiteShape) {
    logOnce(e.badShapeLogged, "physics: " + where + " has a non-finite size, centre or scale; it is left out");
    return false;
  }
  std::unique_ptr<btCollisionShape> shape;
  e.concaveMesh = false;
  switch (c.shape()) {
    case ColliderShape::Box: {
      const Vec3 half = Vec3(p) * 0.5f * s;
      if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) break;
      shape = std::make_unique<btBoxShape>(toBt(half));
      break;
    }
    case ColliderShape::Sphere: {
      const float r = p.x * std::max({s.x, s.y, s.z});
      if (r > 0.0f) shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderShape::Capsule: {
      const float r = p.x * std::max(s.x, s.z);
      const float h = p.y * s.y;
      if (!(r > 0.0f) || !(h > 0.0f)) break;
      if (h <= 2.0f * r) {
        shape = std::make_unique<btSphereShape>(std::max(r, h * 0.5f));
      } else {
        shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
      }
      break;
    }
    case ColliderShape::Mesh: {
      const auto& tris = static_cast<const MeshCollider&>(c).localTriangles();
      if (tris.size() < 3) break;
      e.meshVerts.clear();
      e.meshIndices.clear();
      for (const Vec3& v : tris) {
        const Vec3 w = v * e.scale;
        e.meshVerts.insert(e.meshVerts.end(), {w.x, w.y, w.z});
        e.meshIndices.push_back(static_cast<int>(e.meshIndices.size()));
      }
      if (e.kind == Kind::Dynamic) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (std::size_t i = 0; i + 2 < e.meshVerts.size(); i += 3) {
          hull->addPoint(btVector3(e.meshVerts[i], e.meshVerts[i + 1], e.meshVerts[i + 2]), false);
        }
        hull->recalcLocalAabb();
        shape = std::move(hull);
      } else {
        e.meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), 3 * int(sizeof(int)),
            static_cast<int>(e.meshVerts.size() / 3), e.meshVerts.data(), 3 * int(sizeof(float)));
        shape = std::make_unique<btBvhTriangleMeshShape>(e.meshData.get(), true);
        e.concaveMesh = true;
      }
      break;
    }
  }
  if (!shape) {
    logOnce(e.badShapeLogged, "physics: " + where + " has a zero or negative size (or no triangles); it is left out");
    return false;
  }
  e.badShapeLogged = false;

  const btTransform xf = colliderTransform(e);
  if (!isFinite(fromBt(xf.getOrigin())) || !finiteQuat(fromBt(xf.getRotation()))) {
    logOnce(e.badPoseLogged, "physics: \"" + e.object->path() + "\" has a non-finite position or rotation; its " +
                                 std::string(c.typeName()) + " waits until it has a real one");
    e.shape = std::move(shape);
    return false;
  }
  e.badPoseLogged = false;

  std::unique_ptr<btCollisionObject> co;
  if (e.isBody()) {
    const bool dyn = e.kind == Kind::Dynamic;
    const float mass = dyn ? body->mass : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dyn) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = xf;
    auto rb = std::make_unique<btRigidBody>(info);
    if (!dyn) {
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setActivationState(DISABLE_DEACTIVATION);
    }
    co = std::move(rb);
  } else {
    co = std::make_unique<btCollisionObject>();
    co->setCollisionShape(shape.get());
    co->setWorldTransform(xf);
    int flags = 0;
    switch (e.kind) {
      case Kind::Static: flags = btCollisionObject::CF_STATIC_OBJECT; break;
      case Kind::Trigger:
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        break;
      default: flags = btCollisionObject::CF_KINEMATIC_OBJECT; break;
    }
    co->setCollisionFlags(flags);
    // The mover sweeps every frame and stays awake; the rest wake below for their
    // first step, which finds what they stand in.
    if (e.kind == Kind::Mover) co->setActivationState(DISABLE_DEACTIVATION);
  }
  co->setUserPointer(&e);
  e.shape = std::move(shape);
  e.co = std::move(co);
  const int group = int(1u << (e.layer & 31));
  if (auto* rb = btRigidBody::upcast(e.co.get())) {
    dynamics->addRigidBody(rb, group, -1);
    applyBodyProperties(e);
  } else {
    dynamics->addCollisionObject(e.co.get(), group, -1);
  }
  e.inWorld = true;
  wake(e);
  gridPlace(e);
  return true;
}

void PhysicsWorld::Impl::wake(PhysicsEntry& e) {
  if (!e.co || e.isBody() || e.kind == Kind::Mover) return;
  e.co->forceActivationState(ACTIVE_TAG);
  if (e.woken) return;
  e.woken = true;
  woken.push_back(&e);
}

void PhysicsWorld::Impl::wakeBodiesAround(const PhysicsEntry& e) {
  if (!e.co || !e.inWorld || e.kind == Kind::Trigger) return;
  struct Waker : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (auto* rb = btRigidBody::upcast(co); rb && rb != self && !rb->isStaticOrKinematicObject()) rb->activate(true);
      return true;
    }
  } waker;
  waker.self = e.co.get();
  btVector3 lo, hi;
  broadphase->getAabb(e.co->getBroadphaseHandle(), lo, hi);
  broadphase->aabbTest(lo, hi, waker);
}

void PhysicsWorld::Impl::restStill() {
  for (PhysicsEntry* e : woken) {
    e->woken = false;
    if (e->co) e->co->forceActivationState(ISLAND_SLEEPING);
  }
  woken.clear();
}

void PhysicsWorld::Impl::unbuild(PhysicsEntry& e) {
  gridRemove(e);
  if (e.co && e.inWorld) {
    if (auto* rb = btRigidBody::upcast(e.co.get())) {
      dynamics->removeRigidBody(rb);
    } else {
      dynamics->removeCollisionObject(e.co.get());
    }
  }
  e.inWorld = false;
  e.co.reset();
  e.shape.reset();
  e.meshData.reset();
}

void PhysicsWorld::Impl::applyBodyProperties(PhysicsEntry& e) {
  auto* rb = e.co ? btRigidBody::upcast(e.co.get()) : nullptr;
  if (!rb || !e.body) return;
  Rigidbody& b = *e.body;
  const float dt = owner.world_.time().physicsStep;
  if (e.kind == Kind::Dynamic && b.mass != e.mass) {
    btVector3 inertia(0, 0, 0);
    e.shape->calculateLocalInertia(b.mass, inertia);
    rb->setMassProps(b.mass, inertia);
    rb->updateInertiaTensor();
  }
  e.mass = b.mass;
  if (b.drag != e.drag || b.angularDrag != e.angularDrag) {
    rb->setDamping(dampingFor(b.drag, dt), dampingFor(b.angularDrag, dt));
    e.drag = b.drag;
    e.angularDrag = b.angularDrag;
  }
  e.useGravity = b.useGravity;
  if (b.useGravity) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(dynamics->getGravity());
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  if (e.kind == Kind::Dynamic) rb->activate(true);
}

bool PhysicsWorld::Impl::upToDate(const PhysicsEntry& e) const {
  const Collider& c = *e.collider;
  if (c.isTrigger != e.trigger || c.center != e.center || c.shapeParams() != e.params) return false;
  if (e.object->layer() != e.layer) return false;
  if (e.body && e.body->simulatesAsKinematic() != e.kinematicBody) return false;
  return true;
}

bool PhysicsWorld::Impl::placeFromObject(PhysicsEntry& e) {
  e.poseVersion = e.object->poseVersion();
  if (e.object->lossyScale() != e.scale) {
    rebuild(e);
    return e.inWorld;
  }
  if (!e.co) {
    build(e);
    return e.inWorld;
  }
  const btTransform xf = colliderTransform(e);
  if (!isFinite(fromBt(xf.getOrigin())) || !finiteQuat(fromBt(xf.getRotation()))) {
    logOnce(e.badPoseLogged, "physics: \"" + e.object->path() + "\" has a non-finite position or rotation; its " +
                                 std::string(e.collider->typeName()) + " stays where it was");
    return false;
  }
  e.badPoseLogged = false;
  if (e.kind == Kind::Static) {
    // First move of a static collider: from now on it is a moving one, which wakes
    // the bodies it moves against.
    e.kind = Kind::Moving;
    e.co->setCollisionFlags((e.co->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  wake(e);
  e.co->setWorldTransform(xf);
  if (auto* rb = btRigidBody::upcast(e.co.get()); rb && e.kind == Kind::Dynamic) {
    // Code put a simulated body somewhere: it goes there, keeping its velocity.
    rb->setInterpolationWorldTransform(xf);
    rb->activate(true);
  }
  dynamics->updateSingleAabb(e.co.get());
  gridPlace(e);
  return true;
}

void PhysicsWorld::Impl::gridPlace(PhysicsEntry& e) {
  const btBroadphaseProxy* proxy = e.co && e.inWorld ? e.co->getBroadphaseHandle() : nullptr;
  if (!proxy) {
    gridRemove(e);
    return;
  }
  if (e.gridId == PhysicsEntry::kNoGridId) {
    if (freeGridIds.empty()) {
      e.gridId = static_cast<std::uint32_t>(gridEntries.size());
      gridEntries.push_back(&e);
    } else {
      e.gridId = freeGridIds.back();
      freeGridIds.pop_back();
      gridEntries[e.gridId] = &e;
    }
  }
  grid.place(e.gridId, fromBt(proxy->m_aabbMin), fromBt(proxy->m_aabbMax), e.kind == Kind::Dynamic);
}

void PhysicsWorld::Impl::gridRemove(PhysicsEntry& e) {
  if (e.gridId == PhysicsEntry::kNoGridId) return;
  grid.remove(e.gridId);
  gridEntries[e.gridId] = nullptr;
  freeGridIds.push_back(e.gridId);
  e.gridId = PhysicsEntry::kNoGridId;
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : world_(world), settings_(std::move(settings)), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setSettings(const PhysicsSettings& settings) {
  settings_ = settings;
  impl_->dynamics->setGravity(toBt(settings_.gravity));
  // Re-adding every object re-runs the pair filter with the new table.
  for (PhysicsEntry* e : impl_->ordered) impl_->rebuild(*e);
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->ordered.size(); }

void PhysicsWorld::addCollider(Collider& collider) {
  if (impl_->find(collider)) return;
  auto owned = std::make_unique<PhysicsEntry>();
  PhysicsEntry& e = *owned;
  e.id = impl_->nextId++;
  e.collider = &collider;
  e.object = &collider.object();
  impl_->entries.emplace(&collider, std::move(owned));
  impl_->byId.emplace(e.id, &e);
  impl_->ordered.push_back(&e);
  impl_->byObject[e.object].push_back(&e);
  impl_->pending.push_back(&e);
}

void PhysicsWorld::removeCollider(Collider& collider) {
  PhysicsEntry* e = impl_->find(collider);
  if (!e) return;
  Object& object = *e->object;
  const bool carriedBody = e->body != nullptr;
  impl_->wakeBodiesAround(*e);
  impl_->unbuild(*e);
  std::erase(impl_->ordered, e);
  std::erase(impl_->pending, e);
  if (auto it = impl_->byObject.find(&object); it != impl_->byObject.end()) {
    std::erase(it->second, e);
    if (it->second.empty()) impl_->byObject.erase(it);
  }
  std::erase(impl_->woken, e);
  impl_->byId.erase(e->id);
  auto owned = std::move(impl_->entries.find(&collider)->second);
  impl_->entries.erase(&collider);
  // Exits go out after the entry is gone, so a hook that switches more things off
  // finds a consistent world.
  impl_->dropPairsOf(*owned);
  if (carriedBody && !object.isDestroyRequested()) refreshObject(object);
}

void PhysicsWorld::refreshObject(Object& object) {
  for (Collider* c : object.getComponents<Collider>()) {
    if (PhysicsEntry* e = impl_->find(*c); e && e->built) impl_->rebuild(*e);
  }
}

void PhysicsWorld::sync() {
  if (!impl_->pending.empty()) {
    std::vector<PhysicsEntry*> fresh;
    fresh.swap(impl_->pending);
    for (PhysicsEntry* e : fresh) {
      e->built = true;
      impl_->build(*e);
    }
    // A scene's worth of colliders at once: rebalance the tree casts walk.
    if (fresh.size() >= 64) impl_->broadphase->optimize();
  }
  // Field edits (sizes, triggers, layers, body kind) are looked for once a frame
  // and at every step; poses whenever anything moved.
  if (world_.time().frameCount != impl_->checkedFrame) {
    impl_->checkedFrame = world_.time().frameCount;
    checkEdits();
  }
  if (world_.poseEpoch() == impl_->syncedEpoch) return;
  for (PhysicsEntry* e : impl_->ordered) {
    if (e->built && e->object->poseVersion() != e->poseVersion) impl_->placeFromObject(*e);
  }
  impl_->syncedEpoch = world_.poseEpoch();
}

void PhysicsWorld::followMove(const Object& object, std::uint64_t epochBefore) {
  if (impl_->syncedEpoch != epochBefore || !impl_->pending.empty()) return;
  std::uint64_t objects = 0;
  impl_->placeTree(object, objects);
  // Every pose change bumps the epoch once per object it reaches: a count that adds up
  // means nothing else moved.
  if (world_.poseEpoch() == epochBefore + objects) impl_->syncedEpoch = world_.poseEpoch();
}

void PhysicsWorld::Impl::placeTree(const Object& o, std::uint64_t& objects) {
  ++objects;
  if (auto it = byObject.find(&o); it != byObject.end()) {
    for (PhysicsEntry* e : it->second) {
      if (e->built && o.poseVersion() != e->poseVersion) placeFromObject(*e);
    }
  }
  for (const Object* child : o.children()) placeTree(*child, objects);
}

void PhysicsWorld::checkEdits() {
  for (PhysicsEntry* e : impl_->ordered) {
    if (!e->built) continue;
    if (!impl_->upToDate(*e)) {
      impl_->rebuild(*e);
    } else if (e->body && (e->body->mass != e->mass || e->body->drag != e->drag ||
                           e->body->angularDrag != e->angularDrag || e->body->useGravity != e->useGravity)) {
      impl_->applyBodyProperties(*e);
    }
  }
}

void PhysicsWorld::step(float dt) {
  if (!(dt > 0.0f)) return;
  sync();
  checkEdits();
  impl_->dynamics->stepSimulation(dt, 0);
  // Before the bodies' objects are written back: children they carry wake there for
  // the next step.
  impl_->restStill();
  impl_->writeBackBodies();
  impl_->updateTriggers();
}

void PhysicsWorld::Impl::writeBackBodies() {
  for (PhysicsEntry* e : ordered) {
    if (e->kind != Kind::Dynamic || !e->co || !e->co->isActive()) continue;
    const btTransform& xf = e->co->getWorldTransform();
    const Quat r = fromBt(xf.getRotation());
    const Vec3 p = fromBt(xf.getOrigin()) - r * (e->collider->center * e->object->lossyScale());
    e->object->setPositionAndRotation(p, r);
    e->poseVersion = e->object->poseVersion();
  }
  // Children of bodies moved with them; everything else is where Bullet has it.
  syncedEpoch = 0;
  owner.sync();
}

// ---- triggers ----

void PhysicsWorld::Impl::updateTriggers() {
  std::vector<PairKey>& now = gathered;
  now.clear();
  const int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const PhysicsEntry* a = entryOf(m->getBody0());
    const PhysicsEntry* b = entryOf(m->getBody1());
    if (!a || !b || (a->kind != Kind::Trigger && b->kind != Kind::Trigger)) continue;
    bool contact = false;
    for (int k = 0; k < m->getNumContacts() && !contact; ++k) contact = m->getContactPoint(k).getDistance() < 0.0f;
    if (!contact || related(a->object, b->object)) continue;
    now.emplace_back(std::min(a->id, b->id), std::max(a->id, b->id));
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<PairKey> enters, exits;
  std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(enters));
  std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(exits));
  touching.swap(now);
  for (const auto& [a, b] : exits) deliverPair(a, b, false);
  for (const PairKey& key : enters) {
    // A hook may have ended this pair meanwhile (switching an object off).
    if (std::binary_search(touching.begin(), touching.end(), key)) deliverPair(key.first, key.second, true);
  }
}

void PhysicsWorld::Impl::deliverPair(std::uint64_t ida, std::uint64_t idb, bool enter) {
  for (int side = 0; side < 2; ++side) {
    auto self = byId.find(side == 0 ? ida : idb);
    auto other = byId.find(side == 0 ? idb : ida);
    if (self == byId.end() || other == byId.end()) return;
    Object& otherObject = *other->second->object;
    owner.world_.deliver(*self->second->object, [&](Component& c) {
      if (enter) {
        c.onTriggerEnter(otherObject);
      } else {
        c.onTriggerExit(otherObject);
      }
    });
  }
}

void PhysicsWorld::Impl::dropPairsOf(PhysicsEntry& gone) {
  std::vector<std::uint64_t> partners;
  std::erase_if(touching, [&](const PairKey& key) {
    if (key.first != gone.id && key.second != gone.id) return false;
    partners.push_back(key.first == gone.id ? key.second : key.first);
    return true;
  });
  for (std::uint64_t id : partners) {
    auto partner = byId.find(id);
    if (partner == byId.end()) continue;
    Object& other = *partner->second->object;
    Object& self = *gone.object;
    // The leaving object's own components hear it only if they are still live.
    owner.world_.deliver(other, [&](Component& c) { c.onTriggerExit(self); });
    owner.world_.deliver(self, [&](Component& c) { c.onTriggerExit(other); });
  }
}

}  // namespace tiptoe
