#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tiptoe::peer {

/// The 32-bit linear congruential generator the workload is defined with; its draws
/// must match the other engine's bit for bit, so no standard distribution is used.
class Lcg {
 public:
  explicit Lcg(std::uint32_t state) : state_(state) {}
  static std::uint32_t next(std::uint32_t s) { return s * 1664525u + 1013904223u; }
  /// Uniform in [0, 1).
  double uniform() {
    state_ = next(state_);
    return static_cast<double>(state_) / 4294967296.0;
  }
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_;
};

/// A point on the ground plane (x, z), metres.
struct Point2 {
  double x = 0.0;
  double z = 0.0;
  bool operator==(const Point2&) const = default;
};

/// An axis-aligned obstacle standing on the ground, `kObstacleHeight` high.
struct HouseBox {
  double cx = 0.0, cz = 0.0;  ///< centre of the footprint, m
  double sx = 0.0, sz = 0.0;  ///< full size of the footprint, m
  std::string kind;           ///< "wall", "outer" or "furniture"
};

inline constexpr double kObstacleHeight = 2.5;
inline constexpr std::uint32_t kDefaultSeed = 12345;

/// The "guards in a house" level: a 5 x 5 grid of 12 m rooms with doors, outer walls,
/// seeded furniture, the patrol lattice, the guards' spawn order and the player's loop.
struct HouseLayout {
  std::uint32_t seed = kDefaultSeed;
  std::vector<HouseBox> boxes;       ///< 80 interior walls, 40 outer walls, 80 furniture
  std::vector<Point2> patrol;        ///< lattice points clear of every footprint
  std::vector<Point2> spawns;        ///< guard g spawns at spawns[g]
  std::vector<Point2> waypoints;     ///< the player's loop, starting at waypoints[0]

  static HouseLayout generate(std::uint32_t seed = kDefaultSeed);
};

/// The random stream's start state of guard `g` (0-based).
std::uint32_t guardStreamStart(std::uint32_t seed, int g);

/// One destination pick: up to 8 draws, keeping the first patrol point at least 1 m
/// from `from`. Advances `state`.
Point2 pickDestination(std::uint32_t& state, Point2 from, const std::vector<Point2>& patrol);

}  // namespace tiptoe::peer
