/*
 * Files boxes by their x and z extent in a uniform grid, listing each in every cell it touches; y
 * plays no part. Boxes that are too wide, or placed as always visited, go to one separate list.
 * Placing a box outside the grid enlarges it and relinks every placed item. The cell range stored
 * in an item must match the lists holding it, since unlinking relies on that range.
 */
#include "engine/physics/QueryGrid.h"

namespace tiptoe {

namespace {

/// Larger than this many cells and a thing goes to the always-visited list.
constexpr float kWideCells = 64.0f;
constexpr float kSmallestCell = 2.0f;  // m: a few guards, or a piece of wall, a cell
constexpr int kMostCellsAcross = 512;
constexpr float kGrowMargin = 8.0f;  // m the grid reaches past what made it grow

}  // namespace

// Floor, not a plain cast: a cast would round -0.5 up into cell 0.
int QueryGrid::cellX(float x) const { return static_cast<int>(std::floor((x - x0_) / cell_)); }
int QueryGrid::cellZ(float z) const { return static_cast<int>(std::floor((z - z0_) / cell_)); }

bool QueryGrid::inside(Vec3 lo, Vec3 hi) const {
  return nx_ > 0 && lo.x >= x0_ && lo.z >= z0_ && hi.x < x0_ + cell_ * float(nx_) && hi.z < z0_ + cell_ * float(nz_);
}

void QueryGrid::place(Id id, Vec3 lo, Vec3 hi, bool always) {
  if (id >= items_.size()) {
    items_.resize(id + 1);
    stamps_.resize(id + 1, 0);
  }
  Item& item = items_[id];
  // With 2 m cells, a 14 by 14 m box counts (7 + 1) * (7 + 1) = 64 and still goes in the grid;
  // anything larger is wide.
  const bool wide = always || ((hi.x - lo.x) / cell_ + 1.0f) * ((hi.z - lo.z) / cell_ + 1.0f) > kWideCells;
  if (item.placed && !wide && !item.wide && inside(lo, hi) && cellX(lo.x) == item.x0 && cellZ(lo.z) == item.z0 &&
      cellX(hi.x) == item.x1 && cellZ(hi.z) == item.z1) {
    item.lo = lo;  // still in the same cells
    item.hi = hi;
    return;
  }
  // Must run before the fields below change: unlink reads the old wide flag and cell range.
  if (item.placed) unlink(id);
  item.lo = lo;
  item.hi = hi;
  item.placed = true;
  item.wide = wide;
  if (!wide && !inside(lo, hi)) {
    grow(lo, hi);  // places every item again, this one too
    return;
  }
  link(id);
}

void QueryGrid::remove(Id id) {
  if (!contains(id)) return;
  unlink(id);
  items_[id].placed = false;
}

void QueryGrid::link(Id id) {
  Item& item = items_[id];
  if (item.wide) {
    wide_.push_back(id);
    return;
  }
  item.x0 = cellX(item.lo.x);
  item.z0 = cellZ(item.lo.z);
  item.x1 = cellX(item.hi.x);
  item.z1 = cellZ(item.hi.z);
  for (int z = item.z0; z <= item.z1; ++z) {
    for (int x = item.x0; x <= item.x1; ++x) cells_[static_cast<std::size_t>(z * nx_ + x)].push_back(id);
  }
}

void QueryGrid::unlink(Id id) {
  const Item& item = items_[id];
  auto drop = [id](std::vector<Id>& list) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (item.wide) {
    drop(wide_);
    return;
  }
  for (int z = item.z0; z <= item.z1; ++z) {
    for (int x = item.x0; x <= item.x1; ++x) drop(cells_[static_cast<std::size_t>(z * nx_ + x)]);
  }
}

void QueryGrid::grow(Vec3 lo, Vec3 hi) {
  float ax = lo.x, az = lo.z, bx = hi.x, bz = hi.z;
  if (nx_ > 0) {
    ax = std::min(ax, x0_);
    az = std::min(az, z0_);
    bx = std::max(bx, x0_ + cell_ * float(nx_));
    bz = std::max(bz, z0_ + cell_ * float(nz_));
  }
  ax -= kGrowMargin;
  az -= kGrowMargin;
  bx += kGrowMargin;
  bz += kGrowMargin;
  // A 100 m span keeps 2 m cells; 2048 m gives 2048 / 512 = 4 m.
  cell_ = std::max(kSmallestCell, std::max(bx - ax, bz - az) / float(kMostCellsAcross));
  x0_ = ax;
  z0_ = az;
  nx_ = static_cast<int>(std::ceil((bx - ax) / cell_)) + 1;
  nz_ = static_cast<int>(std::ceil((bz - az) / cell_)) + 1;
  cells_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_), {});
  wide_.clear();
  for (Id i = 0; i < items_.size(); ++i) {
    if (items_[i].placed) link(i);
  }
}

void QueryGrid::nextQuery() {
  // On wrap-around old stamps could match new query numbers, so they are cleared; 0 stays reserved
  // for unstamped items.
  if (++query_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    query_ = 1;
  }
}

}  // namespace tiptoe
