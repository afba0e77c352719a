#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/peer/HouseLayout.h"

namespace tiptoe::peer {

/// Box coordinates in the reference dump are printed with six decimals.
inline constexpr double kDumpTolerance = 2e-6;

/// Compares our generated level with the reference engine's dump (boxes, patrol points,
/// spawns, waypoints and every guard's stream state after its first pick). Returns one
/// line per difference, naming the entry and both values; empty when they agree. Lattice
/// points and stream states must be identical, box coordinates equal to the dump's
/// printing precision. A malformed dump is reported the same way, by the entry at fault.
std::vector<std::string> compareWithDump(const HouseLayout& layout, const nlohmann::json& dump,
                                         std::size_t maxDifferences = 12);

/// Reads and parses a dump; throws std::runtime_error naming the file on failure.
nlohmann::json readDump(const std::string& path);

}  // namespace tiptoe::peer
