#pragma once
// Where a level's floors lack a floor zone. The map keeps showing the floor the
// player last entered a zone of, so a walkable part of an upper floor outside every
// zone (a terrace, outside stairs' landing) leaves the map on the floor below.
#include <filesystem>
#include <vector>

#include "tools/levelbuild/LevelSource.h"

namespace tiptoe::levelbuild {

/// A floor zone as built: an axis-aligned box in world metres.
struct ZoneBox {
  double min[3] = {0, 0, 0};
  double max[3] = {0, 0, 0};
  /// Whether someone standing at (x, z) with feet at `feet` and `height` tall is in it.
  bool holds(double x, double z, double feet, double height) const {
    return x >= min[0] && x <= max[0] && z >= min[2] && z <= max[2] && feet <= max[1] && feet + height >= min[1];
  }
};

/// The floor zones among a compiled scene's top-level objects: instances of
/// templates/FloorZone.json and objects with a FloorsChange component, sized by
/// their BoxCollider (the template's size where the level does not set one; read from
/// `assets` when given).
std::vector<ZoneBox> floorZonesOf(const Json& objects, const std::filesystem::path& assets);

/// One warning per rectangle of walkable cells (floor, ground, doorways, pieces and
/// points) of every floor above the lowest where someone standing in the cell's middle
/// (1.8 m tall, a guard's or the player's height) touches no zone; placed at the grid
/// cell where it starts. A level without any zone has no map to mislead: no warnings.
std::vector<Problem> floorsWithoutZones(const LevelSource& source, const std::vector<ZoneBox>& zones);

}  // namespace tiptoe::levelbuild
