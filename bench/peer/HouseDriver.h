#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bench/peer/BenchArgs.h"
#include "bench/peer/BenchStats.h"
#include "bench/peer/HouseLayout.h"
#include "bench/peer/TickWork.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tiptoe {
class CharacterMover;
class NavAgent;
class PhysicsWorld;
class Object;
}  // namespace tiptoe

namespace tiptoe::peer {

/// Layers of the workload; masks are built from them.
inline constexpr int kWorldLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr int kGuardLayer = 10;
inline constexpr std::uint32_t bit(int layer) { return 1u << layer; }

/// Wall time spent per kind of operation (only with --profile), microseconds.
struct OperationTimes {
  double playerUs = 0, guardsUs = 0;
  double moveUs = 0, rayUs = 0, sphereUs = 0, pathUs = 0;
};

/// Counts the workload reports, inside the measured window only.
struct HouseCounts {
  std::int64_t guardRayHits = 0, playerRayHits = 0, groundHits = 0;
  std::int64_t pathQueries = 0, emptyPaths = 0, arrivals = 0, stuckRepaths = 0, pathPoints = 0;
};

/// A path query: fills `out` with the corner points from `from` to `to`, the first
/// being the start. Returns false when there is no path.
using PathQuery = std::function<bool(Vec3 from, Vec3 to, std::vector<Vec3>& out)>;

/// Runs the player and the guards every physics step, exactly as the workload
/// defines them, counting and timing each engine operation it asks for.
class HouseDriver : public Component {
 public:
  struct Guard {
    Object* object = nullptr;
    CharacterMover* mover = nullptr;  ///< "mover": moved by us along its path
    NavAgent* agent = nullptr;        ///< "agents": walked by the navigation module
    Vec3 destination{0.0f};
    std::vector<Vec3> path;
    std::size_t next = 0;
    float vy = 0.0f;
    std::uint32_t rng = 0;
    Vec3 checkPos{0.0f};
    int sinceCheck = 0;
  };

  const HouseLayout* layout = nullptr;
  PhysicsWorld* physics = nullptr;
  PathQuery queryPath;
  CharacterMover* player = nullptr;
  std::vector<Guard> guards;
  bool profile = false;
  /// From the guard object's origin to its capsule centre (agents stand on their feet).
  Vec3 guardCentre{0.0f};

  /// Picks every guard's first destination (before the window, as the workload says).
  void startGuards();
  /// From now on ticks are timed and counted.
  void beginWindow();

  void physicsStep() override;

  const BenchStats& stats() const { return stats_; }
  BenchStats& stats() { return stats_; }
  const HouseCounts& counts() const { return counts_; }
  const OperationTimes& times() const { return times_; }
  TickWork& work() { return *work_; }
  int ticksThisFrame() {
    const int n = ticksInFrame_;
    ticksInFrame_ = 0;
    return n;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void stepPlayer(float dt);
  void stepGuards(float dt);
  /// Where the guard goes next this tick; false when it has arrived.
  bool advance(Guard& g, Vec3 pos);
  void newDestination(Guard& g, Vec3 pos);
  std::uint32_t move(CharacterMover& mover, Vec3 delta);
  bool ray(Vec3 from, Vec3 dir, float length, std::uint32_t mask, Object** hitObject = nullptr);

  std::unique_ptr<TickWork> work_;
  BenchStats stats_;
  HouseCounts counts_;
  OperationTimes times_;
  bool measuring_ = false;
  int ticksInFrame_ = 0;
  std::size_t playerWaypoint_ = 1;
  float playerVy_ = 0.0f;
  Vec3 playerDir_{1.0f, 0.0f, 0.0f};
};

}  // namespace tiptoe::peer
