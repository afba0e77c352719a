/*
 * Turns a material's JSON into a filled SurfaceMaterial, or throws. The loader takes the keys one
 * by one, checks the values, then passes the texture path to checkImageFile, which tests
 * existence, file size and side length and hands the dimensions back through its references. The
 * loader compares those with the fixed texture size. No pixels are decoded or kept here; the
 * material stores only the path.
 */
#include "engine/visual/SurfaceMaterial.h"

#include <stb/stb_image.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/StrictJson.h"

namespace tiptoe {

void checkImageFile(const std::filesystem::path& file, int& width, int& height) {
  // Our textures are 256-pixel squares; the caps keep a stray file from costing memory the
  // decoder would take on the header's word.
  constexpr std::uintmax_t kMaxImageFileBytes = 16u * 1024u * 1024u;
  constexpr int kMaxImageSide = 4096;
  if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("image " + file.string() + " not found");
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The error_code overload does not throw; if the size cannot be read, the decision falls to
  // stbi_info below.
  if (!ec && size > kMaxImageFileBytes) {
    throw std::runtime_error("image " + file.string() + " is " + std::to_string(size / (1024 * 1024)) +
                             " MiB; an image may be at most " + std::to_string(kMaxImageFileBytes / (1024 * 1024)) + " MiB");
  }
  int channels = 0;
  // Reads the header only, so the dimensions are known before any pixel memory is allocated.
  if (!stbi_info(file.string().c_str(), &width, &height, &channels)) {
    throw std::runtime_error("image " + file.string() + " cannot be read (" + stbi_failure_reason() + ")");
  }
  if (width > kMaxImageSide || height > kMaxImageSide) {
    throw std::runtime_error("image " + file.string() + " is " + std::to_string(width) + "x" + std::to_string(height) +
                             " pixels; an image may be at most " + std::to_string(kMaxImageSide) + " on a side");
  }
}

std::shared_ptr<SurfaceMaterial> loadSurfaceMaterial(const std::filesystem::path& file,
                                                     const std::filesystem::path& assetsRoot) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": not found");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j;
  try {
    j = parseStrictJson(text.str(), true);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file.string() + ": not JSON (" + e.what() + ")");
  }
  if (!j.is_object()) throw std::runtime_error(file.string() + ": must be an object");
  auto m = std::make_shared<SurfaceMaterial>();
  for (const auto& [key, value] : j.items()) {
    if (key == "//") continue;
    // A known key with the wrong type falls past these two branches to the third, so "size": "1"
    // is reported as a wrong type while "sizes" is reported as unknown.
    if (key == "texture" && value.is_string()) {
      m->texture = value.get<std::string>();
    } else if (key == "size" && value.is_number()) {
      m->size = value.get<float>();
    } else if (key == "texture" || key == "size") {
      throw std::runtime_error(file.string() + ": \"" + key + "\" has the wrong type");
    } else {
      throw std::runtime_error(file.string() + ": unknown key \"" + key + "\"");
    }
  }
  // Catches an absent key and an empty string alike, before the path is joined to the assets root.
  if (m->texture.empty()) throw std::runtime_error(file.string() + ": \"texture\" is required");
  // Written as a negation because every comparison with NaN is false, so NaN is refused along with
  // zero and negatives; isfinite then refuses infinity.
  if (!(m->size > 0.0f) || !std::isfinite(m->size)) throw std::runtime_error(file.string() + ": \"size\" must be above 0");
  int w = 0, h = 0;
  try {
    // Filesystem errors derive from std::runtime_error, so they too are rethrown with the material
    // file's name in front.
    checkImageFile(assetsRoot / m->texture, w, h);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  if (w != SurfaceMaterial::kTextureSize || h != SurfaceMaterial::kTextureSize) {
    throw std::runtime_error(file.string() + ": texture " + m->texture + " is " + std::to_string(w) + "x" + std::to_string(h) +
                             ", material textures must be " + std::to_string(SurfaceMaterial::kTextureSize) + " px square");
  }
  return m;
}

}  // namespace tiptoe
