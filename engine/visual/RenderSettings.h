#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/view/NamedEnum.h"

namespace tiptoe {

class World;

enum class FogMode { Off, Linear, Exponential };

inline constexpr std::array<std::pair<FogMode, std::string_view>, 3> kFogModeNames{{
    {FogMode::Off, "Off"},
    {FogMode::Linear, "Linear"},
    {FogMode::Exponential, "Exponential"},
}};
TIPTOE_NAMED_ENUM_CODEC(FogMode, kFogModeNames);

/// Scene-wide lighting and fog. A scene holds at most one; without one the
/// defaults below apply.
class RenderSettings : public Component {
 public:
  Vec4 ambientColor{0.35f, 0.37f, 0.42f, 1.0f};
  FogMode fogMode = FogMode::Off;
  Vec4 fogColor{0.5f, 0.5f, 0.55f, 1.0f};
  float fogStart = 10.0f;     ///< m from the camera where linear fog begins
  float fogEnd = 60.0f;       ///< m where linear fog is complete
  float fogDensity = 0.02f;   ///< per m, exponential fog
  /// The sky a camera with clear flags "Sky" shows: skyColor overhead, fading to
  /// horizonColor at eye level (and a little darker below it).
  Vec4 skyColor{0.30f, 0.52f, 0.86f, 1.0f};
  Vec4 horizonColor{0.74f, 0.82f, 0.90f, 1.0f};

  /// How much of a surface's own colour survives at `distance` m (1: no fog).
  float fogVisibility(float distance) const;
  /// The first live settings in the world, or null.
  static const RenderSettings* find(World& world);
};

class TypeRegistry;
/// Registers MeshRenderer, ModelRenderer, DirectionalLight and RenderSettings.
void registerVisualTypes(TypeRegistry& registry);

}  // namespace tiptoe
