#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace tiptoe {

// Our own collide-and-slide: Bullet's kinematic character controller lays its
// capsule flat, sinks into floors, climbs ledges above its step height and applies
// the walk direction per substep, so the mover does its own three passes (up by
// the step, along with up to four slides, back down) on Bullet's convex sweeps.

namespace {

constexpr int kMaxSlides = 4;
constexpr float kTiny = 1e-6f;

struct MoveState {
  PhysicsWorld* physics;
  const CharacterMover* mover;
  float radius, height, skin, cosSlope;
  Vec3 pos;
  std::uint32_t flags = kCollidedNone;
  std::vector<MoverHit> hits;

  std::optional<PhysicsWorld::SweepHit> sweep(Vec3 motion) { return physics->sweepMover(*mover, radius, height, pos, motion); }

  void record(const PhysicsWorld::SweepHit& h) {
    Object* other = &h.collider->object();
    for (const MoverHit& m : hits) {
      if (m.other == other) return;
    }
    MoverHit m;
    m.other = other;
    m.point = h.point;
    m.normal = h.normal;
    hits.push_back(m);
  }

  /// Moves straight by `d` until something stops it; returns the distance moved.
  float straight(Vec3 d, std::optional<PhysicsWorld::SweepHit>* hitOut = nullptr) {
    const float len = glm::length(d);
    if (len < kTiny) return 0.0f;
    const Vec3 dir = d / len;
    auto hit = sweep(dir * (len + skin));
    float travel = len;
    if (hit) {
      travel = std::clamp(hit->fraction * (len + skin) - skin, 0.0f, len);
      record(*hit);
    }
    pos += dir * travel;
    if (hitOut) *hitOut = hit;
    return travel;
  }

  /// Slides on along whatever it meets, also where that turns it back a little: a
  /// mover hemmed in by others in a doorway gets round them instead of stopping.
  void slide(Vec3 horizontal) {
    Vec3 remaining = horizontal;
    for (int i = 0; i < kMaxSlides; ++i) {
      const float len = glm::length(remaining);
      if (len < kTiny) return;
      std::optional<PhysicsWorld::SweepHit> hit;
      const float travel = straight(remaining, &hit);
      if (!hit) return;
      Vec3 n = hit->normal;
      if (n.y >= cosSlope) {
        flags |= kCollidedBelow;  // walking up a slope it may climb: slide along it
      } else {
        flags |= n.y < -0.5f ? kCollidedAbove : kCollidedSides;
        // Walls and steep slopes stop it sideways only; it never climbs them.
        n.y = 0.0f;
        const float nl = glm::length(n);
        if (nl < kTiny) return;
        n /= nl;
      }
      const Vec3 rest = remaining * (1.0f - travel / len);
      remaining = rest - n * glm::dot(rest, n);
    }
  }

  /// Goes down by `drop`, looking a little further for ground; true when it stands.
  bool down(float drop, float probe, std::optional<PhysicsWorld::SweepHit>* ground) {
    const float len = drop + probe;
    if (len < kTiny) return false;
    auto hit = sweep(Vec3(0.0f, -(len + skin), 0.0f));
    if (!hit) {
      pos.y -= drop;
      return false;
    }
    const float free = std::max(0.0f, hit->fraction * (len + skin) - skin);
    pos.y -= std::min(free, drop);
    record(*hit);
    if (ground) *ground = hit;
    return hit->normal.y > 0.0f;
  }
};

}  // namespace

std::uint32_t CharacterMover::Move(Vec3 delta) {
  if (!isFinite(delta)) {
    log().write("physics: CharacterMover on \"" + object().path() + "\" was asked to move by a non-finite amount");
    return lastFlags_;
  }
  Object& o = object();
  const Vec3 start = o.transformPoint(center);
  PhysicsWorld* physics = world().services().find<PhysicsWorld>();
  if (!physics || !isFinite(start)) {
    if (!isFinite(start)) log().write("physics: CharacterMover on \"" + o.path() + "\" has a non-finite position");
    return lastFlags_;
  }
  const Vec3 s = glm::abs(o.lossyScale());
  MoveState m{physics, this, radius * std::max(s.x, s.z), height * s.y, std::max(skinWidth, 0.001f),
              std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f))), start};
  if (!(m.radius > 0.0f) || !(m.height > 0.0f)) {
    log().write("physics: CharacterMover on \"" + o.path() + "\" has a zero size; it does not move");
    return lastFlags_;
  }
  const Vec3 horizontal(delta.x, 0.0f, delta.z);
  const bool sideways = glm::length(horizontal) > kTiny;
  const bool wasGrounded = isGrounded();

  auto run = [&](float stepUp) {
    m.pos = start;
    m.flags = kCollidedNone;
    m.hits.clear();
    const float rise = std::max(delta.y, 0.0f);
    std::optional<PhysicsWorld::SweepHit> upHit;
    const float up = m.straight(Vec3(0.0f, stepUp + rise, 0.0f), &upHit);
    if (upHit && rise > 0.0f && up < stepUp + rise) m.flags |= kCollidedAbove;
    const float stepped = std::min(up, stepUp);
    m.slide(horizontal);
    std::optional<PhysicsWorld::SweepHit> ground;
    // The probe finds ground within the skin (and a bit) without moving there.
    if (m.down(stepped + std::max(-delta.y, 0.0f), 2.0f * m.skin, &ground)) m.flags |= kCollidedBelow;
    return std::pair{stepped, ground};
  };

  const float stepUp = (sideways && delta.y <= 0.0f && wasGrounded) ? std::max(stepOffset, 0.0f) : 0.0f;
  auto [stepped, ground] = run(stepUp);
  if (stepped > 0.0f && m.pos.y > start.y + m.skin && ground && ground->normal.y < m.cosSlope) {
    // The sweep's normal leans at an edge, so look at the surface itself just past
    // the contact: a steep one means that was a slope or a ledge, not a step.
    // A contact above the step height is a ledge's edge the capsule got perched on.
    const float feetBefore = start.y - m.height * 0.5f;
    const Vec3 ahead = ground->point + glm::normalize(horizontal) * 0.02f + Vec3(0.0f, stepUp, 0.0f);
    auto surface = physics->raycast(ahead, -kUp, stepUp + 0.1f, kAllLayers, TriggerHits::Ignore);
    if (ground->point.y > feetBefore + stepUp + m.skin || !surface || surface->normal.y < m.cosSlope) run(0.0f);
  }

  const Vec3 moved = m.pos - start;
  const std::uint64_t epoch = world().poseEpoch();
  o.setPosition(o.position() + moved);
  physics->followMove(o, epoch);
  const float dt = time().physicsStep;
  velocity_ = dt > 0.0f ? moved / dt : Vec3(0.0f);
  lastFlags_ = m.flags;

  const float length = glm::length(delta);
  for (MoverHit& h : m.hits) {
    h.moveDirection = length > kTiny ? delta / length : Vec3(0.0f);
    h.moveLength = length;
    world().deliver(o, [&](Component& c) { c.onMoverHit(h); });
  }
  return lastFlags_;
}

}  // namespace tiptoe
