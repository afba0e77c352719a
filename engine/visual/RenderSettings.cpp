/*
 * Turns a distance into the share of surface colour fog leaves, and finds the settings in force by
 * scanning the world's objects in order.
 */
#include "engine/visual/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace tiptoe {

float RenderSettings::fogVisibility(float distance) const {
  switch (fogMode) {
    case FogMode::Off: return 1.0f;
    case FogMode::Linear:
      // An empty or reversed range would divide by zero or flip the ramp, so it becomes a hard
      // step at fogStart.
      if (fogEnd <= fogStart) return distance < fogStart ? 1.0f : 0.0f;
      // With start 10 and end 60, distance 35 gives 25 / 50 = 0.5.
      return std::clamp((fogEnd - distance) / (fogEnd - fogStart), 0.0f, 1.0f);
    case FogMode::Exponential: return std::clamp(std::exp(-fogDensity * std::max(distance, 0.0f)), 0.0f, 1.0f);
  }
  return 1.0f;
}

const RenderSettings* RenderSettings::find(World& world) {
  for (Object* o : world.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    if (const RenderSettings* s = o->getComponent<RenderSettings>(); s && s->isLive()) return s;
  }
  return nullptr;
}

}  // namespace tiptoe
