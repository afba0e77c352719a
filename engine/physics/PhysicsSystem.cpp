#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace tiptoe {

namespace {

std::array<std::string, 32> namesOf(const LayerNames& layers) {
  std::array<std::string, 32> names;
  for (int i = 0; i < 32; ++i) names[static_cast<std::size_t>(i)] = layers.layerName(i);
  return names;
}

}  // namespace

PhysicsSystem::PhysicsSystem(PhysicsWorld& physics, nlohmann::json section)
    : physics_(physics), section_(std::move(section)), layerNames_(namesOf(physics.world().layers())) {}

void PhysicsSystem::physicsStep(World& world, float step) {
  // The layer table names layers; a project that names them after installing the
  // module gets its table resolved again.
  if (!section_.is_null()) {
    auto names = namesOf(world.layers());
    if (names != layerNames_) {
      layerNames_ = std::move(names);
      physics_.setSettings(PhysicsSettings::fromJson(section_, world.layers(), world.log()));
    }
  }
  physics_.step(step);
}

}  // namespace tiptoe
