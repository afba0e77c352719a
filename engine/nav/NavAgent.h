#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {

class NavigationService;

/// Walks its object over the navigation mesh to a destination, turning it to face
/// where it goes. The object stands on the floor (its position is the agent's feet),
/// so a point placed on the floor is reached within a few centimetres.
class NavAgent : public Component {
 public:
  float speed = 3.5f;             ///< m/s, top speed
  float acceleration = 8.0f;      ///< m/s^2, also used to brake before the stop
  float angularSpeed = 120.0f;    ///< degrees/s of turning towards the walk direction
  float stoppingDistance = 0.0f;  ///< m short of the destination it stops
  float radius = 0.5f;            ///< m, for avoiding other agents
  float height = 2.0f;            ///< m

  /// Walks to the nearest reachable point of the mesh to `target`. Setting the same
  /// destination again costs nothing.
  void setDestination(Vec3 target);
  Vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  /// m/s, as it moves now.
  Vec3 velocity() const;
  /// m along the path still to walk; 0 with no destination.
  float remainingDistance() const;
  /// Stops in place (keeping the destination) or walks on.
  void setStopped(bool stopped);
  bool isStopped() const { return stopped_; }
  /// Puts the agent on the mesh at `position` at once; false when it is off the mesh.
  bool warp(Vec3 position);
  /// Whether it stands on the navigation mesh.
  bool isOnMesh() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationService;
  NavigationService* service() const;

  Vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool stopped_ = false;
};

}  // namespace tiptoe
