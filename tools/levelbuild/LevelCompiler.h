#pragma once
// Compiles a level source into a scene file the engine loads.
//
// Grid cell (column c, row r) of a floor covers x in [c, c+1] and z in [-(r+1), -r]
// times the cell size: the grid's top-left corner is the origin, +X runs right along
// a row and +Z up the page. Structural kinds become instances of the house templates
// (or the symbol's own "template") with their sizes set by overrides: runs of cells of
// one symbol are merged into as few boxes as a greedy rectangle cover gives.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelbuild/LevelSource.h"

namespace tiptoe::levelbuild {

/// A rectangle of cells: columns [c, c + w), rows [r, r + h).
struct CellRect {
  int c = 0, r = 0, w = 0, h = 0;
  bool operator==(const CellRect&) const = default;
};

/// Covers the set cells of `mask` (rows of equal length) with rectangles, greedily:
/// from the first uncovered cell in reading order, as wide as it goes, then as deep
/// as the whole width allows. A straight wall of any length is one rectangle.
std::vector<CellRect> mergeCells(const std::vector<std::vector<bool>>& mask);

struct CompileOptions {
  /// Where template paths are looked up, to catch a typo at its legend line. Empty:
  /// not checked.
  std::filesystem::path assets;
};

struct CompiledLevel {
  Json scene;              ///< {"objects": [...]}
  int structuralPieces = 0;  ///< slabs, walls, lintels, sills, blocks, steps
  int instances = 0;       ///< template instances of the legend's doors, windows, pieces
  /// What builds but a player would trip over (an upper floor outside every floor
  /// zone); reported, never fatal.
  std::vector<Problem> warnings;
};

/// Problems go to `problems` with their place in the source; the scene is only
/// meaningful when none were added.
CompiledLevel compileLevel(const LevelSource& source, const CompileOptions& options, std::vector<Problem>& problems);

/// The scene as text: one object per line, children indented below their parent,
/// so a change to the source shows as a readable diff of the output.
std::string writeScene(const Json& scene, const std::string& sourceName);

}  // namespace tiptoe::levelbuild
