#include "engine/app/EngineModules.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationController.h"
#include "engine/app/ModuleList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavigationModule.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"
#include "engine/net/NetModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneData.h"
#include "engine/ui/UiModule.h"
#include "engine/view/ViewModule.h"
#include "engine/visual/ModelAsset.h"
#include "engine/visual/RenderSettings.h"
#include "engine/visual/SurfaceMaterial.h"

namespace tiptoe {

namespace {

// Looks have no service of their own: the renderer reads the components.
class VisualModule : public EngineModule {
 public:
  std::string_view name() const override { return "visual"; }
  void registerTypes(TypeRegistry& types) override { registerVisualTypes(types); }
  void install(World&, const ModuleContext&) override {}
  void uninstall(World&) override {}
};

// The asset kinds that live outside the scene module, loaded through the session's
// asset library so scene fields can name them by path.
class AssetKindsModule : public EngineModule {
 public:
  std::string_view name() const override { return "asset kinds"; }
  void install(World& world, const ModuleContext&) override {
    AssetLibrary* assets = world.services().find<AssetLibrary>();
    if (!assets) return;
    const TypeRegistry* types = world.types();
    if (!assets->hasLoader(AudioClip::kAssetKind)) {
      assets->registerLoader(AudioClip::kAssetKind, [](const std::filesystem::path& file, const std::string&) {
        return std::shared_ptr<Asset>(loadAudioClip(file));
      });
    }
    if (!assets->hasLoader(AnimationController::kAssetKind)) {
      assets->registerLoader(AnimationController::kAssetKind,
                             [types](const std::filesystem::path& file, const std::string&) {
                               return std::shared_ptr<Asset>(loadAnimationController(file, types));
                             });
    }
    const std::filesystem::path root = assets->root();
    if (!assets->hasLoader(ModelAsset::kAssetKind)) {
      assets->registerLoader(ModelAsset::kAssetKind, [root](const std::filesystem::path& file, const std::string&) {
        return std::shared_ptr<Asset>(loadModel(file, root));
      });
    }
    if (!assets->hasLoader(SurfaceMaterial::kAssetKind)) {
      assets->registerLoader(SurfaceMaterial::kAssetKind, [root](const std::filesystem::path& file, const std::string&) {
        return std::shared_ptr<Asset>(loadSurfaceMaterial(file, root));
      });
    }
  }
  void uninstall(World&) override {}
};

// Every scene gets its navigation mesh from its walkable static geometry once it is
// built and before it wakes, so guards starting on it find a mesh under their feet.
//
// The mesh is the slow part of a level's load (tens of milliseconds), so it is made
// while the scene is prepared: on the loader's thread for a background load, where the
// running scene (a loading screen) keeps drawing meanwhile. The scene is built once
// more for that in a scratch world, which holds the same walkable colliders at the same
// places as the real one will before it wakes.
class SceneNavigationModule : public EngineModule {
 public:
  std::string_view name() const override { return "scene navigation"; }
  void install(World& world, const ModuleContext&) override {
    auto* scenes = world.services().find<SceneManager>();
    auto* assets = world.services().find<AssetLibrary>();
    auto* nav = world.services().find<NavigationService>();
    if (!scenes || !assets || !nav) return;
    auto prepared = std::make_shared<PreparedMeshes>();
    scenes->addPreparedHook([prepared, assets, types = world.types(), layers = world.layers(),
                             settings = nav->settings()](const SceneData& scene) {
      prepared->put(scene.name, prepareMesh(scene, *assets, types, layers, settings));
    });
    scenes->addBuiltHook([prepared](World& w, const SceneData& scene, const std::vector<Object*>&) {
      auto* service = w.services().find<NavigationService>();
      if (!service) return;
      std::optional<NavBuild> made = prepared->take(scene.name);
      if (!made) made = meshOf(collectNavGeometry(w), service->settings());
      // Menus have no floor to walk: no mesh, and nothing worth a log line.
      if (made->geometry && !made->result.mesh) {
        w.log().write("navigation: no navigation mesh for this scene: " + made->result.error + "; agents stand still");
      }
      service->setMesh(made->result.mesh);
    });
  }
  void uninstall(World&) override {}

 private:
  struct NavBuild {
    bool geometry = false;  ///< the scene has walkable geometry at all
    NavBuildResult result;
  };

  static NavBuild prepareMesh(const SceneData& scene, AssetLibrary& assets, const TypeRegistry* types,
                              const LayerNames& layers, const NavBuildSettings& settings) {
    World scratch(types);
    scratch.layers() = layers;
    SceneBuilder builder(scratch, &assets);
    builder.buildScene(scene, {.checkRequired = false, .checkPartners = false});
    return meshOf(collectNavGeometry(scratch), settings);
  }

  static NavBuild meshOf(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavBuild made;
    made.geometry = !geometry.triangles.empty();
    if (made.geometry) made.result = buildNavMesh(geometry, settings);
    return made;
  }

  /// Meshes made for scenes being prepared, by scene name, until the scene is built.
  class PreparedMeshes {
   public:
    void put(const std::string& scene, NavBuild made) {
      std::lock_guard<std::mutex> lock(mutex_);
      meshes_[scene] = std::move(made);
    }
    std::optional<NavBuild> take(const std::string& scene) {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = meshes_.find(scene);
      if (it == meshes_.end()) return std::nullopt;
      NavBuild made = std::move(it->second);
      meshes_.erase(it);
      return made;
    }

   private:
    std::mutex mutex_;
    std::map<std::string, NavBuild> meshes_;
  };
};

}  // namespace

void addEngineModules(ModuleList& modules) {
  modules.add<ViewModule>();
  modules.add<VisualModule>();
  modules.add<InputModule>();
  modules.add<UiModule>();
  modules.add<AnimModule>();
  modules.add<AudioModule>();
  modules.add<PhysicsModule>();
  modules.add<NavigationModule>();
  modules.add<SceneNavigationModule>();
  modules.add<AssetKindsModule>();
  modules.add<NetModule>();
}

}  // namespace tiptoe
