/*
 * Finds the walkable cells of upper floors that no floor zone covers. One half reads a compiled
 * scene's JSON and turns its zone objects into world boxes; the other sweeps each floor grid above
 * the lowest, tests the middle of each walkable cell against those boxes and merges the uncovered
 * cells into rectangles, one warning each. The boxes must therefore be collected first and passed
 * in. Nothing is kept between calls, and a zone whose position or size cannot be read is left out
 * without a message.
 */
#include "tools/levelbuild/FloorZoneCheck.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "tools/levelbuild/LevelCompiler.h"

namespace tiptoe::levelbuild {

namespace {

// Needs a JSON object, since value() throws on other types; floorZonesOf tests that first. The
// template is matched by the end of its path, so its folder does not matter.
bool isZone(const Json& o) {
  if (o.value("template", "").ends_with("FloorZone.json")) return true;
  const auto c = o.find("components");
  return c != o.end() && c->is_array() &&
         std::any_of(c->begin(), c->end(), [](const Json& x) { return x.value("type", "") == "FloorsChange"; });
}

// The BoxCollider fields the object sets, by component or by override.
Json colliderFields(const Json& o) {
  for (const char* key : {"components", "overrides"}) {
    const auto list = o.find(key);
    if (list == o.end() || !list->is_array()) continue;
    for (const Json& c : *list) {
      // The first match wins, components before overrides. An entry that names an "object" is
      // passed over.
      if (c.value("type", "") == "BoxCollider" && c.value("object", "") == "" && c.contains("fields")) return c["fields"];
    }
  }
  return Json::object();
}

bool vec3(const Json& j, double out[3]) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<double>();
  }
  return true;
}

Json templateCollider(const std::filesystem::path& assets, const std::string& templ) {
  if (assets.empty() || templ.empty()) return Json::object();
  std::ifstream in(assets / templ);
  // With exceptions off, a missing or malformed template gives a discarded value, which becomes an
  // empty object.
  const Json t = Json::parse(in, nullptr, false);
  return t.is_discarded() ? Json::object() : colliderFields(t);
}

constexpr double kStanding = 1.8;  ///< m, the player's and a guard's height

// A kind not listed here is never checked for a zone.
bool walkable(Kind k) {
  return k == Kind::Floor || k == Kind::Ground || k == Kind::Door || k == Kind::Piece || k == Kind::Point;
}

}  // namespace

std::vector<ZoneBox> floorZonesOf(const Json& objects, const std::filesystem::path& assets) {
  std::vector<ZoneBox> zones;
  for (const Json& o : objects) {
    if (!o.is_object() || !isZone(o)) continue;
    Json fields = templateCollider(assets, o.value("template", ""));
    // Merges key by key: a level that sets only the size keeps the template's center.
    fields.update(colliderFields(o));
    double at[3] = {0, 0, 0}, size[3] = {0, 0, 0}, centre[3] = {0, 0, 0};
    if (o.contains("position") && !vec3(o["position"], at)) continue;
    if (!fields.contains("size") || !vec3(fields["size"], size)) continue;
    if (fields.contains("center")) vec3(fields["center"], centre);
    ZoneBox z;
    for (int i = 0; i < 3; ++i) {
      z.min[i] = at[i] + centre[i] - size[i] / 2;
      z.max[i] = at[i] + centre[i] + size[i] / 2;
    }
    zones.push_back(z);
  }
  return zones;
}

std::vector<Problem> floorsWithoutZones(const LevelSource& source, const std::vector<ZoneBox>& zones) {
  std::vector<Problem> warnings;
  // A house with no zones at all has no map to keep a floor for (the example house).
  if (source.floors.empty() || zones.empty()) return warnings;
  const int lowest = std::min_element(source.floors.begin(), source.floors.end(), [](const FloorGrid& a, const FloorGrid& b) {
                       return a.number < b.number;
                     })->number;
  for (const FloorGrid& g : source.floors) {
    if (g.number == lowest) continue;
    std::size_t width = 0;
    // Rows may differ in length, so the grid is padded to the widest; the padding stays false and
    // is never reported.
    for (const std::string& row : g.rows) width = std::max(width, row.size());
    std::vector<std::vector<bool>> bare(g.rows.size(), std::vector<bool>(width, false));
    bool any = false;
    for (std::size_t r = 0; r < g.rows.size(); ++r) {
      for (std::size_t c = 0; c < g.rows[r].size(); ++c) {
        const auto sym = source.legend.find(g.rows[r][c]);
        if (sym == source.legend.end() || !walkable(sym->second.kind)) continue;
        const double x = (static_cast<double>(c) + 0.5) * source.cell;
        // Rows run towards negative z: with a cell of 0.5, row 3, column 2 has its middle at x
        // 1.25, z -1.75.
        const double z = -(static_cast<double>(r) + 0.5) * source.cell;
        // The bounds are inclusive: on a floor at height 3 the body spans 3 to 4.8, so a zone
        // whose top is exactly 3 still counts.
        if (std::none_of(zones.begin(), zones.end(), [&](const ZoneBox& b) { return b.holds(x, z, g.height, kStanding); })) {
          bare[r][c] = true;
          any = true;
        }
      }
    }
    if (!any) continue;
    for (const CellRect& rect : mergeCells(bare)) {
      // Columns are reported from 1 while the grid counts from 0: column 4 becomes 5.
      SourcePos at{g.firstLine + rect.r, rect.c + 1, g.at.file};
      warnings.push_back({at, "floor " + std::to_string(g.number) + ": " + std::to_string(rect.w * rect.h) +
                                  " walkable cells (" + std::to_string(rect.w) + " x " + std::to_string(rect.h) +
                                  " from here) lie in no floor zone; the map would keep the floor below there"});
    }
  }
  return warnings;
}

}  // namespace tiptoe::levelbuild
