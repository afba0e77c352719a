#pragma once
// A level's floor-plan source: a header, a legend of symbols, one character grid per
// floor and an optional raw JSON block. See LevelCompiler.h for what is built.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tiptoe::levelbuild {

// Ordered, so the scene lists an object's keys as written: name, template, position, overrides.
using Json = nlohmann::ordered_json;

/// A place in the source file, 1-based; column counts bytes. `file` names an included
/// file; empty is the level source itself.
struct SourcePos {
  int line = 0;
  int column = 0;
  std::string file;
};

/// One problem, shown as "file:line:column: message".
struct Problem {
  SourcePos at;
  std::string message;
};
std::string formatProblem(const std::string& file, const Problem& p);

/// What a symbol stands for.
enum class Kind {
  Void,    ///< nothing: outside, no floor
  Hole,    ///< no floor but inside the house (the opening over a staircase)
  Floor,   ///< an indoor floor slab
  Ground,  ///< an outdoor ground slab
  Wall,    ///< a full-height wall
  Block,   ///< a solid box of a given height (counters, hedges, crates)
  Stairs,  ///< steps rising to the next floor
  Door,    ///< a template instance standing in a gap between two wall cells
  Window,  ///< a template instance on a sill between two wall cells
  Piece,   ///< a template instance (furniture, guards, keys, zones, the player)
  Point,   ///< an empty object, e.g. a patrol point
};

struct Symbol {
  char ch = ' ';
  Kind kind = Kind::Void;
  SourcePos at;               ///< the legend line
  std::string templ;          ///< template path under the assets folder
  SourcePos templAt;
  std::string name;           ///< object name; numbered when the symbol places several
  std::optional<std::array<double, 4>> color;
  std::optional<double> height;  ///< blocks: box height; walls: overrides the floor's
  double facing = 0.0;        ///< degrees about +Y added to the automatic turn
  std::string tag;
  std::string layer;
  bool enclosed = false;      ///< floors: every region of it must be walled in
  int stairsAxis = 0;         ///< 0 = X, 1 = Z
  int stairsSign = 1;         ///< +1: rising toward +axis
  std::optional<double> fit;  ///< pieces: scale the instance to the block, this tall
  std::string material;       ///< materials/NAME.json: floors and ground on top, walls and blocks all over
  std::string ceiling;        ///< floors: materials/NAME.json on the underside, the ceiling of the room below
  SourcePos materialAt;
  bool stretch = false;       ///< pieces: scale only the long side to the block (templates 1 m long)
  bool keepName = false;      ///< every block keeps the name unnumbered ("Bed", "Food": the player knows them by it)
  Json overrides = Json::array();
  SourcePos overridesAt;
};

struct FloorGrid {
  int number = 0;
  double height = 0.0;                ///< m, top of the floor slab
  std::optional<double> wallHeight;   ///< m; default: up to the next floor's slab
  SourcePos at;                       ///< the "floor" line
  int firstLine = 0;                  ///< line of the first grid row
  std::vector<std::string> rows;
};

/// One text of the "texts" block: the object whose TextTranslator gets it, and the
/// text in each of the ten languages by code ("en", "ru", ...).
struct TextEntry {
  std::string path;  ///< from a top-level object of the level, e.g. "Canvas/TasksWindow/TasksText"
  SourcePos at;
  std::map<std::string, std::string> byCode;
};

/// A "json" block: objects to add and top-level objects' fields to change.
struct RawBlock {
  Json json = Json::object();  ///< "objects" and "patch"
  SourcePos at;                ///< the block's first line
  std::string text;            ///< as written, to place problems inside it
};

struct LevelSource {
  std::string file;
  std::string level;        ///< scene name, e.g. "2"
  double cell = 1.0;        ///< m per grid cell
  double slab = 0.2;        ///< m, floor slab thickness
  double wallHeight = 3.0;  ///< m, walls of the top floor
  double doorHeight = 2.2;  ///< m, top of a door opening
  double sillHeight = 0.9;  ///< m, bottom of a window opening
  double windowTop = 2.1;   ///< m, top of a window opening
  std::map<char, Symbol> legend;
  std::vector<FloorGrid> floors;
  bool floorZones = false;    ///< each floor gets a floor zone over its whole extent
  std::vector<RawBlock> raws;  ///< included files' blocks first, then the level's own
  std::vector<TextEntry> texts;  ///< the "texts" block, in source order
};

/// Reads a level source; every problem found is appended with its place. An
/// "include FILE" line is read from FILE next to `file` (the path the source was read
/// from): an included file holds the legend, json and texts blocks and "floorzones" that every
/// level shares, and a level's own legend line for a symbol replaces the included one.
LevelSource parseLevel(std::string_view text, const std::string& file, std::vector<Problem>& problems);

}  // namespace tiptoe::levelbuild
