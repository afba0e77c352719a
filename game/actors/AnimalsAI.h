#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace tiptoe {
class Animator;
class AudioClip;
class AudioSource;
class NavAgent;
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// An animal that makes a house feel lived in. It never notices the player. A
/// wanderer walks between its points and at each one eats, sleeps, sits or just
/// stands a while; an animal that stays in place does the same where it stands.
/// Both play their sounds over and over in the background.
class AnimalsAI : public Component {
 public:
  /// Never moves, needs no navigation agent and ignores `wanderPoints`.
  bool staysInPlace = false;
  float walkSpeed = 2.0f;  ///< m/s, from the first arrival on and for a stuck restart
  float runSpeed = 5.0f;   ///< m/s, for about one leg in three
  /// Played one after another, with a pause before each round. May be empty.
  std::vector<std::shared_ptr<AudioClip>> soundClips;
  /// Only their positions count. May be empty: a wanderer then stands and does nothing.
  std::vector<Ref<Object>> wanderPoints;
  std::shared_ptr<AudioClip> eatingClip;  ///< once, as an eating activity begins

  void start() override;
  /// Wanderers only: walk on towards the current point, or begin a rest there.
  void update() override;
  void Wander();

  Sequence SoundLoopSequence();
  Sequence RestAtPointSequence();
  Sequence AnimalStuckCheckSequence();
  Sequence StayRoutineSequence();

  bool busy() const { return isBusy; }
  int wanderTarget() const { return pointIndex; }

  static constexpr float kArrived = 0.51f;         ///< m from a point counts as there
  static constexpr float kStuckSpeed = 0.1f;       ///< m/s below which it counts as stuck
  static constexpr double kStuckCheckDelay = 8.0;  ///< s after leaving a point
  static constexpr float kSoundPauseMin = 1.1f;    ///< s before each round of sounds
  static constexpr float kSoundPauseMax = 5.2f;

  /// What an animal does at a point, in the order of the draw that picks it.
  enum class Activity { Eating, Sleeping, Sitting, Idle };
  /// Seconds the activity lasts at least and at most.
  struct Span {
    float min;
    float max;
  };
  static Span durationOf(Activity activity);

 private:
  friend void registerAnimalsAI(TypeRegistry& registry);

  /// Picks an activity, begins it and returns how long it lasts.
  Activity beginActivity(float& seconds);
  void endActivity(Activity activity);
  void setWalkSpeedFromAgent();
  float agentSpeed() const;

  int pointIndex = 0;
  bool isBusy = false;

  Ref<AudioSource> audio_;
  Ref<NavAgent> agent_;
  Ref<Animator> animator_;
};

void registerAnimalsAI(TypeRegistry& registry);

}  // namespace tiptoe::game
