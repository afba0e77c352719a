#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {

class PhysicsWorld;

enum class ForceMode {
  Force,           ///< N, spread over one physics step
  Impulse,         ///< N s, at once
  VelocityChange,  ///< m/s, at once, whatever the mass
  Acceleration,    ///< m/s^2, over one physics step, whatever the mass
};

/// Makes the first solid collider on its object a simulated body. Colliders on other
/// objects (children too) stay colliders of their own.
///
/// A mass of 0 or less makes the body kinematic: it follows its object's transform
/// and pushes simulated bodies without being pushed. A held item set to mass 0 thus
/// keeps following the hold point; setting a positive mass later lets it fall again.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;          ///< kg
  float drag = 0.0f;          ///< 1/s: linear velocity loses drag x dt of itself per second
  float angularDrag = 0.05f;  ///< 1/s, the same for spin
  bool useGravity = true;
  bool isKinematic = false;

  /// Kinematic by the flag or by a mass of 0 or less.
  bool simulatesAsKinematic() const { return isKinematic || !(mass > 0.0f); }

  Vec3 velocity() const;  ///< m/s
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  ///< rad/s
  void setAngularVelocity(Vec3 w);
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Whether the simulation has put the body to rest.
  bool isSleeping() const;

  void onEnable() override;
  void onDisable() override;

 private:
  PhysicsWorld* physics() const;
};

}  // namespace tiptoe
