/*
 * Runs the workload of one physics tick: the player walks a loop of waypoints, then each guard
 * follows its path or agent, picks new destinations and casts a sight ray at the player. Moves,
 * rays, sphere casts and path queries are counted per tick in work_, while counts_, times_ and
 * stats_ fill only inside the measured window. startGuards must come first, because it creates
 * work_ and gives the guards their first destinations; beginWindow then opens the window.
 */
#include "bench/peer/HouseDriver.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"

namespace tiptoe::peer {
namespace {

constexpr float kGravity = 9.8f;
constexpr float kPlayerSpeed = 5.5f;
constexpr float kGuardSpeed = 2.0f;
constexpr float kArrive = 0.51f;
constexpr float kGuardRay = 30.0f;
constexpr int kStuckTicks = 50;
constexpr float kStuckDistance = 0.2f;
constexpr float kCapsuleHeight = 1.8f;
constexpr float kCapsuleRadius = 0.4f;

// Height is left out because destinations lie at y = 0 while positions are taken at body height.
// The squared result is compared with squared limits, which saves a root.
float flatDistanceSq(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Turns a horizontal direction about +Y the way the reference does (its basis rotation),
// so the left and right view rays point where its rays point.
Vec3 turnAboutY(Vec3 d, float degrees) {
  // A positive angle turns +Z towards +X: 90 degrees takes (0, 0, 1) to (1, 0, 0).
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {d.x * c + d.z * s, 0.0f, -d.x * s + d.z * c};
}

// Adds the time until the end of its scope to sink, and reads no clock when off. Timers nest, so
// moveUs and rayUs are also contained in playerUs or guardsUs and must not be summed with them.
class ScopedTimer {
 public:
  ScopedTimer(bool on, double& sink) : on_(on), sink_(sink) {
    if (on_) t0_ = std::chrono::steady_clock::now();
  }
  ~ScopedTimer() {
    if (on_) sink_ += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0_).count();
  }

 private:
  bool on_;
  double& sink_;
  std::chrono::steady_clock::time_point t0_;
};

}  // namespace

void HouseDriver::startGuards() {
  // The first guard decides for all, so a level must not mix movers and agents.
  const bool guardsMove = guards.empty() || guards.front().mover != nullptr;
  work_ = std::make_unique<TickWork>(static_cast<int>(guards.size()), guardsMove);
  for (Guard& g : guards) newDestination(g, g.object->position() + guardCentre);
  work_->current() = {};  // the first picks belong to no tick
}

void HouseDriver::beginWindow() {
  measuring_ = true;
  counts_ = {};
  times_ = {};
  work_->resetTotals();
  ticksInFrame_ = 0;
}

// The player moves first, so the guards aim at where it stands after this tick's step.
void HouseDriver::physicsStep() {
  const auto t0 = Clock::now();
  const float dt = time().physicsStep;
  {
    ScopedTimer t(profile && measuring_, times_.playerUs);
    stepPlayer(dt);
  }
  {
    ScopedTimer t(profile && measuring_, times_.guardsUs);
    stepGuards(dt);
  }
  work_->endTick();
  if (measuring_) {
    stats_.addTick(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    ++ticksInFrame_;
  }
}

std::uint32_t HouseDriver::move(CharacterMover& mover, Vec3 delta) {
  ++work_->current().moves;
  ScopedTimer t(profile && measuring_, times_.moveUs);
  return mover.Move(delta);
}

bool HouseDriver::ray(Vec3 from, Vec3 dir, float length, std::uint32_t mask, Object** hitObject) {
  ++work_->current().rays;
  ScopedTimer t(profile && measuring_, times_.rayUs);
  const auto hit = physics->raycast(from, dir, length, mask, TriggerHits::Ignore);
  if (hitObject) *hitObject = hit ? hit->object : nullptr;
  return hit.has_value();
}

// Picks a target from the guard's own random generator and plans the way there. A failed query
// leaves an empty path, which makes advance ask for another pick on the next tick.
void HouseDriver::newDestination(Guard& g, Vec3 pos) {
  const Point2 d = pickDestination(g.rng, {pos.x, pos.z}, layout->patrol);
  g.destination = Vec3(static_cast<float>(d.x), 0.0f, static_cast<float>(d.z));
  ++work_->current().pathQueries;
  if (g.agent) {
    // The agent plans its own path (DetourCrowd); its corridor is the path.
    ScopedTimer t(profile && measuring_, times_.pathUs);
    g.agent->setDestination(g.destination);
    g.path.clear();
  } else {
    ScopedTimer t(profile && measuring_, times_.pathUs);
    if (!queryPath(Vec3(pos.x, 0.0f, pos.z), g.destination, g.path)) g.path.clear();
  }
  if (measuring_) {
    ++counts_.pathQueries;
    counts_.pathPoints += static_cast<std::int64_t>(g.path.size());
    if (g.path.empty() && !g.agent) ++counts_.emptyPaths;
  }
  // Point 0 is skipped when others follow. A path of one point or none gives next == size, which
  // already reads as finished.
  g.next = g.path.size() > 1 ? 1 : g.path.size();
  // Restarts the stuck check, so a guard gets the full 50 ticks on its new route.
  g.checkPos = pos;
  g.sinceCheck = 0;
}

void HouseDriver::stepPlayer(float dt) {
  Object& body = player->object();
  Vec3 pos = body.position();
  const auto& wps = layout->waypoints;
  auto toWaypoint = [&] {
    const Point2 w = wps[playerWaypoint_];
    return Vec3(static_cast<float>(w.x) - pos.x, 0.0f, static_cast<float>(w.z) - pos.z);
  };
  Vec3 d = toWaypoint();
  // At most one waypoint is passed per tick, and the index wraps from the last to the first.
  if (d.x * d.x + d.z * d.z < kArrive * kArrive) {
    playerWaypoint_ = (playerWaypoint_ + 1) % wps.size();
    d = toWaypoint();
  }
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  // Standing exactly on the target keeps the previous heading and avoids a division by zero.
  if (len > 1e-6f) playerDir_ = d / len;
  playerVy_ -= kGravity * dt;
  move(*player, Vec3(playerDir_.x * kPlayerSpeed, playerVy_, playerDir_.z * kPlayerSpeed) * dt);
  // Carries on from the vertical speed the mover reports after the move, not the one asked for.
  playerVy_ = player->velocity().y;
  pos = body.position();

  // Ground check: the lower cap's sphere swept a little downwards.
  ++work_->current().sphereCasts;
  bool grounded = false;
  {
    ScopedTimer t(profile && measuring_, times_.sphereUs);
    // The lower cap's centre lies 0.9 - 0.4 = 0.5 below the body's centre. The result is only
    // counted; it does not steer the player.
    const Vec3 foot = pos - Vec3(0.0f, kCapsuleHeight / 2.0f - kCapsuleRadius, 0.0f);
    grounded = physics->sphereCast(foot, 0.35f, -kUp, 0.3f, bit(kWorldLayer), TriggerHits::Ignore).has_value();
  }
  const Vec3 eye = pos + Vec3(0.0f, 0.7f, 0.0f);
  const std::uint32_t mask = bit(kWorldLayer) | bit(kGuardLayer);
  int hits = ray(eye, playerDir_, 2.8f, mask);
  hits += ray(eye, turnAboutY(playerDir_, 20.0f), 2.5f, mask);
  hits += ray(eye, turnAboutY(playerDir_, -20.0f), 2.5f, mask);
  if (measuring_) {
    counts_.groundHits += grounded;
    counts_.playerRayHits += hits;
  }
}

bool HouseDriver::advance(Guard& g, Vec3 pos) {
  if (g.agent) {
    // An agent is done when it stands at its destination; its path is its own.
    if (flatDistanceSq(g.destination, pos) >= kArrive * kArrive) return true;
    if (measuring_) ++counts_.arrivals;
    return false;
  }
  const std::size_t n = g.path.size();
  // Several close points can be passed in one tick. Passing the last one counts as an arrival,
  // whereas an empty path returns false without counting.
  while (g.next < n && flatDistanceSq(g.path[g.next], pos) < kArrive * kArrive) {
    if (++g.next >= n && measuring_) ++counts_.arrivals;
  }
  return g.next < n;
}

void HouseDriver::stepGuards(float dt) {
  const Vec3 playerPos = player->object().position();
  Object* const playerObject = &player->object();
  const std::uint32_t sightMask = bit(kWorldLayer) | bit(kPlayerLayer);
  for (Guard& g : guards) {
    Vec3 pos = g.object->position() + guardCentre;
    if (!advance(g, pos)) {
      ++work_->current().repicks;
      newDestination(g, pos);
    }
    if (g.mover) {
      Vec3 v(0.0f);
      // Without a path the guard gets no horizontal speed but still falls and still costs one
      // move.
      if (g.next < g.path.size()) {
        const Vec3 t = g.path[g.next];
        const float dx = t.x - pos.x, dz = t.z - pos.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        if (d > 1e-6f) v = Vec3(dx / d * kGuardSpeed, 0.0f, dz / d * kGuardSpeed);
      }
      g.vy -= kGravity * dt;
      v.y = g.vy;
      move(*g.mover, v * dt);
      g.vy = g.mover->velocity().y;
      // Read again so that the stuck check and the sight ray use the position after the move.
      pos = g.object->position() + guardCentre;
    }

    if (++g.sinceCheck >= kStuckTicks) {
      g.sinceCheck = 0;
      // Compares with the position 50 ticks ago, or with where the current destination was picked
      // if that is later.
      if (flatDistanceSq(pos, g.checkPos) < kStuckDistance * kStuckDistance) {
        if (measuring_) ++counts_.stuckRepaths;
        ++work_->current().repicks;
        newDestination(g, pos);
      }
      g.checkPos = pos;
    }

    const Vec3 from = pos + kUp;
    Object* hit = nullptr;
    // Cast every tick however far the player is, so the ray count does not depend on distance.
    // Walls are in the mask too, so a hit counts as sight only when the object returned is the
    // player.
    ray(from, glm::normalize(playerPos - from), kGuardRay, sightMask, &hit);
    if (hit == playerObject && measuring_) ++counts_.guardRayHits;
  }
}

}  // namespace tiptoe::peer
