/*
 * Reduces the recorded frame and tick times to means, percentiles and maxima, and reads the
 * process's peak memory. A frame's time and its tick count sit at the same index of two lists,
 * which is how frames that ran a tick are picked out.
 */
#include "bench/peer/BenchStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tiptoe::peer {

double nearestRank(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto n = static_cast<double>(sorted.size());
  // Ranks count from 1, indices from 0. For four values and p = 0.5 the rank is ceil(2) = 2, so
  // index 1, the second smallest; p = 0 would give -1, which the clamp raises to 0.
  auto i = static_cast<long long>(std::ceil(p * n)) - 1;
  i = std::clamp<long long>(i, 0, static_cast<long long>(sorted.size()) - 1);
  return sorted[static_cast<std::size_t>(i)];
}

double mean(const std::vector<double>& values) {
  if (values.empty()) return 0.0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

std::vector<int> BenchStats::framesByTicks() const {
  std::vector<int> counts(4, 0);
  // The last bucket collects 3 ticks and more, so a long frame cannot index past the four counts.
  for (int t : frameTicks_) ++counts[static_cast<std::size_t>(std::min(t, 3))];
  return counts;
}

nlohmann::json BenchStats::summary() const {
  // Sorts a copy: sorting frameUs_ itself would break its pairing with frameTicks_.
  std::vector<double> frames = frameUs_;
  std::sort(frames.begin(), frames.end());
  std::vector<double> withTick;
  for (std::size_t i = 0; i < frameUs_.size(); ++i)
    if (frameTicks_[i] > 0) withTick.push_back(frameUs_[i]);
  std::sort(withTick.begin(), withTick.end());
  std::vector<double> ticks = tickUs_;
  std::sort(ticks.begin(), ticks.end());
  return {
      {"frames", frameUs_.size()},
      {"ticks", tickUs_.size()},
      {"frame_mean_us", mean(frameUs_)},
      {"frame_p50_us", nearestRank(frames, 0.5)},
      {"frame_p99_us", nearestRank(frames, 0.99)},
      {"frame_max_us", frames.empty() ? 0.0 : frames.back()},
      {"physframe_mean_us", mean(withTick)},
      {"physframe_p99_us", nearestRank(withTick, 0.99)},
      {"tick_mean_us", mean(tickUs_)},
      {"tick_p99_us", nearestRank(ticks, 0.99)},
      {"tick_max_us", ticks.empty() ? 0.0 : ticks.back()},
      {"frames_with_0_1_2_3plus_ticks", framesByTicks()},
  };
}

std::int64_t peakRssKb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return usage.ru_maxrss;  // KiB on Linux
}

}  // namespace tiptoe::peer
