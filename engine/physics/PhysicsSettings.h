#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tiptoe {

class LayerNames;
class Log;

/// Every layer bit set: a cast mask that sees all layers.
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

/// The project's physics settings: gravity and which layer pairs collide.
///
/// Project file section "physics":
///   { "gravity": [0, -9.81, 0],
///     "ignoreLayerPairs": [["PlayerLayer", "Pick"], ...] }
/// Both keys are optional. The table applies to bodies, the mover's sweeps and trigger
/// contacts; casts are filtered by their own masks only.
struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s^2
  /// Bit j of collides[i]: layers i and j collide. Symmetric; all set by default.
  std::array<std::uint32_t, 32> collides;

  PhysicsSettings() { collides.fill(kAllLayers); }

  bool layersCollide(int a, int b) const {
    return (collides[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
  }
  void setLayersCollide(int a, int b, bool on);

  /// Reads the "physics" section; problems go to `log` naming the key, and the
  /// defaults stay for what could not be read.
  static PhysicsSettings fromJson(const nlohmann::json& section, const LayerNames& layers, Log& log);
};

}  // namespace tiptoe
