#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"

namespace tiptoe {

class World;
class Object;
class Collider;
class Rigidbody;
class CharacterMover;
enum class ForceMode;

/// Whether trigger volumes count for a cast or an overlap query.
enum class TriggerHits { Hit, Ignore };

/// The nearest thing a cast met.
struct RaycastHit {
  Object* object = nullptr;
  Collider* collider = nullptr;
  Vec3 point{0.0f};   ///< world space
  Vec3 normal{0.0f};  ///< unit, world space, facing the caster
  float distance = 0.0f;  ///< m from the cast's origin (for a sphere, of its centre)
};

/// The physics service: the Bullet collision world of every enabled collider, its
/// casts, and the simulation step the physics system drives.
///
/// It follows every motion before the next cast or step: colliders whose object's
/// world pose changed (code, a moving parent, an animation, an agent, the mover) are
/// moved there, and a simulated body whose transform was set is teleported.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const { return world_; }
  const PhysicsSettings& settings() const { return settings_; }
  /// Replaces gravity and the layer table; pairs are re-filtered at the next step.
  void setSettings(const PhysicsSettings& settings);
  Vec3 gravity() const { return settings_.gravity; }

  /// The nearest collider a ray meets within `maxDistance` m, on the layers of
  /// `layerMask`. A collider containing the origin is not hit.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    std::uint32_t layerMask = kAllLayers,
                                    TriggerHits triggers = TriggerHits::Hit);
  /// The nearest collider a sphere of `radius` meets moving `maxDistance` m along
  /// `direction`. Colliders the sphere overlaps where it starts are not hit.
  std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers,
                                       TriggerHits triggers = TriggerHits::Hit);
  /// Colliders overlapping a sphere, in registration order.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
                                       TriggerHits triggers = TriggerHits::Hit);

  /// One simulation step of `dt` s: bodies move, their objects follow, and trigger
  /// enter and exit go out to the components of both objects.
  void step(float dt);
  /// Brings the collision world up to every transform change; casts and steps do it.
  void sync();
  /// `object` (and what hangs under it) is all that moved since the world was last
  /// up to date, at pose epoch `epochBefore`: its colliders follow without a look at
  /// every other one. Anything else moved meanwhile leaves that to the next sync.
  void followMove(const Object& object, std::uint64_t epochBefore);
  std::size_t colliderCount() const;

  // For colliders, bodies and the mover.
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  /// A Rigidbody appeared, left or changed kind: rebuilds the object's colliders.
  void refreshObject(Object& object);
  Vec3 bodyVelocity(const Rigidbody& body) const;
  void setBodyVelocity(const Rigidbody& body, Vec3 v);
  Vec3 bodyAngularVelocity(const Rigidbody& body) const;
  void setBodyAngularVelocity(const Rigidbody& body, Vec3 w);
  void applyBodyForce(const Rigidbody& body, Vec3 force, const Vec3* worldPoint, ForceMode mode);
  void applyBodyTorque(const Rigidbody& body, Vec3 torque, ForceMode mode);
  bool bodySleeping(const Rigidbody& body) const;
  /// Whether the collider sits out the next step's pair tests: a wall or volume that
  /// has not moved since the last step, or a sleeping body. Its pairs keep the contacts
  /// they had until the other side moves.
  bool colliderResting(const Collider& collider) const;

  /// A capsule sweep for the mover: the nearest solid collider its layer collides
  /// with, not its own, as its centre moves from `from` by `motion`. The motion is
  /// passed as it is, not as an end point: a slide along a wall must stay exactly
  /// along it, which the difference of two far-off positions does not.
  struct SweepHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float fraction = 1.0f;
  };
  std::optional<SweepHit> sweepMover(const CharacterMover& mover, float radius, float height, Vec3 from, Vec3 motion);

  struct Impl;

 private:
  void checkEdits();

  World& world_;
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tiptoe
