#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace tiptoe {

/// One vertex of an imported mesh, already in the engine's left-handed frame.
struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  ///< vertex colour times the material's base colour
};

/// The triangles of a mesh that share one texture.
struct ModelPart {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  ///< triangles wound like the primitive meshes
  std::string texture;                 ///< image path under the assets folder; empty: colour only
};

struct ModelMesh {
  std::string name;
  std::vector<ModelPart> parts;
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};
};

struct ModelNode {
  std::string name;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  int mesh = -1;  ///< index into meshes, -1 for none
  std::vector<int> children;
};

/// A glTF 2.0 model: its meshes and the node tree of its default scene. Placed by a
/// ModelRenderer, each node becomes a child object, so animation clips can move parts.
class ModelAsset : public Asset {
 public:
  static constexpr const char* kAssetKind = "model";

  std::vector<ModelMesh> meshes;
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  ///< the default scene's top nodes

  /// The mesh of that name, or -1.
  int findMesh(const std::string& name) const;
};

/// Reads a .gltf (with its buffers) or .glb file. glTF is right-handed; the engine is
/// left-handed, so X is mirrored on the way in. Texture image paths are made relative
/// to the assets folder `assetsRoot`. Throws std::runtime_error naming the file, the
/// node or mesh, and what is wrong.
std::shared_ptr<ModelAsset> loadModel(const std::filesystem::path& file, const std::filesystem::path& assetsRoot);

}  // namespace tiptoe
