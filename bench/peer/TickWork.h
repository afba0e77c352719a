#pragma once
#include <cstdint>
#include <string>

namespace tiptoe::peer {

/// The engine operations one physics tick did, counted at the call sites.
struct WorkCount {
  std::int64_t moves = 0;        ///< character moves (player and guards)
  std::int64_t rays = 0;         ///< ray casts (player view rays, guard sight rays)
  std::int64_t sphereCasts = 0;  ///< swept sphere casts (player ground check)
  std::int64_t pathQueries = 0;  ///< navigation path queries (or agent destinations)
  std::int64_t repicks = 0;      ///< arrivals and stuck repaths: each one owes a path query
};

/// Holds each tick to the workload's definition: per tick 1 + N moves (just the
/// player's when navigation agents walk the guards), 3 + N rays, 1 sphere cast, and
/// one path query per arrival or stuck repath. A tick that does any other amount of
/// work fails the run, so a port that skips work cannot look faster.
class TickWork {
 public:
  explicit TickWork(int guards, bool guardsMove = true) : guards_(guards), guardsMove_(guardsMove) {}

  WorkCount& current() { return tick_; }
  /// Closes the tick; false (and `firstFault()` says why) when it broke the definition.
  bool endTick();
  /// Clears the totals and the tick count (at the start of the measured window), but
  /// keeps any fault seen before.
  void resetTotals();

  const WorkCount& totals() const { return totals_; }
  std::int64_t ticks() const { return ticks_; }
  bool ok() const { return fault_.empty(); }
  const std::string& firstFault() const { return fault_; }
  WorkCount expectedPerTick() const;
  /// The definition in words, for the result.
  std::string describe() const;

 private:
  int guards_;
  bool guardsMove_;
  WorkCount tick_;
  WorkCount totals_;
  std::int64_t ticks_ = 0;
  std::int64_t ticksEver_ = 0;
  std::string fault_;
};

}  // namespace tiptoe::peer
