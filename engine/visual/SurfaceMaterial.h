#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace tiptoe {

/// A surface for level geometry (`materials/*.json`): a tiling texture laid on in
/// world space, `size` metres a repeat, so walls, floors and ceilings of any size
/// show planks, tiles or bricks at their real scale with no seams between boxes.
///
///   { "texture": "textures/wood_floor.png", "size": 1.0 }
class SurfaceMaterial : public Asset {
 public:
  static constexpr const char* kAssetKind = "material";
  /// Material textures share one texture array: every one is this many pixels square.
  static constexpr int kTextureSize = 256;

  std::string texture;  ///< image path under the assets folder
  float size = 1.0f;    ///< m covered by one repeat of the texture
};

/// Reads a material file; throws std::runtime_error naming the file and what is wrong
/// (bad JSON, unknown keys, a missing or unreadable texture, one of the wrong size).
std::shared_ptr<SurfaceMaterial> loadSurfaceMaterial(const std::filesystem::path& file,
                                                     const std::filesystem::path& assetsRoot);

/// Throws std::runtime_error when the image file is missing or cannot be decoded.
void checkImageFile(const std::filesystem::path& file, int& width, int& height);

}  // namespace tiptoe
