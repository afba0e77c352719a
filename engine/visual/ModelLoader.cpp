/*
 * Turns a glTF file into a ModelAsset. loadModel lets tinygltf parse the file through callbacks
 * that limit which files exist and how large they may be, then converts every mesh and node in
 * file order, so the indices in the file stay valid in the asset. Accessor data passes through
 * view, which checks its bounds, before readVectors and readIndices copy it out. X is mirrored in
 * vertices and nodes alike, and the two must stay in step. Failures are thrown as ModelError, to
 * which loadModel adds the file's name.
 */
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "engine/core/StrictJson.h"
#include "engine/visual/ModelAsset.h"
#include "engine/visual/SurfaceMaterial.h"

namespace tiptoe {

namespace {

// A type of its own so that loadModel can tell these failures apart and put the file's name in
// front of them.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Images are only named here: the renderer loads textures itself, and a headless
// check has no use for decoded pixels.
bool keepImageUnread(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // Reporting success matters: false would make tinygltf fail the whole model.
  return true;
}

// Our largest model with its buffers is a few hundred kilobytes; a stray huge file is
// refused before a byte of it is read.
constexpr std::uintmax_t kMaxModelFileBytes = 32u * 1024u * 1024u;

// tinygltf looks for a buffer beside the model and then in the working folder; a
// model may only name files inside the assets folder, so anything else is not there.
bool existsInsideAssets(const std::string& file, void* assetsRoot) {
  // The pointer is the path loadModel hands to SetFsCallbacks, which must stay alive while the
  // loader runs.
  const auto& root = *static_cast<const std::filesystem::path*>(assetsRoot);
  // The comparison is on the normalized text of the paths. With root "assets",
  // "assets/models/../../x.bin" becomes "x.bin", which is "../x.bin" seen from the root, and is
  // refused.
  const std::filesystem::path rel = std::filesystem::path(file).lexically_normal().lexically_relative(root.lexically_normal());
  return !rel.empty() && *rel.begin() != ".." && tinygltf::FileExists(file, nullptr);
}

// Serves the model file and its buffers, each held to the limit separately. Messages are appended
// to err, which loadModel turns into the text of its exception.
bool readCappedFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void*) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxModelFileBytes) {
    if (err) {
      *err += std::filesystem::path(file).filename().string() + " is " + std::to_string(size / (1024 * 1024)) +
              " MiB; a model file or buffer may be at most " + std::to_string(kMaxModelFileBytes / (1024 * 1024)) + " MiB";
    }
    return false;
  }
  // In one read: tinygltf's own reader takes the file a character at a time.
  std::ifstream in(file, std::ios::binary);
  // A failed file_size leaves no usable size, so ec has to be checked before the resize below.
  if (!in || ec) {
    if (err) *err += "cannot open " + std::filesystem::path(file).filename().string();
    return false;
  }
  out->resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size));
  // Fewer bytes than the size announced means the file changed or the read failed; a half-filled
  // buffer must not be parsed.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    if (err) *err += std::filesystem::path(file).filename().string() + " could not be read whole";
    return false;
  }
  return true;
}

// The bytes of one accessor element after element, bounds-checked against its buffer.
struct AccessorView {
  // Points into the tinygltf model's buffer and owns nothing, so a view is valid only while that
  // model lives unchanged.
  const unsigned char* data = nullptr;
  // Bytes from one element to the next; more than the element's own size when attributes are
  // interleaved.
  std::size_t stride = 0;
  std::size_t count = 0;
  int componentType = 0;
  int components = 0;
  bool normalized = false;
};

// Follows accessor, buffer view and buffer in turn, checking each index before it is used. `what`
// names the data in the error message.
AccessorView view(const tinygltf::Model& model, int index, const std::string& what) {
  if (index < 0 || index >= static_cast<int>(model.accessors.size())) throw ModelError(what + " names no accessor");
  const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
  if (a.sparse.isSparse) throw ModelError(what + " is a sparse accessor, which is not supported");
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) {
    throw ModelError(what + " has no buffer view");
  }
  const tinygltf::BufferView& bv = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (bv.buffer < 0 || bv.buffer >= static_cast<int>(model.buffers.size())) throw ModelError(what + " has no buffer");
  const tinygltf::Buffer& buffer = model.buffers[static_cast<std::size_t>(bv.buffer)];
  AccessorView v;
  // ByteStride gives the packed element size when the buffer view sets no stride, and a value
  // below 1 when the layout is invalid.
  const int stride = a.ByteStride(bv);
  if (stride <= 0) throw ModelError(what + " has an invalid element size or stride");
  v.stride = static_cast<std::size_t>(stride);
  v.count = a.count;
  v.componentType = a.componentType;
  v.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  v.normalized = a.normalized;
  const std::size_t element = static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType))) *
                              static_cast<std::size_t>(std::max(v.components, 0));
  const std::size_t begin = bv.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride: three float triples (12 bytes)
  // at stride 16 end at begin + 2 * 16 + 12 = begin + 44. An empty accessor is handled apart
  // because count - 1 would wrap round.
  const std::size_t end = v.count == 0 ? begin : begin + v.stride * (v.count - 1) + element;
  // Both limits count: the accessor has to stay within its buffer view, and the view itself may
  // claim more than the buffer holds.
  if (end > bv.byteOffset + bv.byteLength || end > buffer.data.size()) {
    throw ModelError(what + " reads past the end of its buffer");
  }
  v.data = buffer.data.data() + begin;
  return v;
}

// Reads component c of element i as a float; the caller keeps both in range. Integers are scaled
// to 0..1, so a byte of 51 gives 0.2.
float component(const AccessorView& v, std::size_t i, int c) {
  const unsigned char* p = v.data + v.stride * i;
  switch (v.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      // Copied rather than cast, since nothing guarantees that the address is aligned for a float.
      std::memcpy(&f, p + 4 * c, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return static_cast<float>(p[c]) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t s;
      std::memcpy(&s, p + 2 * c, 2);
      return static_cast<float>(s) / 65535.0f;
    }
    // Not reached from readVectors, which lets through only the three types above.
    default: return 0.0f;
  }
}

// A float attribute of `components` values (colours may be normalized integers and
// have three or four).
std::vector<Vec4> readVectors(const tinygltf::Model& model, int index, const std::string& what, int minComponents,
                              int maxComponents, bool allowNormalized, std::size_t expectedCount) {
  // Each element is widened to a Vec4 whatever its component count, so positions, normals, texture
  // coordinates and colours share one reader.
  const AccessorView v = view(model, index, what);
  const bool isFloat = v.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  const bool isNormalized = allowNormalized && v.normalized &&
                            (v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                             v.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
  if (!isFloat && !isNormalized) throw ModelError(what + " must hold floats");
  if (v.components < minComponents || v.components > maxComponents) {
    throw ModelError(what + " has " + std::to_string(v.components) + " components per element");
  }
  // POSITION is read with 0, which turns this check off, and its count then binds the other
  // attributes. readMesh indexes them all with the same i.
  if (expectedCount != 0 && v.count != expectedCount) {
    throw ModelError(what + " has " + std::to_string(v.count) + " elements where POSITION has " + std::to_string(expectedCount));
  }
  // Components the file leaves out keep these defaults; w = 1 makes a three-component colour
  // opaque.
  std::vector<Vec4> out(v.count, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  for (std::size_t i = 0; i < v.count; ++i) {
    for (int c = 0; c < v.components; ++c) {
      const float f = component(v, i, c);
      // A single NaN or infinity would spread into the bounds and normals, so the model is refused
      // here.
      if (!std::isfinite(f)) throw ModelError(what + " holds a value that is not a number");
      out[i][c] = f;
    }
  }
  return out;
}

std::vector<std::uint32_t> readIndices(const tinygltf::Model& model, int index, std::size_t vertexCount, const std::string& what) {
  std::vector<std::uint32_t> out;
  // Without an index accessor the vertices are taken in order, three to a triangle: 6 vertices
  // make 0 1 2 and 3 4 5.
  if (index < 0) {
    for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
  } else {
    const AccessorView v = view(model, index, what);
    if (v.components != 1) throw ModelError(what + " must be scalars");
    for (std::size_t i = 0; i < v.count; ++i) {
      const unsigned char* p = v.data + v.stride * i;
      std::uint32_t value = 0;
      switch (v.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = *p; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t s;
          std::memcpy(&s, p, 2);
          value = s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&value, p, 4); break;
        default: throw ModelError(what + " must be unsigned integers");
      }
      // Checked against this primitive's own vertices, before readMesh adds its offset. Later, a
      // bad index could silently hit another primitive's vertex in the same part.
      if (value >= vertexCount) throw ModelError(what + " point past the last vertex");
      out.push_back(value);
    }
  }
  // readMesh steps through the indices in threes and relies on this.
  if (out.size() % 3 != 0) throw ModelError(what + " do not make whole triangles");
  return out;
}

// The texture's image as a path under the assets folder.
std::string texturePath(const tinygltf::Model& model, int textureIndex, const std::filesystem::path& folder,
                        const std::filesystem::path& assetsRoot, const std::string& what) {
  // No texture is not an error: the empty path means colour only.
  if (textureIndex < 0) return {};
  if (textureIndex >= static_cast<int>(model.textures.size())) throw ModelError(what + " names no texture");
  const int source = model.textures[static_cast<std::size_t>(textureIndex)].source;
  if (source < 0 || source >= static_cast<int>(model.images.size())) throw ModelError(what + "'s texture has no image");
  const std::string& uri = model.images[static_cast<std::size_t>(source)].uri;
  // An image packed into a buffer has an empty uri, and a "data:" uri carries its bytes inline.
  // Neither has a path that a ModelPart could store.
  if (uri.empty() || uri.rfind("data:", 0) == 0) throw ModelError(what + "'s image must be a file next to the model");
  // The uri counts from the model's folder, the result from the assets folder: "../textures/a.png"
  // in "assets/models" becomes "textures/a.png".
  const std::filesystem::path full = (folder / uri).lexically_normal();
  const std::filesystem::path rel = full.lexically_relative(assetsRoot.lexically_normal());
  if (rel.empty() || *rel.begin() == "..") throw ModelError(what + "'s image \"" + uri + "\" lies outside the assets folder");
  int w = 0, h = 0;
  try {
    checkImageFile(full, w, h);
  } catch (const std::runtime_error& e) {
    // Rethrown as ModelError, otherwise loadModel's handler would not add the model's name.
    throw ModelError(what + ": " + e.what());
  }
  return rel.generic_string();
}

// Merges the mesh's primitives into one part per texture, so the part count can be lower than the
// primitive count.
ModelMesh readMesh(const tinygltf::Model& model, const tinygltf::Mesh& mesh, const std::filesystem::path& folder,
                   const std::filesystem::path& assetsRoot) {
  ModelMesh out;
  out.name = mesh.name;
  bool first = true;
  for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
    const tinygltf::Primitive& prim = mesh.primitives[p];
    const std::string what = "mesh \"" + mesh.name + "\" primitive " + std::to_string(p);
    // -1 stands for a primitive that gives no mode, which glTF defines as triangles.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) throw ModelError(what + " is not made of triangles");
    const auto attribute = [&](const char* name) {
      const auto it = prim.attributes.find(name);
      // -1 for a missing attribute, matching tinygltf's own mark for an absent index.
      return it == prim.attributes.end() ? -1 : it->second;
    };
    if (attribute("POSITION") < 0) throw ModelError(what + " has no POSITION");
    const auto positions = readVectors(model, attribute("POSITION"), what + " POSITION", 3, 3, false, 0);
    const std::size_t n = positions.size();
    // Missing attributes get neutral values: normals point up, texture coordinates are 0, and
    // colours are white so that the material's base colour shows unchanged.
    const auto normals = attribute("NORMAL") >= 0 ? readVectors(model, attribute("NORMAL"), what + " NORMAL", 3, 3, false, n)
                                                  : std::vector<Vec4>(n, Vec4(0, 1, 0, 0));
    const auto uvs = attribute("TEXCOORD_0") >= 0 ? readVectors(model, attribute("TEXCOORD_0"), what + " TEXCOORD_0", 2, 2, true, n)
                                                  : std::vector<Vec4>(n, Vec4(0));
    const auto colors = attribute("COLOR_0") >= 0 ? readVectors(model, attribute("COLOR_0"), what + " COLOR_0", 3, 4, true, n)
                                                  : std::vector<Vec4>(n, Vec4(1));
    std::vector<std::uint32_t> indices = readIndices(model, prim.indices, n, what + " indices");
    Vec4 base{1.0f};
    std::string texture;
    if (prim.material >= 0) {
      if (prim.material >= static_cast<int>(model.materials.size())) throw ModelError(what + " names no material");
      const auto& pbr = model.materials[static_cast<std::size_t>(prim.material)].pbrMetallicRoughness;
      for (std::size_t c = 0; c < 4 && c < pbr.baseColorFactor.size(); ++c) base[static_cast<int>(c)] = static_cast<float>(pbr.baseColorFactor[c]);
      texture = texturePath(model, pbr.baseColorTexture.index, folder, assetsRoot, what + "'s material");
    }
    // Materials that differ only in base colour can share a part, because that colour is
    // multiplied into the vertices below.
    auto part = std::find_if(out.parts.begin(), out.parts.end(), [&](const ModelPart& m) { return m.texture == texture; });
    if (part == out.parts.end()) {
      out.parts.push_back({});
      // push_back may move the parts in memory, so the iterator is taken afresh.
      part = out.parts.end() - 1;
      part->texture = texture;
    }
    // Must be read before this primitive's vertices are appended. If the part already holds 24,
    // the primitive's index 0 becomes 24.
    const auto offset = static_cast<std::uint32_t>(part->vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
      // Mirroring X turns the right-handed file into the engine's left-handed frame.
      const Vec3 pos(-positions[i].x, positions[i].y, positions[i].z);
      Vec3 normal(-normals[i].x, normals[i].y, normals[i].z);
      const float len = glm::length(normal);
      // A normal too short to have a direction is replaced by up instead of being divided by
      // nearly zero.
      normal = len > 1e-6f ? normal / len : Vec3(0, 1, 0);
      part->vertices.push_back({pos, normal, Vec2(uvs[i].x, uvs[i].y), colors[i] * base});
      // The first vertex of the whole mesh seeds the box; starting from the zero defaults would
      // always pull the origin into it. A mesh without vertices keeps zero bounds.
      out.boundsMin = first ? pos : glm::min(out.boundsMin, pos);
      out.boundsMax = first ? pos : glm::max(out.boundsMax, pos);
      first = false;
    }
    // The mirror flips every triangle's winding; swapping two corners turns it back.
    for (std::size_t i = 0; i < indices.size(); i += 3) {
      // With offset 24, the triangle 0 1 2 is stored as 24 26 25.
      part->indices.insert(part->indices.end(), {offset + indices[i], offset + indices[i + 2], offset + indices[i + 1]});
    }
  }
  return out;
}

ModelNode readNode(const tinygltf::Model& model, std::size_t index) {
  const tinygltf::Node& node = model.nodes[index];
  ModelNode out;
  // Unnamed nodes are called by their index, such as "Node3", so that errors can still point at
  // them.
  out.name = node.name.empty() ? "Node" + std::to_string(index) : node.name;
  const std::string what = "node \"" + out.name + "\"";
  if (!node.matrix.empty()) throw ModelError(what + " is placed by a matrix; give it translation, rotation and scale");
  if (node.mesh >= static_cast<int>(model.meshes.size())) throw ModelError(what + " names no mesh");
  // Carried over unchanged, -1 for none included, because loadModel stores the meshes in file
  // order.
  out.mesh = node.mesh;
  // Returns false for a field the file leaves out, so ModelNode's default stays. A wrong length or
  // a non-finite value throws.
  const auto finite = [&](const std::vector<double>& v, std::size_t size, const char* field) {
    if (v.empty()) return false;
    if (v.size() != size) throw ModelError(what + " " + field + " has " + std::to_string(v.size()) + " values");
    for (double d : v) {
      if (!std::isfinite(d)) throw ModelError(what + " " + field + " holds a value that is not a number");
    }
    return true;
  };
  if (finite(node.translation, 3, "translation")) {
    // The same mirror as for the vertices; with only one of the two mirrored, parts would sit on
    // the wrong side of their parent.
    out.position = Vec3(-static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]), static_cast<float>(node.translation[2]));
  }
  if (finite(node.rotation, 4, "rotation")) {
    // Mirrored in X, a rotation keeps its X axis part and turns the others round.
    const auto f = [&](std::size_t i) { return static_cast<float>(node.rotation[i]); };
    // glTF stores x, y, z, w while Quat takes w first. A quarter turn about Y, (0, 0.707, 0,
    // 0.707), becomes w = 0.707, y = -0.707: the same turn the other way round.
    out.rotation = glm::normalize(Quat(f(3), f(0), -f(1), -f(2)));
  }
  if (finite(node.scale, 3, "scale")) {
    // Scale runs along the node's own axes and has no handedness, so it needs no mirroring.
    out.scale = Vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]), static_cast<float>(node.scale[2]));
  }
  for (int child : node.children) {
    // checkTree follows children without a range check of its own, so this has to come first.
    if (child < 0 || child >= static_cast<int>(model.nodes.size())) throw ModelError(what + " names a child that does not exist");
    out.children.push_back(child);
  }
  return out;
}

// Every node must be reached once from the scene's roots: a node under two parents,
// or its own ancestor, would be placed twice or forever.
void checkTree(const ModelAsset& asset) {
  std::vector<int> seen(asset.nodes.size(), 0);
  std::function<void(int)> walk = [&](int n) {
    // Counted before the children are visited, so a ring comes back to a marked node and throws
    // instead of recursing forever.
    if (seen[static_cast<std::size_t>(n)]++) {
      throw ModelError("node \"" + asset.nodes[static_cast<std::size_t>(n)].name + "\" is reached twice (a ring or two parents)");
    }
    for (int c : asset.nodes[static_cast<std::size_t>(n)].children) walk(c);
  };
  // All roots share `seen`, so a root that is also another root's descendant is refused. Nodes the
  // scene does not reach are not reported.
  for (int r : asset.roots) walk(r);
}

}  // namespace

int ModelAsset::findMesh(const std::string& name) const {
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    // Names may repeat in a file; the first match wins.
    if (meshes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<ModelAsset> loadModel(const std::filesystem::path& file, const std::filesystem::path& assetsRoot) {
  // Named from the assets folder when it lies there, as every other asset message is.
  const std::filesystem::path rel = file.lexically_normal().lexically_relative(assetsRoot.lexically_normal());
  const std::string where = (rel.empty() || *rel.begin() == ".." ? file.string() : rel.generic_string()) + ": ";
  try {
    // Asked before tinygltf runs, so a missing file gets this plain message.
    if (!std::filesystem::is_regular_file(file)) throw ModelError("file not found");
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(keepImageUnread, nullptr);
    std::filesystem::path root = assetsRoot;
    // The order is fixed: exists, expand path, read, write, then the user pointer passed to each
    // callback. `root` is a local copy because that pointer is not const.
    loader.SetFsCallbacks({&existsInsideAssets, &tinygltf::ExpandFilePath, &readCappedFile, &tinygltf::WriteWholeFile, &root});
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                           : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
    if (!ok) {
      while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
      throw ModelError(err.empty() ? "not a glTF 2.0 file" : withoutJsonTags(err));
    }
    auto asset = std::make_shared<ModelAsset>();
    const std::filesystem::path folder = file.parent_path();
    // One entry per mesh and, below, per node, none skipped: node.mesh, children and roots are all
    // indices into these lists.
    for (const tinygltf::Mesh& mesh : model.meshes) asset->meshes.push_back(readMesh(model, mesh, folder, assetsRoot));
    for (std::size_t i = 0; i < model.nodes.size(); ++i) asset->nodes.push_back(readNode(model, i));
    if (model.scenes.empty()) throw ModelError("has no scene");
    // A negative defaultScene means the file names none; the first scene is used then.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene >= static_cast<int>(model.scenes.size())) throw ModelError("its default scene does not exist");
    for (int n : model.scenes[static_cast<std::size_t>(scene)].nodes) {
      if (n < 0 || n >= static_cast<int>(asset->nodes.size())) throw ModelError("its scene names a node that does not exist");
      asset->roots.push_back(n);
    }
    // Runs last, once roots and children are known to be valid indices.
    checkTree(*asset);
    return asset;
  } catch (const ModelError& e) {
    // Callers see a std::runtime_error that starts with the file's name. Exceptions of other types
    // pass through without it.
    throw std::runtime_error(where + e.what());
  }
}

}  // namespace tiptoe
