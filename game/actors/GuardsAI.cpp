/*
 * Drives a guard from a few flags that the frame update reads and timed sequences mostly set. Each
 * frame patrol picks a destination, then the sight check may start an alert and, while it lasts,
 * replace that destination with the player's position. Trigger contacts start a stun, which holds
 * back both patrol and chase until it runs out. Pauses and stuns each end by starting a delayed
 * check that gets a standing guard moving again.
 */
#include "game/actors/GuardsAI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/TagsAndLayers.h"
#include "game/actors/TrapScript.h"
#include "game/player/FirstPersonController.h"
#include "game/world/MapCameraContr.h"

namespace tiptoe::game {

namespace {
constexpr const char* kWalkSpeed = "WalkSpeed";
constexpr const char* kDizzy = "Dizzy";
}  // namespace

// Works in double and clamps the cosine because rounding can push it just past 1, where acos gives
// NaN. Forward (0, 0, 1) against (1, 0, 1) gives 1 / 1.414 = 0.707, so 45 degrees.
float GuardsAI::viewingAngle(const Vec3& from, const Vec3& to) {
  const double denominator = std::sqrt(static_cast<double>(glm::dot(from, from)) * glm::dot(to, to));
  if (denominator < 1e-15) return 0.0f;
  const double cosine = std::clamp(static_cast<double>(glm::dot(from, to)) / denominator, -1.0, 1.0);
  return static_cast<float>(glm::degrees(std::acos(cosine)));
}

void GuardsAI::start() {
  markerAbove->setActive(false);
  markerBelow->setActive(false);
  catchObject->setActive(false);
  // The player must exist before this runs: the result is used unchecked here and every frame in
  // WatchForPlayer.
  playerObject_ = world().findWithTag(tags::kPlayer);
  player_ = playerObject_->getComponent<FirstPersonController>();
  audio_ = getComponent<AudioSource>();
  agent_ = getComponent<NavAgent>();
  animator_ = getComponent<Animator>();
  physics_ = &world().services().get<PhysicsWorld>();
  // Inverted, so the ray stops at every layer except those listed as see-through.
  sightMask_ = ~world().layers().maskOf(layers::kSightPass);
  patrolIndex = 0;
  catchDistance = kCatchDistance;
}

// Patrol comes before the sight check so that a chase has the last word on destination and speed
// in the same frame.
void GuardsAI::update() {
  PlayFootsteps();
  Patrol();
  WatchForPlayer();
}

void GuardsAI::lateUpdate() { RefreshFloorMarkers(); }

float GuardsAI::agentSpeed() const { return glm::length(agent_->velocity()); }

void GuardsAI::setWalkSpeedFromAgent() { animator_->SetFloat(kWalkSpeed, agentSpeed()); }

void GuardsAI::PlayFootsteps() {
  // Testing isPlaying lets a step clip finish instead of restarting it every frame.
  if (agentSpeed() > kStepSpeed && !audio_->isPlaying()) {
    audio_->setClip(stepClip);
    audio_->Play();
  }
}

void GuardsAI::Patrol() {
  if (isChasing || isDizzy) return;
  if (patrolPoints.empty()) return;
  const Object& point = *patrolPoints[static_cast<std::size_t>(patrolIndex)];
  if (!isWaiting) {
    agent_->setDestination(point.position());
    setWalkSpeedFromAgent();
  }
  // Without the waiting test, a guard standing at its point would start a new pause every frame.
  if (glm::distance(object().position(), point.position()) < kArrived && !isWaiting) {
    animator_->SetFloat(kWalkSpeed, 0.0f);
    startSequence(WaitAtPointSequence());
  }
}

void GuardsAI::WatchForPlayer() {
  const Vec3 position = object().position();
  const Vec3 playerPosition = playerObject_->position();
  const Vec3 toPlayer = playerPosition - position;
  const float angle = viewingAngle(object().forward(), toPlayer);
  // The ray leaves from eye height and aims at the player's position. Run parallel to
  // the guard-to-player line instead, it would reach the player 1 m above the player's
  // position, which is the middle of the player's capsule: over their head.
  const Vec3 eye = position + kUp;
  const Vec3 sight = playerPosition - eye;
  // Standing in the player's position gives the ray no direction: nothing to see, and
  // no reason to fill the log with refused casts.
  if (glm::dot(sight, sight) < 1e-12f) return;
  // Trigger volumes stop the ray as solid ones do, so the first hit is the player only if neither
  // stands between.
  const auto hit = physics_->raycast(eye, sight, sightDistance, sightMask_, TriggerHits::Hit);
  if (!hit) return;

  FirstPersonController& player = *player_;
  // The limit of 161 degrees leaves a blind cone reaching 19 degrees to either side of straight
  // behind. Testing isAlerted keeps alerts from overlapping; a player still in view when one ends
  // starts the next.
  if (hit->object == playerObject_.get() && angle < kViewAngle && !isDizzy && !isAlerted && !player.isHidden &&
      !player.ghostMode) {
    startSequence(AlertSequence());
  } else if (!isAlerted && !isDizzy) {
    // Reached when the player is not noticed and no alert or stun is running. It ends the chase,
    // so Patrol takes over from the next frame, and restores the speed a stun had set to 0.
    agent_->speed = kPatrolSpeed;
    isChasing = false;
  }
  if (!isAlerted || isDizzy) return;

  // Hiding during an alert prevents the catch but not the chase: the guard still runs to the
  // player's position.
  if (!player.isHidden) {
    if (glm::distance(position, playerPosition) < catchDistance && !player.ghostMode) {
      // Larger than the catch distance of 3.05 m, so a guard that has caught the player stops
      // instead of closing in further.
      agent_->stoppingDistance = kCaughtStop;
      if (!player.levelWon && !player.levelLost) {
        catchObject->setActive(true);
        player.GameOver();
      }
    }
  }
  isChasing = true;
  // Drops a pause cut short by the chase, though its sequence runs on and still draws a new patrol
  // point.
  isWaiting = false;
  agent_->setDestination(playerPosition);
  agent_->speed = kChaseSpeed;
  setWalkSpeedFromAgent();
}

void GuardsAI::RefreshFloorMarkers() {
  // A guard on floor 2 with the player on floor 1 shows the above marker; on equal floors both are
  // off.
  const int playerFloor = MapCameraContr::playerFloor;
  if (playerFloor < floorNumber) {
    markerAbove->setActive(true);
    markerAbove->setPosition(mapIcon->position());
  } else {
    markerAbove->setActive(false);
  }
  if (playerFloor > floorNumber) {
    markerBelow->setActive(true);
    markerBelow->setPosition(mapIcon->position());
  } else {
    markerBelow->setActive(false);
  }
}

// A stun neither pauses nor extends the alert: a guard stunned for 3 s at 10 s into it has 0.5 s
// of chase left.
Sequence GuardsAI::AlertSequence() {
  if (player_->ghostMode || player_->isHidden) co_return;
  isAlerted = true;
  player_->isChased = true;
  co_await wait(kAlertTime);
  isAlerted = false;
  player_->isChased = false;
}

Sequence GuardsAI::WaitAtPointSequence() {
  isWaiting = true;
  // A store that is not there reads like an empty one: every key 0.
  const PreferenceStore* prefs = world().services().find<PreferenceStore>();
  audio_->setVolume(prefs ? prefs->getFloat("Volume") : 0.0f);
  co_await wait(random().range(1.1f, 5.2f));
  patrolIndex = random().below(static_cast<int>(patrolPoints.size()));
  isWaiting = false;
  startSequence(StuckCheckSequence());
}

// Follows a stun as well as a pause. Resetting the speed matters after a stun, which leaves it at
// 0 until the sight check or this one raises it.
Sequence GuardsAI::StuckCheckSequence() {
  co_await wait(kStuckCheckDelay);
  // A guard without patrol points stands by design; there is no point to send it to.
  if (agentSpeed() < kStuckSpeed && !patrolPoints.empty()) {
    log().write("Check Freeze work Stay");
    agent_->setDestination(patrolPoints[static_cast<std::size_t>(patrolIndex)]->position());
    agent_->speed = kPatrolSpeed;
    setWalkSpeedFromAgent();
  }
}

// Callers test isDizzy first, because with two stuns overlapping the shorter would end both.
// WatchForPlayer leaves the speed alone while the flag is set.
Sequence GuardsAI::DizzySequence(float dizzyTime) {
  agent_->speed = 0.0f;
  isDizzy = true;
  animator_->SetBool(kDizzy, true);
  co_await wait(dizzyTime);
  animator_->SetBool(kDizzy, false);
  isDizzy = false;
  startSequence(StuckCheckSequence());
}

void GuardsAI::onTriggerEnter(Object& other) {
  // A "Pick" without a body or an "activeTrap" without a trap is refused by scene
  // validation; one made at run time anyway (a copy, a retag) is simply not a stun.
  if (other.tag() == tags::kPick) {
    const Rigidbody* body = other.getComponent<Rigidbody>();
    // Gravity marks an item as thrown, not held, and the speed test lets slow ones pass: velocity
    // (2, 0, 2) is 2.83 m/s and stuns, (2, 0, 1.9) is 2.76 and does not.
    if (body && body->useGravity && !isDizzy && glm::length(body->velocity()) > kThrowStunSpeed) {
      startSequence(DizzySequence(random().range(3.0f, 5.0f)));
    }
  }
  // A guard that is already dizzy leaves the trap unsprung.
  if (other.tag() == tags::kActiveTrap && !isDizzy) {
    if (TrapScript* trap = other.getComponent<TrapScript>()) {
      trap->CloseTrap();
      startSequence(DizzySequence(random().range(5.0f, 7.0f)));
    }
  }
}

void registerGuardsAI(TypeRegistry& registry) {
  registerType<GuardsAI>(registry, "GuardsAI", [](TypeBuilder<GuardsAI>& t) {
    t.field("floorNumber", &GuardsAI::floorNumber);
    t.field("mapIcon", &GuardsAI::mapIcon, FieldFlag::Required);
    t.field("markerAbove", &GuardsAI::markerAbove, FieldFlag::Required);
    t.field("markerBelow", &GuardsAI::markerBelow, FieldFlag::Required);
    t.field("catchObject", &GuardsAI::catchObject, FieldFlag::Required);
    t.field("patrolPoints", &GuardsAI::patrolPoints);
    t.field("sightDistance", &GuardsAI::sightDistance);
    t.field("catchDistance", &GuardsAI::catchDistance);
    t.field("stepClip", &GuardsAI::stepClip);
    t.state("patrolIndex", &GuardsAI::patrolIndex);
    t.state("isChasing", &GuardsAI::isChasing);
    t.state("isWaiting", &GuardsAI::isWaiting);
    t.state("isDizzy", &GuardsAI::isDizzy);
    t.state("isAlerted", &GuardsAI::isAlerted);
    t.partner(PartnerInfo::Kind::ObjectTagged, std::string(tags::kPlayer));
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "AudioSource");
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "NavAgent");
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "Animator");
    t.validate([](const GuardsAI& g) {
      std::vector<std::string> problems;
      // Patrol dereferences its point unchecked, so an empty entry is refused; an empty list is
      // allowed.
      for (std::size_t i = 0; i < g.patrolPoints.size(); ++i) {
        if (!g.patrolPoints[i]) problems.push_back("field \"patrolPoints\": entry " + std::to_string(i) + " is empty");
      }
      if (!(g.sightDistance >= 0.0f)) problems.push_back("field \"sightDistance\": must be 0 or more");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
