/*
 * Defines which engine modules a game runs with, and two small modules that have no file of their
 * own: one registers the visual component types, the other teaches the asset library extra kinds
 * of file. addEngineModules only fills the list. GameSession then walks it, calling registerTypes
 * on each module before it makes the world, install in list order and uninstall in reverse.
 */
#include "engine/app/EngineModules.h"

#include <string>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationController.h"
#include "engine/app/ModuleList.h"
#include "engine/app/SceneNavigation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavigationModule.h"
#include "engine/net/NetModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/AssetLibrary.h"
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
    // The session provides the library before it installs modules, so it is found there; a world
    // without one simply gets no loaders. Each hasLoader test below leaves a loader that is
    // already registered in place.
    AssetLibrary* assets = world.services().find<AssetLibrary>();
    if (!assets) return;
    // The animation loader keeps this raw pointer and uses it at load time, long after install has
    // returned, so the registry must outlive the asset library. GameSession ensures that by
    // declaring types_ before assets_.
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
    // Copied by value into the two loaders below, which run after this function's locals are gone.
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
  // Its install looks up the NavigationService and hooks nothing when there is none, so it must
  // stay behind whichever module provides that service.
  modules.add<SceneNavigationModule>();
  modules.add<AssetKindsModule>();
  modules.add<NetModule>();
}

}  // namespace tiptoe
