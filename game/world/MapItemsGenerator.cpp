/*
 * Switches off random entries of a list by running the same pass twice in start. The second pass
 * draws from the full list again, including entries the first has already switched off.
 */
#include "game/world/MapItemsGenerator.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::game {

void MapItemsGenerator::start() {
  thinOut();
  thinOut();
}

void MapItemsGenerator::thinOut() {
  const int n = static_cast<int>(mapItems.size());
  // Five items give a limit of 3.5, so k runs 0 to 3: four picks. An empty list makes none, so
  // below is not called with 0.
  for (int k = 0; static_cast<double>(k) < 0.7 * static_cast<double>(n); ++k) {
    Ref<Object>& item = mapItems[static_cast<std::size_t>(random().below(n))];
    if (item->activeSelf()) item->setActive(false);
  }
}

void registerMapItemsGenerator(TypeRegistry& registry) {
  registerType<MapItemsGenerator>(registry, "MapItemsGenerator", [](TypeBuilder<MapItemsGenerator>& t) {
    t.field("mapItems", &MapItemsGenerator::mapItems);
    t.field("extraItems", &MapItemsGenerator::extraItems);
    t.validate([](const MapItemsGenerator& g) {
      std::vector<std::string> problems;
      for (std::size_t i = 0; i < g.mapItems.size(); ++i) {
        // The picks use entries without a null check, so an empty one is reported with its index.
        if (!g.mapItems[i]) problems.push_back("field \"mapItems\": entry " + std::to_string(i) + " is empty");
      }
      return problems;
    });
  });
}

}  // namespace tiptoe::game
