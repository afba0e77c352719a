#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace tiptoe::peer {

/// The value at nearest rank `p` (0..1] of an ascending list; 0 for an empty list.
double nearestRank(const std::vector<double>& sorted, double p);
double mean(const std::vector<double>& values);

/// Frame and tick timings of the measured window, in microseconds.
class BenchStats {
 public:
  void addFrame(double us, int ticks) {
    frameUs_.push_back(us);
    frameTicks_.push_back(ticks);
  }
  void addTick(double us) { tickUs_.push_back(us); }
  std::size_t frames() const { return frameUs_.size(); }
  std::size_t ticks() const { return tickUs_.size(); }
  /// Frames that ran 0, 1, 2 and 3 or more ticks.
  std::vector<int> framesByTicks() const;

  /// frame mean/p50/p99/max, mean and p99 of frames with a tick, tick mean/p99/max
  /// (the reference engine's key names).
  nlohmann::json summary() const;

 private:
  std::vector<double> frameUs_;
  std::vector<int> frameTicks_;
  std::vector<double> tickUs_;
};

/// Peak resident set size of this process so far, KiB.
std::int64_t peakRssKb();

}  // namespace tiptoe::peer
