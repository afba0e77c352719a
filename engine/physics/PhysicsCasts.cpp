// Casts and overlap queries of PhysicsWorld, and the mover's sweep.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CapsuleSweep.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsImpl.h"

namespace tiptoe {

namespace {

using Kind = PhysicsEntry::Kind;

/// Casts longer than this are cut here; "no limit" is a common wish for a ray.
constexpr float kLongestCast = 10000.0f;

// The filter shared by the casts and the overlap query: an object without an entry never passes,
// the layer's bit must be set in the mask, and triggers pass unless the caller ignores them.
bool passes(const PhysicsEntry* e, std::uint32_t mask, TriggerHits triggers) {
  if (!e) return false;
  // Masking with 31 keeps the shift in range, as shifting a 32-bit value by 32 or more is
  // undefined.
  if (!((mask >> (e->object->layer() & 31)) & 1u)) return false;
  return !(e->kind == Kind::Trigger && triggers == TriggerHits::Ignore);
}

/// Whether a world point lies inside a convex collider (meshes answer no: their
/// back faces are never hit, which gives the same result for closed meshes).
bool contains(const PhysicsEntry& e, const btVector3& world) {
  if (!e.co || !e.shape) return false;
  // In the shape's own frame the box is axis-aligned and the capsule stands along Y, which the
  // tests below rely on.
  const btVector3 p = e.co->getWorldTransform().invXform(world);
  switch (e.shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape*>(e.shape.get())->getHalfExtentsWithMargin();
      return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return p.length() <= static_cast<const btSphereShape*>(e.shape.get())->getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* cap = static_cast<const btCapsuleShape*>(e.shape.get());
      const btScalar half = cap->getHalfHeight();
      // The nearest point of the capsule's core segment. With half 1 and radius 0.5, a point on
      // the axis at y 1.3 is measured from y 1, is 0.3 away and so lies inside.
      const btScalar y = std::clamp(p.y(), -half, half);
      return (p - btVector3(0, y, 0)).length() <= cap->getRadius();
    }
    default:
      return false;
  }
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, TriggerHits triggers)
      : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {
    // Drops triangles hit from behind, so a ray that starts inside a closed mesh leaves it without
    // a hit.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return passes(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask_, triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const PhysicsEntry* e = entryOf(r.m_collisionObject);
    // Returning the closest fraction unchanged discards this hit and lets the cast go on at its
    // present length, so a shape around the origin does not hide what lies beyond.
    if (!e || contains(*e, m_rayFromWorld)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  std::uint32_t mask_;
  TriggerHits triggers_;
};

/// A convex sweep's nearest hit, skipping what the shape overlaps where it starts
/// (Bullet reports those at fraction 0).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // If a fraction of 0 reached the base class, it would become the closest one and no real hit
    // further on could beat it.
    if (r.m_hitFraction <= btScalar(0)) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Adds the layer and trigger filter to the sweep, and also drops shapes that hold the cast's
// starting centre and mesh triangles met from behind.
struct CastSweepCallback : SweepCallback {
  CastSweepCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, TriggerHits triggers)
      : SweepCallback(from, to), mask_(mask), triggers_(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return passes(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask_, triggers_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const PhysicsEntry* e = entryOf(r.m_hitCollisionObject);
    if (!e || contains(*e, m_convexFromWorld) || backFace(*e, r)) return m_closestHitFraction;
    return SweepCallback::addSingleResult(r, normalInWorldSpace);
  }
  /// Bullet's sweeps hit mesh triangles from behind too; rays do not, and a sphere
  /// cast from inside a closed mesh should not either.
  bool backFace(const PhysicsEntry& e, const btCollisionWorld::LocalConvexResult& r) const {
    // Only triangle meshes report a triangle index; without one there is no facing to judge, so
    // the hit stands.
    if (!e.concaveMesh || !r.m_localShapeInfo) return false;
    const auto t = static_cast<std::size_t>(r.m_localShapeInfo->m_triangleIndex) * 3;
    if (t + 2 >= e.meshIndices.size()) return false;
    auto vert = [&](std::size_t i) {
      // Three indices make a triangle and three floats a vertex: triangle 4 starts at index 12,
      // and a vertex number 7 there starts at float 21.
      const auto k = static_cast<std::size_t>(e.meshIndices[t + i]) * 3;
      return btVector3(e.meshVerts[k], e.meshVerts[k + 1], e.meshVerts[k + 2]);
    };
    // The winding makes this cross product point out of the surface. It stays unnormalized, as
    // only the sign of the dot product below is used.
    const btVector3 n = e.co->getWorldTransform().getBasis() * (vert(1) - vert(0)).cross(vert(2) - vert(0));
    return n.dot(m_convexToWorld - m_convexFromWorld) > 0;
  }
  std::uint32_t mask_;
  TriggerHits triggers_;
};

/// What stops a mover: solid colliders of other objects on layers its layer collides
/// with and it does not pass.
struct MoverFilter {
  const PhysicsEntry* self;
  const Object* selfObject;
  const PhysicsSettings& settings;
  std::uint32_t passLayers;

  bool stops(const PhysicsEntry* e) const {
    // The object check also covers the mover's other colliders, and still works when the mover has
    // no entry and self is null.
    if (!e || e == self || e->object == selfObject || e->kind == Kind::Trigger) return false;
    const int layer = e->object->layer();
    // The range test comes first so the shift stays valid; a layer outside 0..31 is never passed
    // through.
    if (layer >= 0 && layer < 32 && ((passLayers >> layer) & 1u)) return false;
    // Only the moving side's pass mask is read, which makes passing one-way: the other mover, when
    // it moves, goes by its own mask.
    return settings.layersCollide(layer, selfObject->layer());
  }
};

// The object must have an entry, as it is dereferenced unchecked; the casts only report objects
// that got through passes(), which demands one.
RaycastHit makeHit(const btCollisionObject* co, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  const PhysicsEntry* e = entryOf(co);
  hit.object = e->object;
  hit.collider = e->collider;
  hit.point = fromBt(point);
  // A zero normal stays zero, since normalizing it would divide by zero and hand out NaN.
  hit.normal = fromBt(normal.length2() > 0 ? normal.normalized() : normal);
  hit.distance = distance;
  return hit;
}

/// Checks a cast's numbers; false (with a log line) for ones no caller means.
bool castInputOk(World& world, const char* what, Vec3 origin, Vec3 direction, float& maxDistance) {
  // An infinite length is accepted, as it is simply cut to the longest cast below; only NaN is
  // refused.
  if (!isFinite(origin) || !isFinite(direction) || std::isnan(maxDistance)) {
    world.log().write(std::string("physics: ") + what + " with a non-finite origin, direction or length; no hit");
    return false;
  }
  // Compares the squared length, so directions shorter than about 1e-6 count as zero and never
  // reach normalize().
  if (glm::dot(direction, direction) < 1e-12f) {
    world.log().write(std::string("physics: ") + what + " with a zero direction; no hit");
    return false;
  }
  // Changes the caller's variable, so the caller casts with the shortened length. A length of zero
  // or less then gives no hit, without a log line.
  maxDistance = std::min(maxDistance, kLongestCast);
  return maxDistance > 0.0f;
}

}  // namespace

namespace {

/// Ray against a box, sphere or capsule in its own frame; the entry distance along
/// the unit ray, or nothing when it misses or starts inside.
struct ShapeHit {
  float t;
  btVector3 normal;  // local
};

// Treats the box as the overlap of three slabs: t0 is the latest entry, t1 the earliest exit, and
// the ray misses once t0 passes t1. From (-3, 0, 0) along +X against half extents of 1, the X slab
// gives 2 and 4, so the hit is at 2 with normal (-1, 0, 0).
std::optional<ShapeHit> rayBox(const btVector3& o, const btVector3& d, const btVector3& h, float tMax) {
  float t0 = -BT_LARGE_FLOAT, t1 = BT_LARGE_FLOAT;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      // A ray parallel to this slab never crosses its faces: it misses when it starts outside
      // them, and otherwise the slab sets no limit.
      if (o[i] < -h[i] || o[i] > h[i]) return std::nullopt;
      continue;
    }
    const float inv = 1.0f / d[i];
    float a = (-h[i] - o[i]) * inv, b = (h[i] - o[i]) * inv;
    // Moving up the axis enters by the low face, whose normal is negative; the swap below means
    // moving down it, entering by the high face.
    float s = -1.0f;
    if (a > b) {
      std::swap(a, b);
      s = 1.0f;
    }
    if (a > t0) {
      // The slab entered last is the face really hit, so its axis and sign are kept for the
      // normal.
      t0 = a;
      axis = i;
      sign = s;
    }
    t1 = std::min(t1, b);
    if (t0 > t1) return std::nullopt;
  }
  if (axis < 0 || t0 < 0.0f || t0 > tMax) return std::nullopt;  // t0 < 0: starts inside
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  return ShapeHit{t0, n};
}

// Solves t * t + 2 b t + cc = 0, which holds only for a unit direction. From (0, 0, -5) along +Z
// at a sphere of radius 1 around the origin, b is -5, cc is 24 and disc is 1, so t is 4.
std::optional<ShapeHit> raySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float tMax) {
  const btVector3 m = o - c;
  const float b = m.dot(d), cc = m.dot(m) - r * r;
  if (cc <= 0.0f) return std::nullopt;  // starts inside
  const float disc = b * b - cc;
  // A positive b means the centre lies behind the ray, and as the start is outside, the sphere
  // cannot be met.
  if (b > 0.0f || disc < 0.0f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > tMax) return std::nullopt;
  return ShapeHit{t, ((o + d * t) - c) / r};
}

// Takes the nearest of the cylinder side and the two end spheres. The inner halves of those
// spheres lie within the capsule, so from outside they can never give too early an entry.
std::optional<ShapeHit> rayCapsule(const btVector3& o, const btVector3& d, float half, float r, float tMax) {
  const float yClamped = std::clamp(o.y(), -half, half);
  if ((o - btVector3(0, yClamped, 0)).length2() <= r * r) return std::nullopt;  // starts inside
  std::optional<ShapeHit> best;
  // The side: an upright cylinder of the straight part.
  const float a = d.x() * d.x() + d.z() * d.z();
  // A ray almost along Y cannot enter through the side, and dividing by so small a value would
  // blow up; the end spheres cover it.
  if (a > 1e-12f) {
    const float b = o.x() * d.x() + o.z() * d.z(), c = o.x() * o.x() + o.z() * o.z() - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0.0f) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float y = o.y() + d.y() * t;
      // An entry above or below the straight part lies on the infinite cylinder only, and is left
      // to the end spheres.
      if (t >= 0.0f && t <= tMax && y >= -half && y <= half) {
        best = ShapeHit{t, btVector3(o.x() + d.x() * t, 0, o.z() + d.z() * t) / r};
      }
    }
  }
  for (float cy : {-half, half}) {
    auto h = raySphere(o, d, btVector3(0, cy, 0), r, tMax);
    if (h && (!best || h->t < best->t)) best = h;
  }
  return best;
}

/// Whether the ray meets the box lo..hi within `length`.
bool rayMeetsBounds(const btVector3& from, const btVector3& dir, float length, const btVector3& lo,
                    const btVector3& hi) {
  // Starting from 0 and the length, not from infinities, makes a ray that begins inside the box
  // count as meeting it.
  float t0 = 0.0f, t1 = length;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-12f) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - from[i]) / dir[i], b = (hi[i] - from[i]) / dir[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

/// Tests each collider the query grid meets along the ray itself: exact tests for
/// boxes, spheres and capsules (Bullet's general convex cast costs several times more
/// per candidate), Bullet's own for meshes.
struct FastRay {
  btVector3 from_, dir_;
  std::uint32_t mask_;
  TriggerHits triggers_;
  // Starts as the cast's full length and shrinks with each nearer hit, so later candidates are
  // tested over a shorter ray.
  float best_;
  const btCollisionObject* hit_ = nullptr;
  btVector3 normal_{0, 0, 0};

  void test(const PhysicsEntry& e) {
    if (!passes(&e, mask_, triggers_) || !e.shape || !e.co) return;
    const btCollisionObject* co = e.co.get();
    const btTransform& xf = co->getWorldTransform();
    const btVector3 o = xf.invXform(from_);
    // The transposed basis undoes the rotation. Rotation keeps the direction at unit length, so a
    // distance found in the local frame is also the world distance.
    const btVector3 d = xf.getBasis().transpose() * dir_;
    std::optional<ShapeHit> h;
    switch (e.shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        h = rayBox(o, d, static_cast<const btBoxShape*>(e.shape.get())->getHalfExtentsWithMargin(), best_);
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        h = raySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(e.shape.get())->getRadius(), best_);
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* cap = static_cast<const btCapsuleShape*>(e.shape.get());
        h = rayCapsule(o, d, cap->getHalfHeight(), cap->getRadius(), best_);
        break;
      }
      default:
        meshTest(e, co, xf);
        return;
    }
    // The strict comparison keeps the first of two equally near colliders.
    if (h && h->t < best_) {
      best_ = h->t;
      hit_ = co;
      normal_ = xf.getBasis() * h->normal;
    }
  }

  void meshTest(const PhysicsEntry& e, const btCollisionObject* co, const btTransform& xf) {
    const btBroadphaseProxy* proxy = co->getBroadphaseHandle();
    // The bounds test spares a triangle walk for meshes the shortened ray cannot reach; an object
    // without a broadphase proxy is cast against anyway.
    if (proxy && !rayMeetsBounds(from_, dir_, best_, proxy->m_aabbMin, proxy->m_aabbMax)) return;
    // The segment ends at the nearest hit so far, so whatever Bullet finds on it is nearer.
    const btVector3 to = from_ + dir_ * best_;
    RayCallback one(from_, to, mask_, triggers_);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(co),
                                    e.shape.get(), xf, one);
    if (one.hasHit()) {
      // The fraction is of the shortened segment: 0.25 of a best distance of 8 gives 2.
      best_ *= one.m_closestHitFraction;
      hit_ = co;
      normal_ = one.m_hitNormalWorld;
    }
  }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                                TriggerHits triggers) {
  if (!castInputOk(world_, "ray cast", origin, direction, maxDistance)) return std::nullopt;
  sync();
  const btVector3 from = toBt(origin);
  const btVector3 dir = toBt(glm::normalize(direction));
  FastRay ray{from, dir, mask, triggers, maxDistance};
  // The grid walk visits the cells in the ray's order and stops past the nearest hit.
  impl_->grid.alongRay(
      origin, fromBt(dir), maxDistance,
      [&](QueryGrid::Id id) {
        if (const PhysicsEntry* e = impl_->gridEntries[id]) ray.test(*e);
      },
      [&] { return ray.best_; });
  if (!ray.hit_) return std::nullopt;
  return makeHit(ray.hit_, from + dir * ray.best_, ray.normal_, ray.best_);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   std::uint32_t mask, TriggerHits triggers) {
  if (!castInputOk(world_, "sphere cast", origin, direction, maxDistance)) return std::nullopt;
  if (!std::isfinite(radius) || radius < 0.0f) {
    world_.log().write("physics: sphere cast with a negative or non-finite radius; no hit");
    return std::nullopt;
  }
  // A sphere of no size is a ray, so it takes the cheaper path with the exact shape tests.
  if (radius == 0.0f) return raycast(origin, direction, maxDistance, mask, triggers);
  sync();
  const Vec3 to = origin + glm::normalize(direction) * maxDistance;
  btSphereShape sphere(radius);
  const btTransform a(btQuaternion::getIdentity(), toBt(origin));
  const btTransform b(btQuaternion::getIdentity(), toBt(to));
  CastSweepCallback cb(a.getOrigin(), b.getOrigin(), mask, triggers);
  impl_->dynamics->convexSweepTest(&sphere, a, b, cb);
  if (!cb.hasHit()) return std::nullopt;
  // The distance is how far the sphere's centre travelled, not how far the contact point is: a
  // fraction of 0.3 over 10 m gives 3 m.
  return makeHit(cb.m_hitCollisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                 cb.m_closestHitFraction * maxDistance);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, std::uint32_t mask,
                                                   TriggerHits triggers) {
  std::vector<Collider*> out;
  if (!isFinite(center) || !std::isfinite(radius) || !(radius > 0.0f)) {
    world_.log().write("physics: sphere overlap with a non-finite centre or a bad radius; nothing found");
    return out;
  }
  sync();
  btSphereShape sphere(radius);
  // A temporary object that is never added to the world; contactTest only borrows it and its
  // shape, so both can live on the stack.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  struct Collect : btCollisionWorld::ContactResultCallback {
    std::uint32_t mask;
    TriggerHits triggers;
    std::vector<const PhysicsEntry*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return passes(entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports pairs that are merely close, with a distance of zero or more; only
      // real penetration counts as overlap.
      if (cp.getDistance() >= 0) return 0;
      const PhysicsEntry* e = entryOf(w0->getCollisionObject());
      // The probe can be on either side of the pair, so the side that has an entry is taken.
      if (!e) e = entryOf(w1->getCollisionObject());
      // One collider can give several contact points, but it must appear once in the result.
      if (e && std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
      return 0;
    }
  } cb;
  cb.mask = mask;
  cb.triggers = triggers;
  impl_->dynamics->contactTest(&probe, cb);
  // Sorting by id makes the order of the results independent of the order in which Bullet visits
  // the pairs.
  std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (const PhysicsEntry* e : cb.found) out.push_back(e->collider);
  return out;
}

namespace {

// Column 1 is the shape's own Y axis in the world. The limit allows a tilt of about 0.08 degrees;
// turning about Y does not matter, while a shape standing on its head fails.
bool upright(const btMatrix3x3& basis) { return basis.getColumn(1).y() > btScalar(1) - btScalar(1e-6); }

/// The mover's sweep: the query grid finds what the swept capsule's bounds touch,
/// boxes, capsules and spheres standing upright are swept in closed form, anything
/// else (meshes, tilted shapes) by Bullet's convex cast.
struct MoverSweep {
  // The capsule's size is set once here, while closedForm fills in the start and motion for each
  // shape. The capsule and filter are held by reference and must outlive the sweep.
  MoverSweep(const btCapsuleShape& capsule, const btTransform& a, const btTransform& b, const btVector3& motion,
             const MoverFilter& filter)
      : capsule_(capsule), a_(a), b_(b), motion_(motion), filter_(filter) {
    sweep_.half = capsule.getHalfHeight();
    sweep_.radius = capsule.getRadius();
  }

  void test(const PhysicsEntry& e, const btVector3& lo, const btVector3& hi) {
    const btCollisionObject* co = e.co.get();
    const btBroadphaseProxy* proxy = co ? co->getBroadphaseHandle() : nullptr;
    // The cheap bounds check runs before the layer rules, and both before any sweep.
    if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) || !filter_.stops(&e)) return;
    const btCollisionShape* shape = co->getCollisionShape();
    const btTransform& xf = co->getWorldTransform();
    if (!shape) return;
    // The upright test must come first, because the closed forms assume that the capsule still
    // stands along Y in the other shape's frame.
    if (!upright(xf.getBasis()) || !closedForm(co, shape, xf)) bulletCast(co, shape, xf);
  }

  /// False when the shape has no closed form here.
  bool closedForm(const btCollisionObject* co, const btCollisionShape* shape, const btTransform& xf) {
    sweep_.from = fromBt(xf.invXform(a_.getOrigin()));
    // The motion is a direction, so it is only rotated; the start above also needs the translation
    // undone.
    sweep_.motion = fromBt(xf.getBasis().transpose() * motion_);
    std::optional<CapsuleSweep::Hit> h;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        const auto* box = static_cast<const btBoxShape*>(shape);
        const btVector3 half = box->getHalfExtentsWithMargin();
        const btScalar margin = box->getMargin();
        // againstBox clamps its core at zero and then adds the rounding, so a half extent of 0.02
        // with a margin of 0.04 would be swept as 0.04. Such thin boxes go to Bullet's cast.
        if (half.x() < margin || half.y() < margin || half.z() < margin) return false;
        h = sweep_.againstBox(fromBt(half), margin);
        break;
      }
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* cap = static_cast<const btCapsuleShape*>(shape);
        // CapsuleSweep knows only capsules along Y; axis 1 is Y.
        if (cap->getUpAxis() != 1) return false;
        h = sweep_.againstCapsule(cap->getHalfHeight(), cap->getRadius());
        break;
      }
      case SPHERE_SHAPE_PROXYTYPE:
        h = sweep_.againstCapsule(0.0f, static_cast<const btSphereShape*>(shape)->getRadius());
        break;
      default:
        return false;
    }
    // Since best starts at 1, a touch exactly at the end of the motion does not count as a hit.
    if (h && h->fraction < best) {
      best = h->fraction;
      hit = co;
      point = xf * toBt(h->point);
      normal = xf.getBasis() * toBt(h->normal);
    }
    return true;
  }

  void bulletCast(const btCollisionObject* co, const btCollisionShape* shape, const btTransform& xf) {
    btCollisionWorld::ClosestConvexResultCallback one(a_.getOrigin(), b_.getOrigin());
    // Seeding the callback with the nearest hit so far lets Bullet drop anything farther away.
    one.m_closestHitFraction = best;
    btCollisionWorld::objectQuerySingle(&capsule_, a_, b_, const_cast<btCollisionObject*>(co), shape, xf, one, 0);
    // hasHit() only asks whether the fraction is below 1, which the seeded value already is after
    // an earlier hit. The second test is what tells a new, nearer hit from none.
    if (!one.hasHit() || one.m_closestHitFraction >= best) return;
    best = one.m_closestHitFraction;
    hit = co;
    point = one.m_hitPointWorld;
    normal = one.m_hitNormalWorld;
  }

  const btCapsuleShape& capsule_;
  btTransform a_, b_;
  btVector3 motion_;
  const MoverFilter& filter_;
  CapsuleSweep sweep_;
  // Fraction of the motion at the nearest stop so far, shared by the closed forms and Bullet's
  // cast so that their results compete directly.
  btScalar best = 1;
  const btCollisionObject* hit = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

}  // namespace

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweepMover(const CharacterMover& mover, float radius, float height,
                                                               Vec3 from, Vec3 motion) {
  sync();
  const PhysicsEntry* self = impl_->find(mover);
  // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives a straight part of
  // 1. A height of at most twice the radius gives a sphere, which is then taller than the height
  // asked for.
  btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
  const btTransform a(btQuaternion::getIdentity(), toBt(from));
  const btTransform b(btQuaternion::getIdentity(), toBt(from + motion));
  const MoverFilter filter{self, &mover.object(), settings_, static_cast<std::uint32_t>(mover.passLayers)};
  MoverSweep sweep(capsule, a, b, toBt(motion), filter);
  btVector3 lo, hi, lo2, hi2;
  capsule.getAabb(a, lo, hi);
  capsule.getAabb(b, lo2, hi2);
  // The capsule does not turn on the way, so the box around its first and last bounds covers the
  // whole sweep.
  lo.setMin(lo2);
  hi.setMax(hi2);
  impl_->grid.forBox(fromBt(lo), fromBt(hi), [&](QueryGrid::Id id) {
    if (const PhysicsEntry* e = impl_->gridEntries[id]) sweep.test(*e, lo, hi);
  });
  if (!sweep.hit) return std::nullopt;
  SweepHit hit;
  hit.collider = entryOf(sweep.hit)->collider;
  hit.point = fromBt(sweep.point);
  hit.normal = fromBt(sweep.normal.length2() > 0 ? sweep.normal.normalized() : sweep.normal);
  // The fraction is of the motion passed in; CharacterMover adds its skin to that motion and takes
  // it off again afterwards.
  hit.fraction = sweep.best;
  return hit;
}

}  // namespace tiptoe
