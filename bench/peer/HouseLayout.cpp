/*
 * Builds the house level as plain numbers from one seed: fixed walls, then shuffled furniture,
 * then the 1 m lattice points clear of both, then a spawn order shuffled from those points. The
 * lists are later read by index, so the order of pushes and random draws is part of the result.
 * The two guard functions run the same generator on a state the caller owns, so a guard's picks
 * can be replayed from the seed and its number.
 */
#include "bench/peer/HouseLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace tiptoe::peer {
namespace {

constexpr double kRoom = 12.0;
constexpr double kWallThickness = 0.3;
constexpr double kDoor = 2.0;
constexpr double kLane = 1.5;          // half-width of the free cross through a room centre
constexpr double kFurnitureBandMax = 4.2;
constexpr double kFurnitureMin = 0.3;
constexpr double kFurnitureMax = 2.7;
constexpr int kFurniturePieces = 80;
constexpr double kPatrolClearance = 0.8;
constexpr double kSpawnPlayerClearance = 3.0;

template <class T>
void shuffle(std::vector<T>& items, Lcg& rng) {
  // Walks from the back; uniform() is below 1, so j lies in 0..i and an item may stay in place.
  // Shuffling n items uses n - 1 draws.
  for (std::size_t i = items.size() - 1; i >= 1; --i) {
    const auto j = static_cast<std::size_t>(rng.uniform() * static_cast<double>(i + 1));
    std::swap(items[i], items[j]);
  }
}

void addWalls(std::vector<HouseBox>& boxes) {
  const double piece = (kRoom - kDoor) / 2.0;
  // Interior lines first along x, then along z: line, room, side.
  for (int axis = 0; axis < 2; ++axis) {
    for (int line = 0; line < 4; ++line) {
      const double c = -18.0 + kRoom * line;
      for (int room = 0; room < 5; ++room) {
        const double rc = -24.0 + kRoom * room;
        for (int side : {-1, 1}) {
          // A piece is 5 m long with its centre 1 + 2.5 = 3.5 m from the room centre, so it runs
          // from 1 m to 6 m and the pair leaves the 2 m door between them.
          const double along = rc + side * (kDoor / 2.0 + piece / 2.0);
          if (axis == 0)
            boxes.push_back({c, along, kWallThickness, piece, "wall"});
          else
            boxes.push_back({along, c, piece, kWallThickness, "wall"});
        }
      }
    }
  }
  const double edge = 30.0 - kWallThickness / 2.0;
  for (int k = 0; k < 10; ++k) {
    const double m = -27.0 + 6.0 * k;
    boxes.push_back({m, -edge, 6.0, kWallThickness, "outer"});
    boxes.push_back({m, edge, 6.0, kWallThickness, "outer"});
    boxes.push_back({-edge, m, kWallThickness, 6.0, "outer"});
    boxes.push_back({edge, m, kWallThickness, 6.0, "outer"});
  }
}

void addFurniture(std::vector<HouseBox>& boxes, std::uint32_t seed) {
  Lcg rng(seed);
  std::vector<int> quadrants(100);
  std::iota(quadrants.begin(), quadrants.end(), 0);
  shuffle(quadrants, rng);
  constexpr int kSigns[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  const double band = kFurnitureBandMax - kLane;
  for (int f = 0; f < kFurniturePieces; ++f) {
    // The shuffled list has no repeats, so two pieces never share a quadrant. For example q = 37
    // gives room 9 (centre 24, -12) and k = 1, towards +x and -z.
    const int q = quadrants[static_cast<std::size_t>(f)];
    const int room = q / 4;
    const int k = q % 4;
    const double cx = -24.0 + kRoom * (room % 5);
    const double cz = -24.0 + kRoom * (room / 5);
    // The draw order is part of the layout: size x, size z, offset x, offset z.
    const double sx = kFurnitureMin + rng.uniform() * (kFurnitureMax - kFurnitureMin);
    const double sz = kFurnitureMin + rng.uniform() * (kFurnitureMax - kFurnitureMin);
    // The offset is to the near edge: with sx = 1.5 it lies between 1.5 and 2.7, so the far edge
    // stays within 4.2 m of the centre.
    const double ox = kLane + rng.uniform() * (band - sx);
    const double oz = kLane + rng.uniform() * (band - sz);
    boxes.push_back({cx + kSigns[k][0] * (ox + sx / 2.0), cz + kSigns[k][1] * (oz + sz / 2.0), sx, sz,
                     "furniture"});
  }
}

bool clearOfBoxes(Point2 p, const std::vector<HouseBox>& boxes) {
  for (const HouseBox& b : boxes) {
    // Gap to the rectangle on one axis, zero when the point lies within its extent; a point inside
    // the box thus has distance 0 and is rejected.
    const double dx = std::max(std::abs(p.x - b.cx) - b.sx * 0.5, 0.0);
    const double dz = std::max(std::abs(p.z - b.cz) - b.sz * 0.5, 0.0);
    if (dx * dx + dz * dz < kPatrolClearance * kPatrolClearance) return false;
  }
  return true;
}

}  // namespace

HouseLayout HouseLayout::generate(std::uint32_t seed) {
  HouseLayout layout;
  layout.seed = seed;
  layout.waypoints = {{-24, -24}, {24, -24}, {24, 0}, {0, 0}, {0, 24}, {-24, 24}};
  addWalls(layout.boxes);
  addFurniture(layout.boxes, seed);

  for (int iz = 0; iz < 60; ++iz) {
    for (int ix = 0; ix < 60; ++ix) {
      const Point2 p{-29.5 + ix, -29.5 + iz};
      if (clearOfBoxes(p, layout.boxes)) layout.patrol.push_back(p);
    }
  }

  // A stream of its own, so the spawn order does not depend on how many draws the furniture took.
  Lcg spawnRng(seed + 1u);
  std::vector<std::size_t> order(layout.patrol.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  shuffle(order, spawnRng);
  const Point2 start = layout.waypoints.front();
  for (std::size_t i : order) {
    const Point2 p = layout.patrol[i];
    const double dx = p.x - start.x, dz = p.z - start.z;
    if (dx * dx + dz * dz >= kSpawnPlayerClearance * kSpawnPlayerClearance) layout.spawns.push_back(p);
  }
  return layout;
}

std::uint32_t guardStreamStart(std::uint32_t seed, int g) {
  return seed * 31u + 7919u * static_cast<std::uint32_t>(g + 1);
}

Point2 pickDestination(std::uint32_t& state, Point2 from, const std::vector<Point2>& patrol) {
  Point2 dest = from;
  // If all eight draws land nearer than 1 m, the last one is returned. `patrol` must not be empty.
  for (int attempt = 0; attempt < 8; ++attempt) {
    state = Lcg::next(state);
    const double u = static_cast<double>(state) / 4294967296.0;
    dest = patrol[static_cast<std::size_t>(u * static_cast<double>(patrol.size()))];
    const double dx = dest.x - from.x, dz = dest.z - from.z;
    if (dx * dx + dz * dz >= 1.0) break;
  }
  return dest;
}

}  // namespace tiptoe::peer
