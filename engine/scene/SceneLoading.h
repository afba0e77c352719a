#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneData.h"

namespace tiptoe {

class AssetLibrary;
class LayerNames;
class TypeRegistry;
class World;

/// A scene read and parsed, with what was wrong with it.
struct PreparedScene {
  SceneData data;
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

/// Reads and parses scene `name` from the assets folder and loads the assets its
/// fields name, so building it later touches no file. Safe off the main thread.
PreparedScene prepareScene(const std::string& name, AssetLibrary& assets, const TypeRegistry& types,
                           const LayerNames& layers);

/// Every problem of one scene: parsed, then built in a scratch world (nothing wakes)
/// with every check a load makes.
/// Warnings (the scene still runs) go to `warnings` when given.
std::vector<std::string> checkScene(const std::string& name, AssetLibrary& assets, const TypeRegistry& types,
                                    const LayerNames& layers, std::vector<std::string>* warnings = nullptr);

/// Checks what the game ships in `assets`: the scene list, every scene in it, every
/// other scene file and every template. Returns the problems, one per line.
std::vector<std::string> checkAssets(AssetLibrary& assets, const TypeRegistry& types, const LayerNames& layers,
                                     std::vector<std::string>* warnings = nullptr);

}  // namespace tiptoe
