#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;
class dtNavMeshQuery;

namespace tiptoe {

class World;
class NavAgent;

/// The navigation mesh of the running scene and the crowd that walks its agents
/// (DetourCrowd: corridor replanning and avoidance, behind NavAgent).
class NavigationService {
 public:
  NavigationService(World& world, NavBuildSettings settings = {});
  ~NavigationService();
  NavigationService(const NavigationService&) = delete;
  NavigationService& operator=(const NavigationService&) = delete;

  const NavBuildSettings& settings() const { return settings_; }
  /// Builds the mesh from the world's walkable static colliders and puts the agents
  /// on it; false (with a log line) when nothing could be built.
  bool rebuild(World& world);
  /// Uses a mesh built elsewhere (a background load); null clears it.
  void setMesh(std::shared_ptr<NavMesh> mesh);
  const NavMesh* mesh() const { return mesh_.get(); }

  /// The nearest point of the mesh within `searchHalfExtents` of `point`.
  std::optional<Vec3> nearestPoint(Vec3 point, Vec3 searchHalfExtents = {2.0f, 4.0f, 2.0f}) const;
  /// The corners of a path from `from` to `to` (ending at the nearest reachable
  /// point), or empty when either end is off the mesh.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to, bool* partial = nullptr) const;

  /// Moves every agent by `dt` s and puts their objects where they are.
  void update(float dt);
  /// How many times the crowd has moved its agents.
  std::uint64_t steps() const { return steps_; }

  // For NavAgent.
  void addAgent(NavAgent& agent);
  void removeAgent(NavAgent& agent);
  void destinationChanged(NavAgent& agent);
  void stoppedChanged(NavAgent& agent);
  bool warp(NavAgent& agent, Vec3 position);
  Vec3 agentVelocity(const NavAgent& agent) const;
  float remainingDistance(const NavAgent& agent) const;
  bool onMesh(const NavAgent& agent) const;

 private:
  struct Slot;
  Slot* slotOf(const NavAgent& agent) const;
  void place(Slot& slot);
  void request(Slot& slot);
  /// Moves a goal the agent cannot reach to the reachable point nearest it.
  void reachable(Vec3 from, unsigned int& ref, float* point) const;
  void resetCrowd();
  void moveObject(Slot& slot, float dt);
  float remaining(const Slot& slot) const;

  World& world_;
  NavBuildSettings settings_;
  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::uint64_t steps_ = 0;
};

}  // namespace tiptoe
