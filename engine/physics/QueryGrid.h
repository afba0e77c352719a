#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace tiptoe {

/// A uniform grid over the ground plan (x and z) of what casts and the mover's sweeps
/// look for: a house of a few hundred boxes and a crowd of upright movers. A query
/// visits the cells its box covers, or the cells a ray crosses in order, so a ray
/// stops at the first cell past its nearest hit instead of walking a tree end to end.
/// Things far larger than a cell (the ground), and those marked to be looked at
/// always (bodies the simulation moves on its own), sit in one list every query visits.
class QueryGrid {
 public:
  using Id = std::uint32_t;

  /// Puts `id` with bounds lo..hi in the grid, or moves it there.
  void place(Id id, Vec3 lo, Vec3 hi, bool always = false);
  void remove(Id id);
  bool contains(Id id) const { return id < items_.size() && items_[id].placed; }

  /// Visits, once each, every id whose cells meet the ground plan of lo..hi, and every
  /// id visited always.
  template <class Visit>
  void forBox(Vec3 lo, Vec3 hi, Visit&& visit);
  /// Visits, once each, the ids in the cells the ray from `from` along the unit `dir`
  /// crosses within `length`, nearest cell first, and every id visited always (first).
  /// `reach()` says how far the ray still has to look: the walk stops at the first cell
  /// that begins beyond it.
  template <class Visit, class Reach>
  void alongRay(Vec3 from, Vec3 dir, float length, Visit&& visit, Reach&& reach);

  /// Cells across and along (for tests and the trace of a slow query).
  int columns() const { return nx_; }
  int rows() const { return nz_; }

 private:
  struct Item {
    Vec3 lo{0.0f}, hi{0.0f};
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cell range; empty when wide
    bool placed = false;
    bool wide = false;  // in the always-visited list
  };

  void link(Id id);
  void unlink(Id id);
  /// Makes room for lo..hi: the grid grows over it, every item placed again.
  void grow(Vec3 lo, Vec3 hi);
  bool inside(Vec3 lo, Vec3 hi) const;
  int cellX(float x) const;
  int cellZ(float z) const;
  bool firstVisit(Id id) {
    if (stamps_[id] == query_) return false;
    stamps_[id] = query_;
    return true;
  }
  void nextQuery();

  float cell_ = 2.0f;
  float x0_ = 0.0f, z0_ = 0.0f;
  int nx_ = 0, nz_ = 0;
  std::vector<std::vector<Id>> cells_;
  std::vector<Id> wide_;
  std::vector<Item> items_;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t query_ = 0;
};

template <class Visit>
void QueryGrid::forBox(Vec3 lo, Vec3 hi, Visit&& visit) {
  nextQuery();
  for (Id id : wide_) visit(id);
  if (nx_ == 0) return;
  const int ax = std::max(cellX(lo.x), 0), bx = std::min(cellX(hi.x), nx_ - 1);
  const int az = std::max(cellZ(lo.z), 0), bz = std::min(cellZ(hi.z), nz_ - 1);
  for (int z = az; z <= bz; ++z) {
    for (int x = ax; x <= bx; ++x) {
      for (Id id : cells_[static_cast<std::size_t>(z * nx_ + x)]) {
        if (firstVisit(id)) visit(id);
      }
    }
  }
}

template <class Visit, class Reach>
void QueryGrid::alongRay(Vec3 from, Vec3 dir, float length, Visit&& visit, Reach&& reach) {
  nextQuery();
  for (Id id : wide_) visit(id);
  if (nx_ == 0) return;
  // Clip the ray to the grid's plan; what lies outside it is all in the wide list.
  float t0 = 0.0f, t1 = length;
  const float lo[2] = {x0_, z0_}, hi[2] = {x0_ + cell_ * float(nx_), z0_ + cell_ * float(nz_)};
  const float o[2] = {from.x, from.z}, d[2] = {dir.x, dir.z};
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return;
      continue;
    }
    float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (t0 > t1 || t0 > reach()) return;
  const Vec3 start = from + dir * t0;
  int x = std::clamp(cellX(start.x), 0, nx_ - 1), z = std::clamp(cellZ(start.z), 0, nz_ - 1);
  const int stepX = dir.x > 0.0f ? 1 : -1, stepZ = dir.z > 0.0f ? 1 : -1;
  const float inf = std::numeric_limits<float>::infinity();
  auto boundary = [&](int c, int step, float origin, float o1, float d1) {
    if (std::fabs(d1) < 1e-12f) return inf;
    const float edge = origin + cell_ * float(step > 0 ? c + 1 : c);
    return (edge - o1) / d1;
  };
  float nextX = boundary(x, stepX, x0_, from.x, dir.x), nextZ = boundary(z, stepZ, z0_, from.z, dir.z);
  const float deltaX = std::fabs(dir.x) < 1e-12f ? inf : cell_ / std::fabs(dir.x);
  const float deltaZ = std::fabs(dir.z) < 1e-12f ? inf : cell_ / std::fabs(dir.z);
  for (;;) {
    for (Id id : cells_[static_cast<std::size_t>(z * nx_ + x)]) {
      if (firstVisit(id)) visit(id);
    }
    const float leave = std::min(nextX, nextZ);
    if (leave >= t1 || leave > reach()) return;
    if (nextX < nextZ) {
      x += stepX;
      nextX += deltaX;
      if (x < 0 || x >= nx_) return;
    } else {
      z += stepZ;
      nextZ += deltaZ;
      if (z < 0 || z >= nz_) return;
    }
  }
}

}  // namespace tiptoe
