#include "engine/core/Random.h"

namespace tiptoe {

float Random::range(float a, float b) {
  // 24 bits over [0, 2^24] inclusive so that exactly 1.0 (and so b) is reachable.
  const std::uint64_t raw = engine_() % ((1ull << 24) + 1);
  const double u = static_cast<double>(raw) / static_cast<double>(1ull << 24);
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

int Random::below(int n) {
  if (n <= 0) return 0;
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % static_cast<std::uint64_t>(n);
  std::uint64_t raw = engine_();
  while (raw >= limit) raw = engine_();
  return static_cast<int>(raw % static_cast<std::uint64_t>(n));
}

}  // namespace tiptoe
