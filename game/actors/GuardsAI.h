#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace tiptoe {
class Animator;
class AudioClip;
class AudioSource;
class NavAgent;
class Object;
class PhysicsWorld;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

class FirstPersonController;

/// A guard: patrols between designer-placed points with random pauses, looks for the
/// player with one sight ray a frame, and on seeing them runs after them for a fixed
/// alert window, catching them when close enough. Thrown items and sprung traps stun
/// it. It also keeps the map's above and below markers for its floor.
///
/// Everything it knows lives in four flags (alerted, chasing, waiting, dizzy); the
/// timed sequences below are the only things that clear them.
class GuardsAI : public Component {
 public:
  /// Floor the guard is on; floor zones write it.
  int floorNumber = 1;
  Ref<Object> mapIcon;      ///< its icon on the map: the markers go where it is
  Ref<Object> markerAbove;  ///< shown while the guard is on a higher floor than the player
  Ref<Object> markerBelow;  ///< shown while it is on a lower floor
  Ref<Object> catchObject;  ///< switched on at the moment it catches the player
  /// Only their positions count. May be empty: the guard then stands and watches.
  std::vector<Ref<Object>> patrolPoints;
  float sightDistance = 30.0f;  ///< m, length of the sight ray
  /// m; start puts kCatchDistance here whatever the scene says.
  float catchDistance = 0.6f;
  std::shared_ptr<AudioClip> stepClip;

  void start() override;
  /// Footsteps, patrol, then the sight check, in that order.
  void update() override;
  /// After every frame update: the map markers.
  void lateUpdate() override;
  /// Thrown items and sprung traps.
  void onTriggerEnter(Object& other) override;

  void PlayFootsteps();
  void Patrol();
  void WatchForPlayer();
  void RefreshFloorMarkers();

  Sequence AlertSequence();
  Sequence WaitAtPointSequence();
  Sequence StuckCheckSequence();
  Sequence DizzySequence(float dizzyTime);

  // The state, for the map, traces and tests.
  bool alerted() const { return isAlerted; }
  bool chasing() const { return isChasing; }
  bool waiting() const { return isWaiting; }
  bool dizzy() const { return isDizzy; }
  int patrolTarget() const { return patrolIndex; }

  /// The player is noticed below this viewing angle (degrees from the guard's facing).
  static constexpr float kViewAngle = 161.0f;
  static constexpr float kCatchDistance = 3.05f;  ///< m
  static constexpr float kCaughtStop = 3.2f;      ///< m, stopping distance once within reach
  static constexpr float kPatrolSpeed = 2.0f;     ///< m/s
  static constexpr float kChaseSpeed = 6.7f;      ///< m/s
  static constexpr double kAlertTime = 13.5;      ///< s
  static constexpr float kArrived = 0.51f;        ///< m from a patrol point counts as there
  static constexpr float kStepSpeed = 0.21f;      ///< m/s above which footsteps sound
  static constexpr float kStuckSpeed = 0.1f;      ///< m/s below which a guard counts as stuck
  static constexpr double kStuckCheckDelay = 8.0; ///< s
  static constexpr float kThrowStunSpeed = 2.8f;  ///< m/s a thrown item must beat

  /// Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
  static float viewingAngle(const Vec3& from, const Vec3& to);

 private:
  friend void registerGuardsAI(TypeRegistry& registry);

  float agentSpeed() const;
  void setWalkSpeedFromAgent();

  int patrolIndex = 0;
  bool isChasing = false;
  bool isWaiting = false;
  bool isDizzy = false;
  bool isAlerted = false;

  Ref<AudioSource> audio_;
  Ref<NavAgent> agent_;
  Ref<Animator> animator_;
  Ref<FirstPersonController> player_;
  Ref<Object> playerObject_;
  PhysicsWorld* physics_ = nullptr;
  std::uint32_t sightMask_ = 0;
};

void registerGuardsAI(TypeRegistry& registry);

}  // namespace tiptoe::game
