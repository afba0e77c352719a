#pragma once
#include <cstdint>
#include <random>

namespace tiptoe {

/// Seedable random numbers; the same seed gives the same draws on every machine
/// (the engine's own mapping from raw bits, not the standard distributions, whose
/// results differ between standard libraries).
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }

  /// Uniform in [a, b]: both ends can be drawn.
  float range(float a, float b);
  /// Uniform over 0 .. n-1; 0 when n <= 0.
  int below(int n);

 private:
  std::mt19937_64 engine_;
};

}  // namespace tiptoe
