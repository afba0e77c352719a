#include "game/actors/Random_movement.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::game {

void Random_movement::start() {
  const float angle = glm::radians(random().range(0.0f, 360.0f));
  driftDirection = Vec3(std::sin(angle), 0.0f, std::cos(angle));
}

void Random_movement::physicsStep() {
  // In the object's own axes: a tilted cloud layer drifts along its tilt.
  Object& o = object();
  o.setLocalPosition(o.localPosition() + o.localRotation() * (driftDirection * kStepLength));
}

void registerRandom_movement(TypeRegistry& registry) {
  registerType<Random_movement>(registry, "Random_movement", [](TypeBuilder<Random_movement>& t) {
    t.state("driftDirection", &Random_movement::driftDirection);
  });
}

}  // namespace tiptoe::game
