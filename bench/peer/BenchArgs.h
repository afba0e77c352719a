#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bench/peer/HouseLayout.h"

namespace tiptoe::peer {

/// How the guards move: by the character mover along path queries as the reference
/// engine does, or by navigation agents as our game's guards do.
enum class GuardVariant { Mover, Agents };

/// The workload parameters of one run.
struct BenchArgs {
  int guards = 20;                      ///< 1 .. 200 (the checked spawn prefix)
  std::uint32_t seed = kDefaultSeed;    ///< must be the seed the layout dump was written for
  int warmupFrames = 60;                ///< 0 .. 3600 frames before measuring
  int frames = 3600;                    ///< measured frames, a multiple of 6 (5 ticks per 6 frames)
  GuardVariant variant = GuardVariant::Mover;
  std::string layoutPath;               ///< reference dump to check the level against
  bool profile = false;                 ///< per-operation timers (perturb the timing a little)
  bool help = false;
};

inline constexpr int kMaxGuards = 200;
inline constexpr int kMaxFrames = 60 * 60 * 10;

/// Parses `--guards N --seed S --seconds T | --frames F --warmup-frames W
/// --variant mover|agents --layout PATH --profile --help`. Throws std::invalid_argument
/// with a message naming the option and the accepted range.
BenchArgs parseBenchArgs(const std::vector<std::string>& args, std::string defaultLayoutPath);

/// The usage text printed for --help and after a bad argument.
std::string benchUsage();

const char* variantName(GuardVariant v);

}  // namespace tiptoe::peer
