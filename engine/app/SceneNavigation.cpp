/*
 * Gives each scene its navigation mesh, read from a bake beside the scene file when that still
 * matches, and otherwise built from the scene's geometry. The module hangs two hooks on the scene
 * manager: the first makes the mesh from the scene's data and parks it under the scene's name, the
 * second takes it out once the scene is built and passes it to the navigation service. A checksum
 * over the settings, the scene text and its templates decides whether a bake is current. Whenever
 * a bake is refused, the reason travels with the rebuilt mesh to the log.
 */
#include "engine/app/SceneNavigation.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavigationService.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextFile.h"

namespace tiptoe {

namespace {

// Gathers templates at every depth, including those used inside other templates. The seen set
// means each is entered once, however many instances it has, which also ends any cycle. The
// pointers are borrowed from the descriptions and must not outlive them.
void collectTemplates(const ObjectDesc& d, std::set<const Template*>& seen, std::map<std::string, const Template*>& out) {
  if (d.instanceOf && seen.insert(d.instanceOf.get()).second) {
    out.emplace(d.instanceOf->file(), d.instanceOf.get());
    collectTemplates(d.instanceOf->root(), seen, out);
  }
  for (const ObjectDesc& c : d.children) collectTemplates(c, seen, out);
}

std::string readOrThrow(const std::filesystem::path& file, const std::string& shownAs) {
  std::string error;
  std::optional<std::string> text = readTextFile(file, error);
  if (!text) throw std::runtime_error(shownAs + ": the file " + error);
  return *text;
}

// Gives nothing when the file cannot be opened or read; an empty file gives an empty vector
// instead.
std::optional<std::vector<unsigned char>> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

SceneNavMesh buildAtLoad(const SceneData& scene, AssetLibrary& assets, const TypeRegistry* types,
                         const LayerNames& layers, const NavBuildSettings& settings, std::string why) {
  SceneNavMesh made;
  const NavGeometry geometry = sceneNavGeometry(scene, assets, types, layers);
  made.geometry = !geometry.triangles.empty();
  // Without triangles the build is skipped and the geometry flag stays false, which the built hook
  // takes as a scene that needs no mesh.
  if (made.geometry) made.result = buildNavMesh(geometry, settings);
  made.rebuiltBecause = std::move(why);
  return made;
}

}  // namespace

// "levels/Town.json" becomes "levels/Town.nav". A name without that ending, or consisting of it
// alone, gets ".nav" appended.
std::string navBakeFileOf(const std::string& sceneFile) {
  const std::string ext = ".json";
  if (sceneFile.size() > ext.size() && sceneFile.compare(sceneFile.size() - ext.size(), ext.size(), ext) == 0) {
    return sceneFile.substr(0, sceneFile.size() - ext.size()) + ".nav";
  }
  return sceneFile + ".nav";
}

// The result is compared with the number stored in the bake, so whatever writes a bake must add
// the same inputs in the same order. The scene goes in as raw text, so even a change of white
// space makes a bake stale.
std::uint64_t sceneNavInputs(const SceneData& scene, const std::string& sceneText, const NavBuildSettings& settings) {
  Checksum sum;
  addNavSettings(sum, settings);
  sum.add(sceneText);
  std::set<const Template*> seen;
  std::map<std::string, const Template*> templates;  // by file, so the order is the same every time
  for (const ObjectDesc& root : scene.roots) collectTemplates(root, seen, templates);
  for (const auto& [file, t] : templates) {
    sum.add(file);
    sum.add(t->text());
  }
  return sum.value();
}

NavGeometry sceneNavGeometry(const SceneData& scene, AssetLibrary& assets, const TypeRegistry* types,
                             const LayerNames& layers) {
  // The scene is built into a throwaway world, so the geometry can be collected without touching
  // the running one. No modules are installed into it, and it is gone when the function returns.
  World scratch(types);
  scratch.layers() = layers;
  SceneBuilder builder(scratch, &assets);
  builder.buildScene(scene, {.checkRequired = false, .checkPartners = false});
  return collectNavGeometry(scratch);
}

// Tries the bake in stages: it must be readable, decode, carry the current checksum and yield a
// mesh. Failing any stage falls back to a build with its reason in rebuiltBecause; a bake that
// passes them all leaves that field empty.
SceneNavMesh loadSceneNavMesh(const SceneData& scene, AssetLibrary& assets, const TypeRegistry* types,
                              const LayerNames& layers, const NavBuildSettings& settings) {
  const std::string bakeName = navBakeFileOf(scene.file);
  std::optional<std::vector<unsigned char>> file;
  std::uint64_t inputs = 0;
  try {
    // A path that does not resolve or a scene file that cannot be read throws, and the handler
    // turns that into a rebuild, not a failed load.
    file = readBytes(assets.resolve(bakeName));
    if (!file) return buildAtLoad(scene, assets, types, layers, settings, "there is no bake " + bakeName);
    inputs = sceneNavInputs(scene, readOrThrow(assets.resolve(scene.file), scene.file), settings);
  } catch (const std::exception& e) {
    return buildAtLoad(scene, assets, types, layers, settings, "the bake " + bakeName + " cannot be checked: " + e.what());
  }
  NavBake bake;
  std::string error;
  if (!readNavBake(*file, bake, error)) {
    return buildAtLoad(scene, assets, types, layers, settings, "the bake " + bakeName + " is not used: " + error);
  }
  if (bake.inputs != inputs) {
    return buildAtLoad(scene, assets, types, layers, settings,
                       "the bake " + bakeName + " is stale (its scene, templates or navigation settings changed)");
  }
  // On this path the scene is never built into a scratch world, which is the work a matching bake
  // saves.
  SceneNavMesh made;
  made.geometry = true;
  made.result = navMeshFromTile(bake.tile, settings);
  if (!made.result.mesh) {
    return buildAtLoad(scene, assets, types, layers, settings, "the bake " + bakeName + " is not used: " + made.result.error);
  }
  return made;
}

namespace {

/// Meshes made for scenes being prepared, by scene name, until the scene is built.
class PreparedMeshes {
 public:
  // The lock allows preparing and building to happen on different threads. Preparing the same
  // scene again before it is built replaces the earlier mesh.
  void put(const std::string& scene, SceneNavMesh made) {
    std::lock_guard<std::mutex> lock(mutex_);
    meshes_[scene] = std::move(made);
  }
  // Moves the mesh out and forgets it, so each prepared mesh serves one build.
  std::optional<SceneNavMesh> take(const std::string& scene) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = meshes_.find(scene);
    if (it == meshes_.end()) return std::nullopt;
    SceneNavMesh made = std::move(it->second);
    meshes_.erase(it);
    return made;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, SceneNavMesh> meshes_;
};

SceneNavMesh meshOfWorld(const World& world, const NavBuildSettings& settings) {
  SceneNavMesh made;
  const NavGeometry geometry = collectNavGeometry(world);
  made.geometry = !geometry.triangles.empty();
  if (made.geometry) made.result = buildNavMesh(geometry, settings);
  return made;
}

}  // namespace

// Needs all three services at install time; if one is missing no hook is added and scenes load
// without this step.
void SceneNavigationModule::install(World& world, const ModuleContext&) {
  auto* scenes = world.services().find<SceneManager>();
  auto* assets = world.services().find<AssetLibrary>();
  auto* nav = world.services().find<NavigationService>();
  if (!scenes || !assets || !nav) return;
  // Shared by both hooks, so it lives as long as either of them does.
  auto prepared = std::make_shared<PreparedMeshes>();
  // The layers and settings are copies taken at install, so preparing a scene does not read them
  // from the live world. The assets and types are plain pointers and must outlive the hook.
  scenes->addPreparedHook([prepared, assets, types = world.types(), layers = world.layers(),
                           settings = nav->settings()](const SceneData& scene) {
    prepared->put(scene.name, loadSceneNavMesh(scene, *assets, types, layers, settings));
  });
  scenes->addBuiltHook([prepared](World& w, const SceneData& scene, const std::vector<Object*>&) {
    auto* service = w.services().find<NavigationService>();
    if (!service) return;
    std::optional<SceneNavMesh> made = prepared->take(scene.name);
    // A scene that was built without being prepared is measured from the live world, which takes
    // in whatever else is in that world at the time.
    if (!made) made = meshOfWorld(w, service->settings());
    // Menus have no floor to walk: no mesh, and nothing worth a log line.
    if (made->geometry && !made->rebuiltBecause.empty()) {
      w.log().write("navigation: scene \"" + scene.name + "\": " + made->rebuiltBecause + "; built the mesh at load");
    }
    if (made->geometry && !made->result.mesh) {
      w.log().write("navigation: no navigation mesh for this scene: " + made->result.error + "; agents stand still");
    }
    // Also called when there is no mesh, so that a scene without one does not go on using the mesh
    // of the scene before it.
    service->setMesh(made->result.mesh);
  });
}

}  // namespace tiptoe
