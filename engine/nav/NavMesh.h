#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class dtNavMesh;

namespace tiptoe {

class World;
class Log;

/// How the navigation mesh is built; the project's "navigation" section may set any
/// of these by name (see fromJson).
struct NavBuildSettings {
  /// m, horizontal voxel size. Every obstacle grows by up to a cell in the voxels and
  /// the agent radius is kept on top of that, so a passage loses up to two cells of
  /// width: at 0.2 m a 0.8 m wide agent needs 1.2 m, and a doorway half blocked by
  /// the side of a flight of stairs closes. At 0.1 m a 1 m passage stays open.
  float cellSize = 0.1f;
  float cellHeight = 0.1f;    ///< m, vertical voxel size
  float agentHeight = 1.8f;   ///< m, the lowest ceiling walked under
  float agentRadius = 0.4f;   ///< m, how far the mesh keeps from walls
  float agentMaxClimb = 0.45f;  ///< m, the highest step between walkable spans (stairs)
  float agentMaxSlope = 45.0f;  ///< degrees
  float regionMinSize = 8.0f;   ///< cells per side of the smallest island kept (0.8 m at 0.1 m cells)
  float regionMergeSize = 40.0f;  ///< cells per side under which regions merge with a neighbour
  float edgeMaxLength = 12.0f;  ///< m
  float edgeMaxError = 1.3f;    ///< cells
  float detailSampleDistance = 6.0f;  ///< cells
  float detailSampleMaxError = 1.0f;  ///< cell heights

  static NavBuildSettings fromJson(const nlohmann::json& section, Log& log);
};

/// World-space triangles to build from, three points each; cross(b - a, c - a)
/// points out of the solid they bound, so floors face up.
struct NavGeometry {
  std::vector<Vec3> triangles;
};

/// A built navigation mesh. Immutable once built, so a background build can hand it
/// to the main thread.
class NavMesh {
 public:
  NavMesh(dtNavMesh* mesh, NavBuildSettings settings);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  dtNavMesh* detour() const { return mesh_; }
  const NavBuildSettings& settings() const { return settings_; }
  int polygonCount() const;

 private:
  dtNavMesh* mesh_;
  NavBuildSettings settings_;
};

struct NavBuildResult {
  std::shared_ptr<NavMesh> mesh;  ///< null when the build failed
  std::string error;              ///< why, for the log
};

/// Detour's packed tile: what a bake stores and a mesh is made from.
struct NavTileResult {
  std::vector<unsigned char> tile;  ///< empty when the build failed
  std::string error;
};

/// Builds a navigation mesh. Pure and thread-safe: it touches nothing but its
/// arguments, so scene loading may call it off the main thread.
NavBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);
/// The first half of buildNavMesh: the packed tile, the same bytes for the same input.
NavTileResult buildNavTile(const NavGeometry& geometry, const NavBuildSettings& settings);
/// The second half: a mesh from a packed tile (Detour checks its header).
NavBuildResult navMeshFromTile(const std::vector<unsigned char>& tile, const NavBuildSettings& settings);

/// The walkable static geometry of a world: every enabled, solid collider marked
/// walkable on an object without a Rigidbody.
NavGeometry collectNavGeometry(const World& world);

}  // namespace tiptoe
