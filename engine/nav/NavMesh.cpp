/*
 * Turns walkable triangles into a Detour navigation mesh. collectNavGeometry gathers the triangles
 * from a world, buildNavTile runs them through Recast's stages (voxels, regions, contours,
 * polygons, detail) and packs the result into bytes, and navMeshFromTile loads such bytes into a
 * mesh. The bytes between the two halves can be stored, which lets a load skip the Recast work.
 * Failures come back as an empty tile or null mesh with an error text.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace tiptoe {

namespace {

// Must be nonzero, since Detour's default filter matches polygons by their set bits.
constexpr unsigned short kWalkFlag = 1;

// The free function is a template argument, so the deleter holds no state. With these owners,
// every early return in buildNavTile releases the Recast objects made so far.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Adding 1 lets a setting be zero where that makes sense: a radius of 0 is tested as 1 and passes,
// while a cell size of 0 fails. Writing !(x > 0) rather than x <= 0 also catches NaN.
bool settingsOk(const NavBuildSettings& s) {
  const float v[] = {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius + 1.0f, s.agentMaxClimb + 1.0f,
                     s.agentMaxSlope, s.edgeMaxLength, s.detailSampleDistance + 1.0f};
  for (float x : v) {
    if (!(x > 0.0f) || !std::isfinite(x)) return false;
  }
  return true;
}

}  // namespace

// Takes ownership of `mesh`, which the destructor frees; this is also why the class cannot be
// copied.
NavMesh::NavMesh(dtNavMesh* mesh, NavBuildSettings settings) : mesh_(mesh), settings_(settings) {}

NavMesh::~NavMesh() { dtFreeNavMesh(mesh_); }

int NavMesh::polygonCount() const {
  int count = 0;
  // The const pointer selects Detour's public getTile; the non-const overload is private.
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    // getTile also returns unused slots, which have no header.
    const dtMeshTile* tile = m->getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

// Starts from the defaults and overrides them key by key, so an unknown key or bad value is logged
// and costs only that one setting. Zero is accepted here for every field; buildNavTile later
// refuses it for the sizes that cannot be zero.
NavBuildSettings NavBuildSettings::fromJson(const nlohmann::json& section, Log& log) {
  NavBuildSettings s;
  if (section.is_null()) return s;
  if (!section.is_object()) {
    log.write("project settings: \"navigation\" must be an object; using the default navigation settings");
    return s;
  }
  const std::pair<const char*, float*> fields[] = {
      {"cellSize", &s.cellSize},           {"cellHeight", &s.cellHeight},
      {"agentHeight", &s.agentHeight},     {"agentRadius", &s.agentRadius},
      {"agentMaxClimb", &s.agentMaxClimb}, {"agentMaxSlope", &s.agentMaxSlope},
      {"regionMinSize", &s.regionMinSize}, {"regionMergeSize", &s.regionMergeSize},
      {"edgeMaxLength", &s.edgeMaxLength}, {"edgeMaxError", &s.edgeMaxError},
      {"detailSampleDistance", &s.detailSampleDistance}, {"detailSampleMaxError", &s.detailSampleMaxError}};
  for (const auto& [key, value] : section.items()) {
    float* target = nullptr;
    for (const auto& [name, field] : fields) {
      if (key == name) target = field;
    }
    if (!target) {
      log.write("project settings: navigation." + key + " is not a navigation setting");
    } else if (!value.is_number() || !std::isfinite(value.get<float>()) || value.get<float>() < 0.0f) {
      log.write("project settings: navigation." + key + " must be a number of at least 0");
    } else {
      *target = value.get<float>();
    }
  }
  return s;
}

NavTileResult buildNavTile(const NavGeometry& geometry, const NavBuildSettings& s) {
  // Must come before the cell counts below, which divide by the cell sizes.
  if (!settingsOk(s)) return {{}, "the navigation settings have a zero, negative or non-finite size"};
  std::vector<float> verts;
  std::vector<int> tris;
  verts.reserve(geometry.triangles.size() * 3);
  for (const Vec3& v : geometry.triangles) {
    if (!isFinite(v)) return {{}, "the walkable geometry has a non-finite point"};
    verts.insert(verts.end(), {v.x, v.y, v.z});
  }
  const int nv = static_cast<int>(geometry.triangles.size());
  // Whole triangles only: 7 points give 2 triangles, and the seventh is not indexed.
  const int nt = nv / 3;
  if (nt == 0) return {{}, "there is no walkable geometry"};
  tris.resize(static_cast<std::size_t>(nt) * 3);
  // Corners are not shared between triangles, so the index list simply counts up: triangle 1 uses
  // points 3, 4 and 5.
  for (int i = 0; i < nt * 3; ++i) tris[static_cast<std::size_t>(i)] = i;

  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Whole voxels, with a little give so that 0.4 / 0.1 cannot round up to five.
  const auto cellsUp = [](float v, float cell) { return static_cast<int>(std::ceil(v / cell - 1e-3f)); };
  // Climb rounds down so the agent is never allowed a higher step than asked: 0.45 / 0.1 = 4.5
  // gives 4 cells. Height and radius round up, which keeps at least the requested clearance.
  const auto cellsDown = [](float v, float cell) { return static_cast<int>(std::floor(v / cell + 1e-3f)); };
  cfg.walkableHeight = cellsUp(s.agentHeight, cfg.ch);
  cfg.walkableClimb = cellsDown(s.agentMaxClimb, cfg.ch);
  cfg.walkableRadius = cellsUp(s.agentRadius, cfg.cs);
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings are side lengths, whereas Recast wants areas in cells: 8 becomes 64 cells, and 40
  // becomes 1600.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // Detour's limit on vertices per polygon; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  // Recast takes 0 as no extra height samples and otherwise expects at least 0.9 cells. The
  // setting is in cells, so 6 at 0.1 m becomes 0.6 m.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;
  // Pin the grid to the world so that round coordinates fall in the middle of a cell,
  // not on a cell border: a face lying on a border is rasterized into the cell beyond
  // it or not depending on rounding, which would open or shut a passage with where the
  // level happens to start. Mid-cell, a wall on a round coordinate always takes half a
  // cell more.
  for (int axis : {0, 2}) {
    // With 0.1 m cells a minimum of 0 becomes (floor(-0.5) + 0.5) * 0.1 = -0.05, so 0 lies
    // mid-cell. The minimum only moves down, by up to a cell, and the maximum gains a cell so the
    // far edge stays covered.
    cfg.bmin[axis] = (std::floor(cfg.bmin[axis] / cfg.cs - 0.5f) + 0.5f) * cfg.cs;
    cfg.bmax[axis] += cfg.cs;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplying as double keeps a huge grid from overflowing int before the test. The limit admits
  // 8000 x 8000 cells, 800 m a side at 0.1 m.
  if (cfg.width <= 0 || cfg.height <= 0 || double(cfg.width) * cfg.height > 64.0e6) {
    return {{}, "the walkable geometry is empty or too large for one navigation tile (" +
                         std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells)"};
  }

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return {{}, "out of memory for the height field"};
  }
  // Zero is Recast's unwalkable area. The marking step sets only triangles within the slope limit,
  // and the steeper ones keep 0 but are still rasterized, so they act as obstacles.
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
    return {{}, "could not rasterize the walkable geometry"};
  }
  // This filter can make spans walkable, such as a low kerb beside a floor, while the next two
  // only take walkability away. Running it first lets them check the spans it opened.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return {{}, "could not build the compact height field"};
  }
  // The compact field has its own data, so the larger solid one can go before the memory-hungry
  // stages.
  solid.reset();
  // Erosion must come first so that the regions grow only over ground the agent's centre may
  // occupy, and rcBuildRegions needs the distance field. The border size is 0 because the mesh is
  // a single tile without neighbours.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return {{}, "could not build the walkable regions"};
  }
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return {{}, "could not trace the walkable regions"};
  }
  PolyMesh poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
    return {{}, "could not build the navigation polygons"};
  }
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  // Takes its heights from the compact field, which therefore has to live until here.
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    return {{}, "could not build the navigation detail mesh"};
  }
  // Every stage can succeed and still leave nothing, for example when a floor is narrower than the
  // agent. Testing here gives a clearer message than the packing failure that would follow.
  if (poly->npolys == 0) return {{}, "no walkable area is left after keeping the agent radius from walls"};
  // Detour's default filter refuses polygons without flags.
  for (int i = 0; i < poly->npolys; ++i) {
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->flags[i] = kWalkFlag;
  }

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in metres, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  std::memcpy(params.bmin, poly->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, poly->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return {{}, "could not pack the navigation mesh"};
  NavTileResult out;
  // Detour allocated the buffer, so it is copied out and returned through dtFree rather than
  // delete.
  out.tile.assign(data, data + dataSize);
  dtFree(data);
  return out;
}

NavBuildResult navMeshFromTile(const std::vector<unsigned char>& tile, const NavBuildSettings& settings) {
  if (tile.empty()) return {nullptr, "the navigation tile is empty"};
  // Detour links the tile's polygons inside the buffer it is given, so it gets a copy of
  // its own and the caller's bytes stay as packed.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!data || !mesh) {
    // Either pointer may be null here, and both free functions accept that.
    dtFree(data);
    dtFreeNavMesh(mesh);
    return {nullptr, "out of memory for the navigation mesh"};
  }
  std::memcpy(data, tile.data(), tile.size());
  // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds. After a failure it does
  // not, so both are freed separately below.
  if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    return {nullptr, "could not load the navigation mesh"};
  }
  return {std::make_shared<NavMesh>(mesh, settings), {}};
}

NavBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
  NavTileResult tile = buildNavTile(geometry, settings);
  // An empty tile is the sign of failure, so the error is passed on and no load is tried.
  if (tile.tile.empty()) return {nullptr, tile.error};
  return navMeshFromTile(tile.tile, settings);
}


namespace {
// By the active flags alone, so a scene that is built but not yet woken counts the
// way it will be once it runs.
bool switchedOnUpToRoot(const Object& o) {
  for (const Object* at = &o; at; at = at->parent()) {
    if (!at->activeSelf()) return false;
  }
  return true;
}
}  // namespace

// Objects with a Rigidbody are left out because physics may move them after the mesh is built.
// Triggers are skipped since they do not hold anything up, and an object under a switched-off
// parent is skipped even if its own flag is on.
NavGeometry collectNavGeometry(const World& world) {
  NavGeometry g;
  for (Object* o : world.allObjects()) {
    if (!switchedOnUpToRoot(*o) || o->getComponent<Rigidbody>()) continue;
    for (Collider* c : o->getComponents<Collider>()) {
      if (c->walkable && !c->isTrigger && c->enabled()) c->worldTriangles(g.triangles);
    }
  }
  return g;
}

}  // namespace tiptoe
