#pragma once
// The soak: a long headless run with random input over every shipped level, looking for
// what only shows over time: a crash, memory that keeps growing, and timed sequences or
// scheduled calls that outlive the scene that started them.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tiptoe::soak {

struct SoakOptions {
  std::filesystem::path assets = "assets";
  double visitSeconds = 8.0;  ///< game time spent in a level before the next is loaded
  int rounds = 2;             ///< passes over every level (ignored when `minutes` is set)
  double minutes = 0.0;       ///< wall time to run for; 0: `rounds` passes
  std::uint64_t seed = 1;
  double fps = 60.0;
  /// Off under the address sanitizer, whose quarantine of freed memory grows by design.
  bool checkMemory = true;
};

struct SoakReport {
  int visits = 0;
  long long frames = 0;
  int clicks = 0;
  double wallSeconds = 0.0;
  double firstRssMb = 0.0;  ///< after the first pass (or the first minute), caches warm
  double lastRssMb = 0.0;   ///< at the end (or the last minute's mean)
  /// Sequences and scheduled calls whose component was gone after a scene change, and
  /// errors thrown by the game: each a line naming the scene.
  std::vector<std::string> findings;
  bool checkMemory = true;
  bool memoryFlat() const { return !checkMemory || lastRssMb <= firstRssMb * 1.1; }
};

SoakReport runSoak(const SoakOptions& options, std::ostream& progress);

/// `soak [--assets DIR] [--visit S] [--rounds N | --minutes M] [--seed N] [--memory-check on|off]`; 0 when the run
/// found nothing and memory stayed flat, 1 when it found something, 2 for bad usage.
int runSoakCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tiptoe::soak
