#include "engine/nav/NavigationService.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/PhysicsWorld.h"

namespace tiptoe {

namespace {

constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kArrived = 0.01f;  ///< m: this close to the stop counts as there
/// m an arrived agent may be pushed off where it came to rest before the same
/// destination sends it back; well above the few centimetres the crowd's separation
/// nudges a standing agent.
constexpr float kShovedOff = 0.25f;
/// How far a destination may lie off the mesh and still be walked to; less than a
/// storey high so a point on one floor does not snap to the next.
constexpr float kDestinationReach[3] = {4.0f, 1.5f, 4.0f};
/// Two agents meeting head on where the mesh is narrower than the two of them side by
/// side (a doorway, a staircase) hold each other there for good: the crowd's avoidance
/// and its collision push both back against the other. One that has been held up for
/// this long stops heeding the others until it has walked clear, while they keep
/// steering round it, so the pair always comes apart.
constexpr float kHeldUpTime = 1.0f;      ///< s going slower than this share of its top speed
constexpr float kHeldUpShare = 0.4f;
constexpr float kClearDistance = 2.0f;   ///< m walked before it heeds the others again
constexpr float kLongestYield = 4.0f;    ///< s at most

std::string describe(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
  return buf;
}

Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

struct NavigationService::Slot {
  NavAgent* agent = nullptr;
  int idx = -1;
  bool targetSet = false;
  bool arrived = false;
  Vec3 requested{0.0f};
  bool offMeshLogged = false;
  bool destinationLogged = false;
  Vec3 lastPos{0.0f};
  float floorY = 0.0f;
  Vec3 stopTarget{0.0f};  ///< where the path ended when it stopped there
  /// m from stopTarget, the nearest it has been since it stopped (a stopping distance,
  /// or the slide of a hard stop, leave it short of the target).
  float restGap = 0.0f;
  float heldUp = 0.0f;    ///< s it has wanted to walk and barely moved
  bool yielding = false;  ///< ignores the other agents for now
  float yieldTime = 0.0f;
  Vec3 yieldFrom{0.0f};
  Vec3 lastStepAt{0.0f};  ///< where the crowd had it before this step
};

NavigationService::NavigationService(World& world, NavBuildSettings settings)
    : world_(world), settings_(settings), query_(nullptr, dtFreeNavMeshQuery), crowd_(nullptr, dtFreeCrowd) {}

NavigationService::~NavigationService() {
  // The crowd and the query point into the mesh: they go first.
  crowd_.reset();
  query_.reset();
  mesh_.reset();
}

bool NavigationService::rebuild(World& world) {
  NavBuildResult result = buildNavMesh(collectNavGeometry(world), settings_);
  if (!result.mesh) {
    world.log().write("navigation: no navigation mesh for this scene: " + result.error + "; agents stand still");
    setMesh(nullptr);
    return false;
  }
  setMesh(std::move(result.mesh));
  return true;
}

void NavigationService::setMesh(std::shared_ptr<NavMesh> mesh) {
  crowd_.reset();
  query_.reset();
  mesh_ = std::move(mesh);
  for (auto& s : slots_) s->idx = -1;
  if (!mesh_) return;
  query_.reset(dtAllocNavMeshQuery());
  crowd_.reset(dtAllocCrowd());
  if (!query_ || dtStatusFailed(query_->init(mesh_->detour(), 2048)) || !crowd_ ||
      !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_->detour())) {
    world_.log().write("navigation: could not set up path finding on the navigation mesh");
    crowd_.reset();
    query_.reset();
    return;
  }
  for (auto& s : slots_) place(*s);
}

NavigationService::Slot* NavigationService::slotOf(const NavAgent& agent) const {
  for (const auto& s : slots_) {
    if (s->agent == &agent) return s.get();
  }
  return nullptr;
}

std::optional<Vec3> NavigationService::nearestPoint(Vec3 point, Vec3 half) const {
  if (!query_ || !isFinite(point)) return std::nullopt;
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  const float ext[3] = {half.x, half.y, half.z};
  if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, &filter, &ref, nearest)) || !ref) return std::nullopt;
  return vec(nearest);
}

std::vector<Vec3> NavigationService::findPath(Vec3 from, Vec3 to, bool* partial) const {
  std::vector<Vec3> corners;
  if (partial) *partial = false;
  if (!query_ || !isFinite(from) || !isFinite(to)) return corners;
  dtQueryFilter filter;
  const float ext[3] = {2.0f, 4.0f, 2.0f};
  dtPolyRef a = 0, b = 0;
  float pa[3], pb[3];
  if (dtStatusFailed(query_->findNearestPoly(&from.x, ext, &filter, &a, pa)) || !a) return corners;
  if (dtStatusFailed(query_->findNearestPoly(&to.x, kDestinationReach, &filter, &b, pb)) || !b) return corners;
  dtPolyRef path[256];
  int count = 0;
  const dtStatus st = query_->findPath(a, b, pa, pb, &filter, path, &count, 256);
  if (dtStatusFailed(st) || count == 0) return corners;
  // A partial path is reported as success: the end polygon tells.
  const bool isPartial = dtStatusDetail(st, DT_PARTIAL_RESULT) || path[count - 1] != b;
  if (partial) *partial = isPartial;
  if (isPartial) query_->closestPointOnPoly(path[count - 1], pb, pb, nullptr);
  float straight[256 * 3];
  int n = 0;
  query_->findStraightPath(pa, pb, path, count, straight, nullptr, nullptr, &n, 256);
  for (int i = 0; i < n; ++i) corners.push_back(vec(&straight[i * 3]));
  return corners;
}

void NavigationService::addAgent(NavAgent& agent) {
  if (slotOf(agent)) return;
  auto s = std::make_unique<Slot>();
  s->agent = &agent;
  Slot& slot = *s;
  slots_.push_back(std::move(s));
  // Without a mesh yet it waits: the scene may build its mesh after the agents wake.
  if (crowd_) place(slot);
}

void NavigationService::removeAgent(NavAgent& agent) {
  Slot* s = slotOf(agent);
  if (!s) return;
  if (crowd_ && s->idx >= 0) crowd_->removeAgent(s->idx);
  std::erase_if(slots_, [&](const auto& p) { return p.get() == s; });
}

void NavigationService::place(Slot& s) {
  NavAgent& a = *s.agent;
  const Vec3 p = a.object().position();
  const auto on = nearestPoint(p, {std::max(a.radius, 0.5f) * 2.0f, 1.0f, std::max(a.radius, 0.5f) * 2.0f});
  if (!on) {
    if (!s.offMeshLogged) {
      world_.log().write("navigation: NavAgent on \"" + a.object().path() + "\" at " + describe(p) +
                         " is not on the navigation mesh; it stays where it is");
    }
    s.offMeshLogged = true;
    s.idx = -1;
    return;
  }
  s.offMeshLogged = false;
  dtCrowdAgentParams params{};
  params.radius = std::clamp(a.radius, 0.01f, kMaxAgentRadius);
  params.height = std::max(a.height, 0.01f);
  params.maxAcceleration = std::max(a.acceleration, 0.0f);
  params.maxSpeed = std::max(a.speed, 0.0f);
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.obstacleAvoidanceType = 3;
  params.separationWeight = 2.0f;
  s.idx = crowd_->addAgent(&on->x, &params);
  if (s.idx < 0) {
    world_.log().write("navigation: too many agents (" + std::to_string(kMaxAgents) + "); \"" + a.object().path() +
                       "\" stands still");
    return;
  }
  s.lastPos = *on;
  s.floorY = p.y;
  s.targetSet = false;
  if (a.hasDestination()) request(s);
}

void NavigationService::request(Slot& s) {
  if (!crowd_ || s.idx < 0) return;
  NavAgent& a = *s.agent;
  if (a.isStopped()) {
    crowd_->resetMoveTarget(s.idx);
    return;
  }
  dtQueryFilter filter;
  dtPolyRef ref = 0;
  float nearest[3];
  const Vec3 d = a.destination();
  if (dtStatusFailed(query_->findNearestPoly(&d.x, kDestinationReach, &filter, &ref, nearest)) || !ref) {
    if (!s.destinationLogged) {
      world_.log().write("navigation: destination " + describe(d) + " of \"" + a.object().path() +
                         "\" is nowhere near the navigation mesh; the agent stops");
    }
    s.destinationLogged = true;
    crowd_->resetMoveTarget(s.idx);
    s.targetSet = false;
    return;
  }
  s.destinationLogged = false;
  reachable(vec(crowd_->getAgent(s.idx)->npos), ref, nearest);
  crowd_->requestMoveTarget(s.idx, ref, nearest);
  s.requested = d;
  s.targetSet = true;
  s.arrived = false;
}

void NavigationService::reachable(Vec3 from, dtPolyRef& ref, float* point) const {
  dtQueryFilter filter;
  dtPolyRef start = 0;
  float startPos[3];
  const float ext[3] = {2.0f, 4.0f, 2.0f};
  if (dtStatusFailed(query_->findNearestPoly(&from.x, ext, &filter, &start, startPos)) || !start) return;
  dtPolyRef path[256];
  int count = 0;
  const dtStatus st = query_->findPath(start, ref, startPos, point, &filter, path, &count, 256);
  if (dtStatusFailed(st) || count == 0 || (path[count - 1] == ref && !dtStatusDetail(st, DT_PARTIAL_RESULT))) return;
  // Detour's partial path ends where its search happened to stop, not at the
  // reachable point nearest the goal: look through what can be reached. The
  // nearest point is no farther from the start than twice the goal is.
  const Vec3 goal = vec(point);
  const float radius = 2.0f * glm::distance(Vec3(startPos[0], startPos[1], startPos[2]), goal) + 1.0f;
  static constexpr int kMax = 2048;
  std::vector<dtPolyRef> polys(kMax);
  int found = 0;
  query_->findPolysAroundCircle(start, startPos, radius, &filter, polys.data(), nullptr, nullptr, &found, kMax);
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < found; ++i) {
    float c[3];
    if (dtStatusFailed(query_->closestPointOnPoly(polys[static_cast<std::size_t>(i)], point, c, nullptr))) continue;
    const float d = glm::distance(vec(c), goal);
    if (d < best) {
      best = d;
      ref = polys[static_cast<std::size_t>(i)];
      point[0] = c[0];
      point[1] = c[1];
      point[2] = c[2];
    }
  }
}

void NavigationService::destinationChanged(NavAgent& agent) {
  Slot* s = slotOf(agent);
  if (!s || !crowd_ || s->idx < 0) return;
  // Guards set the same patrol point every frame: no new plan for that. But one that
  // arrived and has since been shoved off its stop by others walking through would
  // otherwise stand where they left it for good, however often it is sent back there.
  if (s->targetSet && glm::distance(s->requested, agent.destination()) < 1e-3f &&
      !(s->arrived && flatDistance(vec(crowd_->getAgent(s->idx)->npos), s->stopTarget) > s->restGap + kShovedOff)) {
    return;
  }
  request(*s);
}

void NavigationService::stoppedChanged(NavAgent& agent) {
  Slot* s = slotOf(agent);
  if (!s || !crowd_ || s->idx < 0) return;
  if (agent.isStopped()) {
    crowd_->resetMoveTarget(s->idx);
    s->targetSet = false;
  } else if (agent.hasDestination()) {
    request(*s);
  }
}

bool NavigationService::warp(NavAgent& agent, Vec3 position) {
  Slot* s = slotOf(agent);
  if (!s || !crowd_ || !isFinite(position) || !nearestPoint(position, {1.0f, 1.0f, 1.0f})) {
    world_.log().write("navigation: cannot warp \"" + agent.object().path() + "\" to " + describe(position) +
                       ": not on the navigation mesh");
    return false;
  }
  if (s->idx >= 0) crowd_->removeAgent(s->idx);
  agent.object().setPosition(position);
  place(*s);
  return s->idx >= 0;
}

bool NavigationService::onMesh(const NavAgent& agent) const {
  const Slot* s = slotOf(agent);
  return s && crowd_ && s->idx >= 0;
}

Vec3 NavigationService::agentVelocity(const NavAgent& agent) const {
  const Slot* s = slotOf(agent);
  if (!s || !crowd_ || s->idx < 0) return Vec3(0.0f);
  return vec(crowd_->getAgent(s->idx)->vel);
}

float NavigationService::remaining(const Slot& s) const {
  if (!s.targetSet || !crowd_ || s.idx < 0) return 0.0f;
  const dtCrowdAgent* ag = crowd_->getAgent(s.idx);
  Vec3 at = vec(ag->npos);
  if (s.arrived) return flatDistance(at, s.stopTarget);
  const Vec3 target = vec(ag->corridor.getTarget());
  if (ag->ncorners == 0) return flatDistance(at, target);
  float sum = 0.0f;
  for (int i = 0; i < ag->ncorners; ++i) {
    const Vec3 c = vec(&ag->cornerVerts[i * 3]);
    sum += glm::distance(at, c);
    at = c;
  }
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(at, target);
  return sum;
}

float NavigationService::remainingDistance(const NavAgent& agent) const {
  const Slot* s = slotOf(agent);
  return s ? remaining(*s) : 0.0f;
}

void NavigationService::update(float dt) {
  if (!crowd_ || !(dt > 0.0f)) return;
  ++steps_;
  for (auto& sp : slots_) {
    Slot& s = *sp;
    if (s.idx < 0) continue;
    NavAgent& a = *s.agent;
    const dtCrowdAgent* ag = crowd_->getAgent(s.idx);
    dtCrowdAgentParams p = ag->params;
    const float accel = std::max(a.acceleration, 0.0f);
    float top = std::max(a.speed, 0.0f);
    const bool endInSight = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (s.targetSet && !s.arrived && endInSight && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float left = remaining(s) - std::max(a.stoppingDistance, 0.0f);
      if (left <= kArrived) {
        s.stopTarget = vec(ag->corridor.getTarget());
        s.restGap = flatDistance(vec(ag->npos), s.stopTarget);
        crowd_->resetMoveTarget(s.idx);
        s.arrived = true;
      } else {
        // Brake so it comes to rest at the stopping distance, not past it.
        top = std::min(top, std::sqrt(2.0f * accel * left));
      }
    }
    if (s.arrived) s.restGap = std::min(s.restGap, flatDistance(vec(ag->npos), s.stopTarget));
    const float radius = std::clamp(a.radius, 0.01f, kMaxAgentRadius);
    const bool walking = s.targetSet && !s.arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID && top > 0.2f;
    const Vec3 at = vec(ag->npos);
    // What it really covered: a pushed agent's own velocity can stay well above zero.
    const float covered = glm::distance(at, s.lastStepAt) / dt;
    s.lastStepAt = at;
    if (s.yielding) {
      s.yieldTime += dt;
      if (!walking || glm::distance(at, s.yieldFrom) > kClearDistance || s.yieldTime > kLongestYield) {
        s.yielding = false;
        s.heldUp = 0.0f;
      }
    } else if (walking && covered < kHeldUpShare * top) {
      s.heldUp += dt;
      if (s.heldUp > kHeldUpTime) {
        s.yielding = true;
        s.yieldTime = 0.0f;
        s.yieldFrom = at;
      }
    } else {
      s.heldUp = 0.0f;
    }
    // Without neighbours in range it neither avoids nor is pushed by the others.
    const float queryRange = s.yielding ? 0.01f : radius * 12.0f;
    if (p.maxSpeed != top || p.maxAcceleration != accel || p.radius != radius || p.height != a.height ||
        p.collisionQueryRange != queryRange) {
      p.maxSpeed = top;
      p.maxAcceleration = accel;
      p.radius = radius;
      p.height = std::max(a.height, 0.01f);
      p.collisionQueryRange = queryRange;
      crowd_->updateAgentParameters(s.idx, &p);
    }
  }
  crowd_->update(dt, nullptr);

  // Floors first, all against the same physics state, then the moves.
  PhysicsWorld* physics = world_.services().find<PhysicsWorld>();
  for (auto& sp : slots_) {
    Slot& s = *sp;
    if (s.idx < 0) continue;
    const Vec3 p = vec(crowd_->getAgent(s.idx)->npos);
    if (glm::distance(p, s.lastPos) < 1e-6f) continue;
    // Detour's heights sit about a cell above the floor; the colliders say where it is.
    s.floorY = p.y;
    if (physics) {
      const float lift = settings_.cellHeight * 2.0f + 0.05f;
      if (auto hit = physics->raycast({p.x, p.y + lift, p.z}, -kUp, lift * 2.0f, kAllLayers, TriggerHits::Ignore)) {
        s.floorY = hit->point.y;
      }
    }
  }
  for (auto& sp : slots_) {
    if (sp->idx >= 0) moveObject(*sp, dt);
  }
}

void NavigationService::moveObject(Slot& s, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(s.idx);
  const Vec3 p = vec(ag->npos);
  Object& o = s.agent->object();
  if (glm::distance(p, s.lastPos) >= 1e-6f) {
    s.lastPos = p;
    o.setPosition({p.x, s.floorY, p.z});
  }
  const Vec2 v(ag->vel[0], ag->vel[2]);
  if (glm::length(v) < 0.05f) return;
  const Vec3 f = o.forward();
  const float have = glm::degrees(std::atan2(f.x, f.z));
  const float want = glm::degrees(std::atan2(v.x, v.y));
  float turn = std::remainder(want - have, 360.0f);
  const float most = std::max(s.agent->angularSpeed, 0.0f) * dt;
  turn = std::clamp(turn, -most, most);
  if (std::fabs(turn) > 1e-4f) o.setRotation(angleAxisDegrees(have + turn, kUp));
}

}  // namespace tiptoe
