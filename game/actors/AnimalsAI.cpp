/*
 * Runs an animal through timed sequences that share the current point and a busy flag. For a
 * wanderer, the frame update keeps steering to the point until arrival; a rest sequence then holds
 * the busy flag through one activity, draws the next point and leaves a delayed stuck check
 * behind. An animal that stays in place repeats activities through a sequence that restarts
 * itself. A sound loop runs beside either.
 */
#include "game/actors/AnimalsAI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/prefs/PreferenceStore.h"

namespace tiptoe::game {

namespace {
constexpr const char* kWalkSpeed = "WalkSpeed";

/// The controller's bool for an activity; standing idle has none.
const char* activityParameter(AnimalsAI::Activity activity) {
  switch (activity) {
    case AnimalsAI::Activity::Eating: return "Eating";
    case AnimalsAI::Activity::Sleeping: return "Sleeping";
    case AnimalsAI::Activity::Sitting: return "Sitting";
    case AnimalsAI::Activity::Idle: return nullptr;
  }
  return nullptr;
}
}  // namespace

AnimalsAI::Span AnimalsAI::durationOf(Activity activity) {
  switch (activity) {
    case Activity::Eating: return {7.0f, 15.0f};
    case Activity::Sleeping: return {25.0f, 40.0f};
    case Activity::Sitting: return {10.0f, 20.0f};
    case Activity::Idle: return {7.0f, 15.0f};
  }
  return {0.0f, 0.0f};
}

void AnimalsAI::start() {
  // Can start before audio_ is fetched because the loop waits at least 1.1 s before it touches the
  // source.
  startSequence(SoundLoopSequence());
  audio_ = getComponent<AudioSource>();
  if (!staysInPlace) agent_ = getComponent<NavAgent>();
  animator_ = getComponent<Animator>();
  pointIndex = 0;
  // Comes last: the routine uses the animator, and for eating the audio source, before its first
  // wait.
  if (staysInPlace) startSequence(StayRoutineSequence());
}

void AnimalsAI::update() {
  if (!staysInPlace) Wander();
}

float AnimalsAI::agentSpeed() const { return glm::length(agent_->velocity()); }

void AnimalsAI::setWalkSpeedFromAgent() { animator_->SetFloat(kWalkSpeed, agentSpeed()); }

void AnimalsAI::Wander() {
  if (wanderPoints.empty()) return;
  // The index starts at 0 and is later drawn below the list's size, so code that shortens the list
  // in play must reset it.
  const Object& point = *wanderPoints[static_cast<std::size_t>(pointIndex)];
  if (!isBusy) {
    agent_->setDestination(point.position());
    setWalkSpeedFromAgent();
  }
  // Height counts in this distance: 0.3 m across and 0.4 m up gives 0.5 m, which is arrival. The
  // busy test keeps a resting animal from starting another rest every frame.
  if (glm::distance(object().position(), point.position()) < kArrived && !isBusy) {
    animator_->SetFloat(kWalkSpeed, 0.0f);
    startSequence(RestAtPointSequence());
  }
}

// The draw is cast straight to Activity, so the 4 must match the enum's size. A draw of 1 gives
// Sleeping, sets the "Sleeping" bool and picks 25 to 40 s; the caller waits that long, then has
// endActivity clear the same bool.
AnimalsAI::Activity AnimalsAI::beginActivity(float& seconds) {
  const auto activity = static_cast<Activity>(random().below(4));
  if (const char* parameter = activityParameter(activity)) animator_->SetBool(parameter, true);
  if (activity == Activity::Eating) audio_->PlayOneShot(eatingClip);
  const Span span = durationOf(activity);
  seconds = random().range(span.min, span.max);
  return activity;
}

void AnimalsAI::endActivity(Activity activity) {
  if (const char* parameter = activityParameter(activity)) animator_->SetBool(parameter, false);
}

Sequence AnimalsAI::RestAtPointSequence() {
  isBusy = true;
  // Ends a run begun for the leg just finished.
  agent_->speed = walkSpeed;
  // A store that is not there reads like an empty one: every key 0.
  const PreferenceStore* prefs = world().services().find<PreferenceStore>();
  audio_->setVolume(prefs ? prefs->getFloat("Volume") : 0.0f);
  float seconds = 0.0f;
  const Activity activity = beginActivity(seconds);
  co_await wait(seconds);
  endActivity(activity);
  // May draw the point the animal already stands at; the next update then begins another rest
  // there.
  pointIndex = random().below(static_cast<int>(wanderPoints.size()));
  isBusy = false;
  if (random().below(3) == 1) agent_->speed = runSpeed;
  startSequence(AnimalStuckCheckSequence());
}

Sequence AnimalsAI::AnimalStuckCheckSequence() {
  co_await wait(kStuckCheckDelay);
  if (agentSpeed() < kStuckSpeed) {
    log().write("Check Freeze work Stay");
    agent_->setDestination(wanderPoints[static_cast<std::size_t>(pointIndex)]->position());
    agent_->speed = walkSpeed;
    setWalkSpeedFromAgent();
  }
}

Sequence AnimalsAI::StayRoutineSequence() {
  float seconds = 0.0f;
  const Activity activity = beginActivity(seconds);
  co_await wait(seconds);
  endActivity(activity);
  startSequence(StayRoutineSequence());
}

Sequence AnimalsAI::SoundLoopSequence() {
  co_await wait(random().range(kSoundPauseMin, kSoundPauseMax));
  for (const std::shared_ptr<AudioClip>& clip : soundClips) {
    audio_->setClip(clip);
    audio_->Play();
    // Waiting out the clip keeps the next one from replacing it early; a null clip adds no wait.
    // The loop keeps its place in soundClips across waits, so the list must not change size during
    // a round.
    co_await wait(clip ? clip->length() : 0.0);
  }
  startSequence(SoundLoopSequence());
}

void registerAnimalsAI(TypeRegistry& registry) {
  registerType<AnimalsAI>(registry, "AnimalsAI", [](TypeBuilder<AnimalsAI>& t) {
    t.field("staysInPlace", &AnimalsAI::staysInPlace);
    t.field("walkSpeed", &AnimalsAI::walkSpeed);
    t.field("runSpeed", &AnimalsAI::runSpeed);
    t.field("soundClips", &AnimalsAI::soundClips);
    t.field("wanderPoints", &AnimalsAI::wanderPoints);
    t.state("pointIndex", &AnimalsAI::pointIndex);
    t.state("isBusy", &AnimalsAI::isBusy);
    t.field("eatingClip", &AnimalsAI::eatingClip);
    t.state("audio", &AnimalsAI::audio_);
    t.state("agent", &AnimalsAI::agent_);
    t.state("animator", &AnimalsAI::animator_);
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "AudioSource");
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "Animator");
    t.validate([](const AnimalsAI& a) {
      std::vector<std::string> problems;
      if (!a.staysInPlace && !a.object().getComponent<NavAgent>()) {
        problems.push_back("a wandering animal needs a \"NavAgent\" on its object (or set \"staysInPlace\")");
      }
      // Wander dereferences its point unchecked, so empty entries are refused here, while an empty
      // list passes because Wander returns early.
      for (std::size_t i = 0; i < a.wanderPoints.size(); ++i) {
        if (!a.wanderPoints[i]) problems.push_back("field \"wanderPoints\": entry " + std::to_string(i) + " is empty");
      }
      for (std::size_t i = 0; i < a.soundClips.size(); ++i) {
        if (!a.soundClips[i]) problems.push_back("field \"soundClips\": entry " + std::to_string(i) + " is empty");
      }
      // Written as a negated test so that NaN, for which >= is false, is reported too.
      if (!(a.walkSpeed >= 0.0f)) problems.push_back("field \"walkSpeed\": must be 0 or more");
      if (!(a.runSpeed >= 0.0f)) problems.push_back("field \"runSpeed\": must be 0 or more");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
