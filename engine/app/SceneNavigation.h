#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/nav/NavMesh.h"

namespace tiptoe {

class AssetLibrary;
class LayerNames;
class TypeRegistry;
struct SceneData;

/// Where a scene's baked navigation mesh lies: "scenes/2.json" -> "scenes/2.nav".
std::string navBakeFileOf(const std::string& sceneFile);

/// The checksum a bake of `scene` must carry: the scene file as `sceneText`, the text of
/// every template it places (nested ones too) as it was read for the scene, and the
/// navigation settings.
std::uint64_t sceneNavInputs(const SceneData& scene, const std::string& sceneText, const NavBuildSettings& settings);

/// The walkable static geometry of `scene`, built once in a scratch world (it holds
/// the same colliders at the same places as the scene will before it wakes).
NavGeometry sceneNavGeometry(const SceneData& scene, AssetLibrary& assets, const TypeRegistry* types,
                             const LayerNames& layers);

struct SceneNavMesh {
  bool geometry = false;  ///< the scene has walkable geometry at all
  NavBuildResult result;
  /// Set when the mesh was built at load: why its bake was not used.
  std::string rebuiltBecause;
};

/// The mesh `scene` runs with: its bake when the bake is intact and made from the
/// scene, templates and settings as they are now; else built from the scene.
/// Touches only its arguments, so a background load calls it on its own thread.
SceneNavMesh loadSceneNavMesh(const SceneData& scene, AssetLibrary& assets, const TypeRegistry* types,
                              const LayerNames& layers, const NavBuildSettings& settings);

/// Gives every scene its navigation mesh once it is built and before it wakes, so
/// guards starting on it find a mesh under their feet; the mesh is made while the
/// scene is prepared (on the loader's thread for a background load).
class SceneNavigationModule : public EngineModule {
 public:
  std::string_view name() const override { return "scene navigation"; }
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World&) override {}
};

}  // namespace tiptoe
