/*
 * Moves the map camera with an object found once in start. The lateUpdate method uses that target
 * unchecked, so it must exist when start runs and for as long as the camera updates.
 */
#include "game/world/MapCameraContr.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace tiptoe::game {

void MapCameraContr::start() {
  // By name, not by tag: the map follows the object called "Player".
  target_ = world().findObject("Player");
}

void MapCameraContr::lateUpdate() {
  object().setPosition(target_->position() + kUp * height);
}

void registerMapCameraContr(TypeRegistry& registry) {
  registerType<MapCameraContr>(registry, "MapCameraContr", [](TypeBuilder<MapCameraContr>& t) {
    t.field("height", &MapCameraContr::height);
    t.state("target", &MapCameraContr::target_);
    // A static has no member pointer, so the shared floor is reported through a lambda.
    t.state<int>("playerFloor", [](const MapCameraContr&) { return MapCameraContr::playerFloor; });
    t.partner(PartnerInfo::Kind::ObjectNamed, "Player");
  });
}

}  // namespace tiptoe::game
