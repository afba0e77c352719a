#pragma once
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/prefs/PreferenceStore.h"

namespace tiptoe {

/// Gives the store its delayed write: at the end of each frame, on unscaled time (a
/// paused game still saves).
class PreferenceFlusher : public WorldSystem {
 public:
  explicit PreferenceFlusher(PreferenceStore& store) : store_(store) {}
  void frameEnd(World& world) override { store_.tick(world.time().unscaledTime); }

 private:
  PreferenceStore& store_;
};

}  // namespace tiptoe
