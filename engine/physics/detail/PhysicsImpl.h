#pragma once
// The Bullet side of PhysicsWorld, shared by its .cpp files.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryGrid.h"

namespace tiptoe {

class Collider;
class Rigidbody;

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// One collider in the Bullet world.
struct PhysicsEntry {
  enum class Kind {
    Static,     ///< solid, never moved since it joined
    Moving,     ///< solid, moved by its transform (promoted from Static on the first move)
    Trigger,
    Mover,      ///< the character mover's capsule
    Kinematic,  ///< a Rigidbody following its transform
    Dynamic,    ///< a simulated Rigidbody
  };

  std::uint64_t id = 0;
  Collider* collider = nullptr;
  Object* object = nullptr;
  Rigidbody* body = nullptr;  ///< the body this collider simulates, if any
  Kind kind = Kind::Static;

  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> meshVerts;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btCollisionObject> co;
  bool inWorld = false;
  bool built = false;  ///< had its first build
  bool woken = false;  ///< in Impl::woken: takes part in the next step, then rests
  bool concaveMesh = false;

  // What the Bullet side was built from, to notice edits.
  std::uint64_t poseVersion = 0;
  Vec3 scale{1.0f};
  Vec4 params{0.0f};
  Vec3 center{0.0f};
  int layer = 0;
  bool trigger = false;
  float mass = 0.0f, drag = -1.0f, angularDrag = -1.0f;
  bool useGravity = true;
  bool kinematicBody = false;

  static constexpr std::uint32_t kNoGridId = ~std::uint32_t(0);
  std::uint32_t gridId = kNoGridId;  ///< its place in the query grid while in the world

  bool badPoseLogged = false;
  bool badShapeLogged = false;

  bool isBody() const { return kind == Kind::Kinematic || kind == Kind::Dynamic; }
  bool solid() const { return kind != Kind::Trigger; }
};

inline PhysicsEntry* entryOf(const btCollisionObject* co) {
  return co ? static_cast<PhysicsEntry*>(co->getUserPointer()) : nullptr;
}

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  // Declared in teardown order reversed: the world goes before what it uses.
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

  std::unordered_map<const Collider*, std::unique_ptr<PhysicsEntry>> entries;
  std::unordered_map<std::uint64_t, PhysicsEntry*> byId;
  std::vector<PhysicsEntry*> ordered;  ///< by id: registration order, for repeatable runs
  std::unordered_map<const Object*, std::vector<PhysicsEntry*>> byObject;
  std::uint64_t nextId = 1;
  std::uint64_t syncedEpoch = 0;
  std::uint64_t checkedFrame = ~std::uint64_t(0);
  /// Registered but not built yet: code sets a new collider's fields right after
  /// adding it, so it is built at the next sync, cast or step.
  std::vector<PhysicsEntry*> pending;
  /// Colliders that joined or moved since the last step. Bullet looks at a pair only
  /// while one side is awake, so walls, triggers and moved pieces that stand still
  /// rest after the step that saw them arrive: their pairs keep the contacts they had
  /// until something moves again. A house's floor zones and room triggers overlap
  /// hundreds of walls; testing all those pairs every step was most of a frame.
  std::vector<PhysicsEntry*> woken;

  /// What casts and sweeps look through: every collider in the world, by grid id.
  QueryGrid grid;
  std::vector<PhysicsEntry*> gridEntries;
  std::vector<std::uint32_t> freeGridIds;

  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  /// Trigger pairs in contact after the last step, keyed (lower id, higher id), sorted.
  std::vector<PairKey> touching;
  /// The pairs of this step while they are gathered (kept to spare an allocation a step).
  std::vector<PairKey> gathered;

  PhysicsEntry* find(const Collider& c) const;
  PhysicsEntry* bodyEntry(const Rigidbody& b) const;

  /// Builds shape and Bullet object for `e` from its collider's current state and
  /// adds it to the world; false (with a log line) when its shape or pose is bad.
  bool build(PhysicsEntry& e);
  void unbuild(PhysicsEntry& e);
  void rebuild(PhysicsEntry& e) {
    wakeBodiesAround(e);
    unbuild(e);
    build(e);
  }
  /// Wakes the simulated bodies whose bounds meet a solid's: what rested on a piece
  /// that leaves or changes must fall or settle again.
  void wakeBodiesAround(const PhysicsEntry& e);
  /// Moves `e` to its object's pose; false when the pose is not finite.
  bool placeFromObject(PhysicsEntry& e);
  /// Places the colliders of `o` and everything under it that moved; counts the objects.
  void placeTree(const Object& o, std::uint64_t& objects);
  btTransform colliderTransform(const PhysicsEntry& e) const;
  /// Puts `e` in the query grid at its Bullet bounds (simulated bodies go where every
  /// query looks, as they move on their own), or takes it out when it left the world.
  void gridPlace(PhysicsEntry& e);
  void gridRemove(PhysicsEntry& e);
  void applyBodyProperties(PhysicsEntry& e);
  /// Has a wall, trigger or moved piece take part in the next step (bodies and
  /// movers keep Bullet's own activation).
  void wake(PhysicsEntry& e);
  /// Puts what woke for the last step back to rest.
  void restStill();
  /// Whether what the entry was built from still holds (shape, layer, body kind).
  bool upToDate(const PhysicsEntry& e) const;
  PhysicsEntry::Kind kindFor(const Collider& c, Rigidbody*& body) const;

  void writeBackBodies();
  void updateTriggers();
  /// Exits of every pair with `e`, delivered after the pairs are dropped.
  void dropPairsOf(PhysicsEntry& e);
  void deliverPair(std::uint64_t a, std::uint64_t b, bool enter);

  void logOnce(bool& flag, const std::string& line);
};

}  // namespace tiptoe
