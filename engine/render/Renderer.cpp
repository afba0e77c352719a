#include "engine/render/Renderer.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <glm/gtc/matrix_access.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderError.h"
#include "engine/render/Window.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/MeshShaders.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "engine/visual/DirectionalLight.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ModelAsset.h"
#include "engine/visual/SurfaceMaterial.h"
#include "engine/visual/RenderSettings.h"

namespace tiptoe {

namespace {

// The next mip level of a square RGBA image `side` pixels wide: each pixel the rounded
// mean of the 2x2 it covers, as a box-filtered glGenerateMipmap gives.
std::vector<std::uint8_t> halveRgba(const std::vector<std::uint8_t>& image, int side) {
  const int half = std::max(side / 2, 1);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(half) * half * 4);
  auto at = [&](int x, int y, int c) {
    return static_cast<int>(image[(static_cast<std::size_t>(std::min(y, side - 1)) * side + std::min(x, side - 1)) * 4 + c]);
  };
  for (int y = 0; y < half; ++y) {
    for (int x = 0; x < half; ++x) {
      for (int c = 0; c < 4; ++c) {
        const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        out[(static_cast<std::size_t>(y) * half + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

// Capsules keep round caps whatever their height, so each height-to-width ratio is
// its own mesh; ratios are rounded to this step to keep the number of meshes small.
constexpr float kCapsuleStep = 0.05f;
// Round shapes whose curve radius covers fewer pixels than kDetailBelowPixels[i] are
// drawn with the coarser mesh i + 1 (24, 12, 8, then 6 segments around); a software
// rasteriser spends much of a crowded frame on triangles. At each step down the
// polygon strays at most about 0.6 px from the circle (a circle of 20 px from 12
// segments, of 8 px from 8, of 4 px from 6): less than an edge's own stair step.
// The coarsest sphere is an icosahedron, which strays 0.8 px at 4 px, where the
// six-segment sphere strays 0.7 px between its rings.
constexpr float kDetailBelowPixels[] = {20.0f, 8.0f, 4.0f};

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  return {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool sphereVisible(const std::array<Vec4, 6>& planes, Vec3 c, float r) {
  for (const Vec4& p : planes) {
    if (glm::dot(Vec3(p), c) + p.w < -r * glm::length(Vec3(p))) return false;
  }
  return true;
}

}  // namespace

Renderer::Renderer(Window& window, Log& log, RendererSettings settings)
    : window_(window), log_(log), settings_(std::move(settings)) {
  text_ = std::make_unique<TextRenderer>(log_, settings_.fontRoot);
  pass2D_ = std::make_unique<Pass2D>(*text_, log_);
  // The fog-less set now, so a shader that does not build is refused at once; the
  // other fog modes when a scene first asks for them.
  programSet(0);
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer_);
  glBufferData(GL_TEXTURE_BUFFER, sizeof(Instance), nullptr, GL_STREAM_DRAW);
  instanceCapacity_ = sizeof(Instance);
  glGenTextures(1, &instanceTexture_);
  glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer_);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  GLint texels = 0;
  glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
  // OpenGL 3.3 promises at least 65,536 texels: 13,107 instances.
  maxInstances_ = std::max<std::size_t>(static_cast<std::size_t>(std::max(texels, 5)) / 5, 1);
  if (settings_.instancesPerUpload > 0) maxInstances_ = std::min(maxInstances_, settings_.instancesPerUpload);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = gl::texture(1, 1, white, true, false);
  glGenTextures(1, &materialArray_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, materialArray_);
  // The nearest mip level, not a blend of two: far floors still lose their shimmer,
  // and a software rasteriser samples one level instead of two.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  layerSizes_.fill(1.0f);
  const std::string skyVs = std::string("#version 330 core\n") + detail::kSkyVertex;
  const std::string skyFs = std::string("#version 330 core\n") + detail::kSkyFragment;
  skyProgram_ = gl::program("sky", skyVs.c_str(), skyFs.c_str());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
}

void Renderer::drawSky(const Mat4& viewProj, Vec3 eye) {
  // Rows of strips from the bottom of the screen to the top; each vertex takes the
  // colour of the direction it looks along, so the horizon sits where it should at
  // any pitch. A few columns keep the gradient true across a wide view.
  constexpr int kColumns = 4, kRows = 16;
  const Mat4 inverse = glm::inverse(viewProj);
  const Vec3 zenith(frame_.sky), horizon(frame_.horizon);
  const auto colourAt = [&](float x, float y) {
    const Vec4 far = inverse * Vec4(x, y, 1.0f, 1.0f);
    const Vec3 dir = glm::normalize(Vec3(far) / far.w - eye);
    if (dir.y >= 0.0f) return glm::mix(horizon, zenith, std::sqrt(dir.y));
    return glm::mix(horizon, horizon * 0.82f, std::min(-dir.y * 4.0f, 1.0f));
  };
  skyVertices_.clear();
  for (int r = 0; r < kRows; ++r) {
    const float y0 = -1.0f + 2.0f * float(r) / kRows, y1 = -1.0f + 2.0f * float(r + 1) / kRows;
    for (int c = 0; c < kColumns; ++c) {
      const float x0 = -1.0f + 2.0f * float(c) / kColumns, x1 = -1.0f + 2.0f * float(c + 1) / kColumns;
      for (const Vec2 p : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y0), Vec2(x1, y1), Vec2(x0, y1)}) {
        const Vec3 col = colourAt(p.x, p.y);
        skyVertices_.insert(skyVertices_.end(), {p.x, p.y, col.r, col.g, col.b});
      }
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyVertices_.size() * sizeof(float)), skyVertices_.data(), GL_STREAM_DRAW);
  glUseProgram(skyProgram_);
  glBindVertexArray(skyVao_);
  // Only where no mesh was drawn: the depth buffer still holds the clear there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  pass_ = Pass::Sky;
  noteState(skyProgram_, 0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(skyVertices_.size() / 5));
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Each set is a handful of programs that llvmpipe compiles to machine code, about a
// megabyte of the process each; a scene draws with one fog mode, so the other two
// sets are never built for it.
const Renderer::ProgramSet& Renderer::programSet(int fog) {
  ProgramSet& set = programs_[static_cast<std::size_t>(std::clamp(fog, 0, 2))];
  if (set[0].id) return set;
  for (std::size_t variant = 0; variant < kProgramVariants; ++variant) {
    if (!builtVariant(variant)) continue;
    const std::string defines = detail::meshDefines("#version 330 core", fog, variant & kTextured, variant & kFlat,
                                                    variant & kMaterial);
    const std::string vs = defines + detail::kMeshVertex;
    const std::string fs = defines + detail::kMeshFragment;
    MeshProgram& p = set[variant];
    p.id = gl::program("mesh", vs.c_str(), fs.c_str());
    p.materials = glGetUniformLocation(p.id, "uMaterials");
    p.layerSize = glGetUniformLocation(p.id, "uLayerSize");
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.eye = glGetUniformLocation(p.id, "uEye");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.fogLine = glGetUniformLocation(p.id, "uFogLine");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.instances = glGetUniformLocation(p.id, "uInstances");
    p.base = glGetUniformLocation(p.id, "uBase");
  }
  return set;
}

Renderer::~Renderer() {
  pass2D_.reset();
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [path, t] : textures_) {
    if (t.id) glDeleteTextures(1, &t.id);
  }
  for (auto& [name, t] : targets_) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  for (GpuMesh& m : modelMeshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteTextures(1, &materialArray_);
  glDeleteProgram(skyProgram_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteTextures(1, &white_);
  if (warmTexture_) glDeleteTextures(1, &warmTexture_);
  glDeleteTextures(1, &instanceTexture_);
  glDeleteBuffers(1, &instanceBuffer_);
  for (auto& byTexture : programs_) {
    for (MeshProgram& p : byTexture) {
      if (p.id) glDeleteProgram(p.id);
    }
  }
}

glm::ivec2 Renderer::size() const { return window_.drawableSize(); }

void Renderer::beginFrame(Vec4 clearColor) {
  const glm::ivec2 s = size();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, s.x, s.y);
  // Held back until something needs it: a camera that covers the window and clears
  // it itself makes this clear a second pass over every pixel for nothing, and on a
  // software rasteriser a clear is a good part of a frame.
  pendingClear_ = clearColor;
  stats_ = {};
  trianglesSinceFlush_ = 0;
}

Renderer::GpuMesh Renderer::upload(const MeshData& data, std::size_t maxCopies) {
  struct CopyVertex {
    MeshVertex vertex;
    float copy;
  };
  GpuMesh m;
  m.indexCount = static_cast<int>(data.indices.size());
  const std::size_t perCopy = std::max<std::size_t>(data.vertices.size(), 1);
  m.copies = static_cast<int>(std::clamp<std::size_t>(kMaxCopyVertices / perCopy, 1, maxCopies));
  std::vector<CopyVertex> vertices;
  std::vector<std::uint32_t> indices;
  vertices.reserve(data.vertices.size() * static_cast<std::size_t>(m.copies));
  indices.reserve(data.indices.size() * static_cast<std::size_t>(m.copies));
  for (int c = 0; c < m.copies; ++c) {
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    for (const MeshVertex& v : data.vertices) vertices.push_back({v, static_cast<float>(c)});
    for (const std::uint32_t i : data.indices) indices.push_back(offset + i);
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CopyVertex)), vertices.data(), GL_STATIC_DRAW);
  const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(CopyVertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(CopyVertex, vertex) + offsetof(MeshVertex, position));
  attribute(1, 3, offsetof(CopyVertex, vertex) + offsetof(MeshVertex, normal));
  attribute(2, 2, offsetof(CopyVertex, vertex) + offsetof(MeshVertex, uv));
  attribute(3, 1, offsetof(CopyVertex, copy));
  attribute(4, 4, offsetof(CopyVertex, vertex) + offsetof(MeshVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  return m;
}

const Renderer::MeshSet& Renderer::meshSet(const MeshRenderer& m, float& capsuleScale) {
  int body = 0;
  capsuleScale = 1.0f;
  if (m.shape == PrimitiveShape::Capsule) {
    const float width = std::max(m.size.x, 1e-4f);
    body = static_cast<int>(std::lround(std::max(m.size.y / width - 1.0f, 0.0f) / kCapsuleStep));
    capsuleScale = width;
  }
  // One look-up per mesh and frame rather than one per detail: with thousands of
  // meshes the map walks showed in the frame time.
  const auto key = std::pair{static_cast<int>(m.shape), body};
  auto it = meshSets_.find(key);
  if (it == meshSets_.end()) {
    MeshSet set{};
    const bool sided = m.shape == PrimitiveShape::Box || m.shape == PrimitiveShape::Cylinder;
    for (int d = 0; d < kDetailLevels; ++d) {
      for (int sides = 0; sides < kEyeSides; ++sides) {
        set[static_cast<std::size_t>(d)][static_cast<std::size_t>(sides)] = &mesh(m.shape, body, d, sided ? sides : kEverySide);
      }
    }
    it = meshSets_.emplace(key, set).first;
  }
  return it->second;
}

const Renderer::GpuMesh& Renderer::mesh(PrimitiveShape shape, int body, int detail, int eyeSides) {
  // Flat shapes look the same at any distance: one mesh, so they batch together.
  if (shape == PrimitiveShape::Box || shape == PrimitiveShape::Plane) detail = 0;
  // A cylinder's sides are only its caps, on Y.
  if (shape == PrimitiveShape::Cylinder && eyeSides != kEverySide) eyeSides &= 2;
  const auto key = std::tuple{static_cast<int>(shape), body, detail, eyeSides};
  auto it = meshes_.find(key);
  if (it == meshes_.end()) {
    constexpr int kSegmentsAt[kDetailLevels] = {24, 12, 8, 6};
    constexpr int kRingsAt[kDetailLevels] = {12, 6, 4, 4};
    const int segments = kSegmentsAt[detail];
    const int rings = kRingsAt[detail];
    const bool coarsestSphere = shape == PrimitiveShape::Sphere && detail == kDetailLevels - 1;
    const MeshData data = coarsestSphere ? buildIcosahedron()
                                         : buildPrimitive(shape, static_cast<float>(body) * kCapsuleStep, segments, rings, eyeSides);
    it = meshes_.emplace(key, upload(data)).first;
    it->second.flat = shape == PrimitiveShape::Box || shape == PrimitiveShape::Plane;
  }
  return it->second;
}

const std::vector<Renderer::ModelPartSet>& Renderer::modelParts(const ModelAsset& model, const std::string& meshName) {
  const auto key = std::pair{model.path(), meshName};
  auto it = modelParts_.find(key);
  if (it != modelParts_.end()) return it->second;
  std::vector<ModelPartSet> parts;
  const int index = model.findMesh(meshName);
  if (index >= 0) {
    for (const ModelPart& part : model.meshes[static_cast<std::size_t>(index)].parts) {
      MeshData data;
      data.indices = part.indices;
      data.vertices.reserve(part.vertices.size());
      for (const ModelVertex& v : part.vertices) data.vertices.push_back({v.position, v.normal, v.uv, v.color});
      modelMeshes_.push_back(upload(data, kMaxModelCopies));
      ModelPartSet set;
      for (auto& byDetail : set.meshes) byDetail.fill(&modelMeshes_.back());
      set.texture = part.texture.empty() ? white_ : texture(part.texture).id;
      if (!set.texture) set.texture = white_;
      parts.push_back(set);
    }
  }
  return modelParts_.emplace(key, std::move(parts)).first->second;
}

int Renderer::materialLayer(const SurfaceMaterial* material) {
  if (!material) return -1;
  auto it = materialLayers_.find(material->path());
  if (it != materialLayers_.end()) return it->second;
  int layer = -1;
  const int next = static_cast<int>(layerFiles_.size());
  const std::string full = (settings_.assets / material->texture).string();
  std::vector<std::uint8_t> pixels = next < kMaxMaterials ? loadMaterialTexture(full) : std::vector<std::uint8_t>{};
  if (next >= kMaxMaterials) {
    log_.write("render: material " + material->path() + " is one more than the " + std::to_string(kMaxMaterials) +
               " a scene may use; drawing it plain");
  } else if (pixels.empty()) {
    log_.write("render: material texture " + full + " could not be loaded; drawing it plain");
  } else {
    layer = next;
    layerFiles_.push_back(full);
    pendingLayers_.emplace_back(layer, std::move(pixels));
    layerSizes_[static_cast<std::size_t>(layer)] = material->size;
  }
  materialLayers_[material->path()] = layer;
  return layer;
}

std::vector<std::uint8_t> Renderer::loadMaterialTexture(const std::string& file) {
  constexpr int kSize = SurfaceMaterial::kTextureSize;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  std::vector<std::uint8_t> out;
  if (pixels && w == kSize && h == kSize) out.assign(pixels, pixels + static_cast<std::size_t>(kSize * kSize * 4));
  if (pixels) stbi_image_free(pixels);
  return out;
}

// The array holds as many layers as the materials met so far, not room for every
// material a scene may have: each layer with its mip levels is a third of a megabyte
// kept by the driver. Materials met in a frame go in together when it is collected;
// a later one makes the array again, reading the earlier layers' files once more.
void Renderer::uploadPendingMaterials() {
  if (pendingLayers_.empty()) return;
  constexpr int kSize = SurfaceMaterial::kTextureSize;
  const int layers = static_cast<int>(layerFiles_.size());
  glBindTexture(GL_TEXTURE_2D_ARRAY, materialArray_);
  if (layers > arrayLayers_) {
    int levels = 1;
    while ((kSize >> levels) > 0) ++levels;
    for (int level = 0; level < levels; ++level) {
      glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(kSize >> level, 1), std::max(kSize >> level, 1), layers, 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    std::vector<bool> pending(static_cast<std::size_t>(layers), false);
    for (const auto& [layer, pixels] : pendingLayers_) pending[static_cast<std::size_t>(layer)] = true;
    for (int layer = 0; layer < arrayLayers_; ++layer) {
      if (pending[static_cast<std::size_t>(layer)]) continue;
      std::vector<std::uint8_t> again = loadMaterialTexture(layerFiles_[static_cast<std::size_t>(layer)]);
      if (again.empty()) again.assign(static_cast<std::size_t>(kSize * kSize * 4), 255);  // gone since: plain
      pendingLayers_.emplace_back(layer, std::move(again));
    }
    arrayLayers_ = layers;
  }
  // Each layer's own mip chain, made here: glGenerateMipmap redoes every layer of the
  // array, which under a software rasteriser costs a level's first frames a tenth of
  // a second and more.
  for (auto& [layer, pixels] : pendingLayers_) {
    std::vector<std::uint8_t> level = std::move(pixels);
    for (int mip = 0, side = kSize; side > 0; ++mip, side /= 2) {
      if (mip > 0) level = halveRgba(level, side * 2);
      glTexSubImage3D(GL_TEXTURE_2D_ARRAY, mip, 0, 0, layer, side, side, 1, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
  }
  glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  pendingLayers_.clear();
}

Texture Renderer::texture(const std::string& assetPath) {
  if (auto it = textures_.find(assetPath); it != textures_.end()) return it->second;
  const std::string full = (settings_.assets / assetPath).string();
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(full.c_str(), &w, &h, &channels, 4);
  Texture t;
  if (!pixels) {
    log_.write("render: texture " + full + " could not be loaded (" + stbi_failure_reason() + "); drawing without it");
  } else {
    // Files list rows from the top, OpenGL from the bottom.
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
      std::copy_n(pixels + static_cast<std::size_t>((h - 1 - y) * w * 4), w * 4, flipped.data() + static_cast<std::size_t>(y * w * 4));
    }
    stbi_image_free(pixels);
    t = {gl::texture(w, h, flipped.data(), true, true), w, h};
    const auto pot = [](int n) { return (n & (n - 1)) == 0; };
    textureKinds_[t.id] = kFirstImageKind + (pot(w) ? 1 : 0) + (pot(h) ? 2 : 0);
  }
  textures_[assetPath] = t;
  return t;
}

Texture Renderer::renderTarget(std::string_view name) const {
  auto it = targets_.find(name);
  if (it == targets_.end()) return {};
  return {it->second.color, it->second.width, it->second.height};
}

Texture Renderer::liveRenderTarget(std::string_view name) const {
  const bool live = std::any_of(cameras_.begin(), cameras_.end(), [&](const Camera* c) { return c->renderTarget == name; });
  return live ? renderTarget(name) : Texture{};
}

Renderer::Target& Renderer::target(const std::string& name, int width, int height) {
  Target& t = targets_[name];
  if (t.fbo && t.width == width && t.height == height) return t;
  if (t.fbo) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
  t.width = width;
  t.height = height;
  t.color = gl::texture(width, height, nullptr, false, false);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log_.write("render: render target \"" + name + "\" of " + std::to_string(width) + "x" + std::to_string(height) +
               " could not be made");
  }
  return t;
}

void Renderer::collectMesh(const Object& o, const MeshRenderer& m) {
  Item item;
  item.instance.color = m.color;
  item.layer = o.layer();
  item.transparent = m.color.a < 0.999f;
  // Black times any texture is black: all it does is darken what lies under it.
  item.darkens = item.transparent && m.color.r == 0.0f && m.color.g == 0.0f && m.color.b == 0.0f;
  if (m.shape == PrimitiveShape::Model) {
    if (!m.model) return;
    const int index = m.model->findMesh(m.mesh);
    if (index < 0) return;
    const ModelMesh& mesh = m.model->meshes[static_cast<std::size_t>(index)];
    const Mat4 model = glm::scale(o.localToWorld(), m.size);
    for (int r = 0; r < 3; ++r) item.instance.rows[r] = glm::row(model, r);
    item.instance.extra = {1.0f, 1.0f, m.lit ? 1.0f : 0.0f, std::clamp(m.highlight, 0.0f, 1.0f)};
    item.sided = false;
    item.centre = Vec3(model * Vec4(0.5f * (mesh.boundsMin + mesh.boundsMax), 1.0f));
    item.radius = 0.5f * glm::length(o.lossyScale() * m.size * (mesh.boundsMax - mesh.boundsMin));
    item.curveRadius = item.radius;
    for (const ModelPartSet& part : modelParts(*m.model, m.mesh)) {
      item.meshes = &part.meshes;
      item.texture = part.texture;
      items_.push_back(item);
    }
    return;
  }
  float capsuleScale = 1.0f;
  item.meshes = &meshSet(m, capsuleScale);
  item.sided = m.shape == PrimitiveShape::Box || m.shape == PrimitiveShape::Cylinder;
  const Vec3 size = m.shape == PrimitiveShape::Capsule ? Vec3(capsuleScale) : m.size;
  item.texture = m.texture.empty() ? 0u : texture(m.texture).id;
  if (!item.texture) item.texture = white_;
  const Mat4 model = glm::scale(o.localToWorld(), size);
  for (int r = 0; r < 3; ++r) item.instance.rows[r] = glm::row(model, r);
  item.instance.extra = {m.textureTiling.x, m.textureTiling.y, m.lit ? 1.0f : 0.0f, std::clamp(m.highlight, 0.0f, 1.0f)};
  if (m.shape == PrimitiveShape::Box && (m.material || m.topMaterial || m.bottomMaterial)) {
    const int side = materialLayer(m.material.get());
    const int top = m.topMaterial ? materialLayer(m.topMaterial.get()) : side;
    const int bottom = m.bottomMaterial ? materialLayer(m.bottomMaterial.get()) : side;
    if (side >= 0 || top >= 0 || bottom >= 0) {
      // A face without a material of its own samples layer 0 under a white colour
      // would look wrong; it keeps the nearest material it has instead.
      const int any = side >= 0 ? side : (top >= 0 ? top : bottom);
      item.instance.extra = {static_cast<float>(top >= 0 ? top : any), static_cast<float>(side >= 0 ? side : any),
                             item.instance.extra.z, static_cast<float>(bottom >= 0 ? bottom : any)};
      item.texture = materialArray_;
    }
  }
  item.centre = o.position();
  const Vec3 extent = o.lossyScale() * m.size;
  item.radius = 0.5f * glm::length(extent);
  // What the segment count has to follow is the radius of the round part, not
  // the bounding sphere's: a capsule is much thinner than it is tall.
  item.curveRadius = 0.5f * (m.shape == PrimitiveShape::Sphere ? std::max({extent.x, extent.y, extent.z})
                                                                 : std::max(extent.x, extent.z));
  items_.push_back(item);
}

void Renderer::collect(World& world) {
  // One walk over the world finds meshes, the light, the cameras and the settings:
  // each walk is thousands of objects and casts.
  items_.clear();
  cameras_.clear();
  frame_ = {};
  bool haveLight = false;
  const RenderSettings* settings = nullptr;
  for (Object* o : world.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->isLive()) continue;
      if (auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
        collectMesh(*o, *m);
      } else if (auto* light = dynamic_cast<const DirectionalLight*>(c.get()); light && !haveLight) {
        haveLight = true;
        frame_.lightDir = glm::normalize(o->forward());
        frame_.lightColor = Vec3(light->color) * light->intensity;
      } else if (auto* camera = dynamic_cast<const Camera*>(c.get())) {
        cameras_.push_back(camera);
      } else if (auto* found = dynamic_cast<const RenderSettings*>(c.get()); found && !settings) {
        settings = found;
      }
    }
  }
  uploadPendingMaterials();
  // Stable: equal depths keep creation order, so the later camera draws on top.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (const RenderSettings* s = settings) {
    frame_.ambient = Vec3(s->ambientColor);
    frame_.fogMode = static_cast<int>(s->fogMode);
    frame_.fog = {s->fogStart, s->fogEnd, s->fogDensity, 0.0f};
    frame_.fogColor = Vec3(s->fogColor);
    frame_.sky = Vec3(s->skyColor);
    frame_.horizon = Vec3(s->horizonColor);
  }
}

int Renderer::instanceEyeSides(const Instance& instance, Vec3 eye) {
  const Vec4* r = instance.rows;
  const glm::mat3 linear(Vec3(r[0].x, r[1].x, r[2].x), Vec3(r[0].y, r[1].y, r[2].y), Vec3(r[0].z, r[1].z, r[2].z));
  return eyeSidesOf(linear, Vec3(r[0].w, r[1].w, r[2].w), eye);
}

bool Renderer::prepareAhead(const AssetLibrary& assets, double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  auto spent = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
  // Materials all at once: the array is made again for every batch that grows it.
  for (const auto& asset : assets.cached(SurfaceMaterial::kAssetKind)) {
    const auto* material = static_cast<const SurfaceMaterial*>(asset.get());
    const bool room = static_cast<int>(materialLayers_.size()) < kMaxMaterials;
    if (room && !materialLayers_.count(material->path())) materialLayer(material);
  }
  uploadPendingMaterials();
  for (const auto& asset : assets.cached(ModelAsset::kAssetKind)) {
    const auto* model = static_cast<const ModelAsset*>(asset.get());
    for (const ModelMesh& mesh : model->meshes) {
      if (modelParts_.count({model->path(), mesh.name})) continue;
      if (spent() > budgetMs) return false;
      modelParts(*model, mesh.name);
    }
  }
  return true;
}

void Renderer::drawWorld(World& world) {
  const double collectStart = threadCpuMs();
  collect(world);
  stats_.ownCpuMs += threadCpuMs() - collectStart;
  // Offscreen pictures first, so a UI image drawn later this frame shows this frame's.
  for (const Camera* c : cameras_) {
    if (!c->renderTarget.empty()) drawCamera(*c, world);
  }
  for (const Camera* c : cameras_) {
    if (c->renderTarget.empty()) drawCamera(*c, world);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::ivec2 s = size();
  glViewport(0, 0, s.x, s.y);
}

void Renderer::clearWindowIfPending() {
  if (!pendingClear_) return;
  const Vec4 c = *pendingClear_;
  pendingClear_.reset();
  const glm::ivec2 s = size();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, s.x, s.y);
  glDepthMask(GL_TRUE);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::drawCamera(const Camera& camera, World&) {
  Screen screen;
  const glm::ivec2 windowSize = size();
  screen.setSize(windowSize.x, windowSize.y);
  const Vec2 pixels = camera.pixelSize(screen);
  offscreen_ = !camera.renderTarget.empty();
  if (camera.renderTarget.empty()) {
    // A camera over the whole window that fills every pixel itself (its own clear, or
    // depth cleared under the sky) leaves the frame's clear nothing to do.
    const bool covers = static_cast<int>(pixels.x) == windowSize.x && static_cast<int>(pixels.y) == windowSize.y;
    const bool fills = camera.clearFlags == ClearFlags::SolidColor || camera.clearFlags == ClearFlags::Sky;
    if (covers && fills) {
      pendingClear_.reset();
    } else {
      clearWindowIfPending();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, target(camera.renderTarget, static_cast<int>(pixels.x), static_cast<int>(pixels.y)).fbo);
  }
  glViewport(0, 0, static_cast<GLsizei>(pixels.x), static_cast<GLsizei>(pixels.y));
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == ClearFlags::SolidColor) {
    const Vec4 bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == ClearFlags::DepthOnly || camera.clearFlags == ClearFlags::Sky) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  ++stats_.cameras;

  const Mat4 viewProj = camera.projectionMatrix(pixels.x / pixels.y) * camera.viewMatrix();
  const auto planes = frustumPlanes(viewProj);
  const Vec3 eye = camera.object().position();
  // Pixels a unit of size covers one unit away: small and far shapes get the coarse mesh.
  const float pixelsPerUnit = pixels.y * 0.5f / std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const double cullStart = threadCpuMs();
  std::vector<const Item*> opaque, darkening, transparent;
  for (Item& item : items_) {
    if (!(camera.cullingMask & (1 << item.layer))) continue;
    if (!sphereVisible(planes, item.centre, item.radius)) continue;
    item.distance = glm::distance(item.centre, eye);
    const float radiusPixels = item.curveRadius * pixelsPerUnit / std::max(item.distance, 1e-3f);
    static_assert(std::size(kDetailBelowPixels) + 1 == kDetailLevels);
    int detail = 0;
    while (detail + 1 < kDetailLevels && radiusPixels < kDetailBelowPixels[detail]) ++detail;
    const int sides = item.sided ? instanceEyeSides(item.instance, eye) : 0;
    item.mesh = (*item.meshes)[static_cast<std::size_t>(detail)][static_cast<std::size_t>(sides)];
    (item.transparent ? (item.darkens ? darkening : transparent) : opaque).push_back(&item);
  }
  stats_.meshesDrawn += static_cast<int>(opaque.size() + darkening.size() + transparent.size());
  stats_.ownCpuMs += threadCpuMs() - cullStart;

  // Visibility as a straight function of distance, worked out per vertex: linear fog
  // falls from 1 at the start to 0 at the end, exponential fog takes exp(-density * d)
  // in the fragment.
  // A camera without fog (the map) draws with the scene's programs and a line that
  // keeps every colour as it is: a fog-less set of its own would be compiled to
  // machine code as well, on the first frame that shows the map.
  const int fogMode = frame_.fogMode;
  Vec2 fogLine{0.0f, fogMode == 2 ? 0.0f : 1.0f};
  if (camera.fog && fogMode == 1) {
    const float range = std::max(frame_.fog.y - frame_.fog.x, 1e-4f);
    fogLine = {-1.0f / range, frame_.fog.y / range};
  } else if (camera.fog && fogMode == 2) {
    fogLine = {frame_.fog.z, 0.0f};
  }
  drawPasses(programSet(fogMode), viewProj, eye, fogLine, opaque, camera.clearFlags == ClearFlags::Sky, darkening, transparent);
}

void Renderer::drawPasses(const ProgramSet& programs, const Mat4& viewProj, Vec3 eye, Vec2 fogLine,
                          std::vector<const Item*>& opaque, bool sky, std::vector<const Item*>& darkening,
                          std::vector<const Item*>& transparent) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed world, left-handed view: faces wound counter-clockwise about their
  // outward normal appear clockwise on screen.
  glFrontFace(GL_CW);
  for (const MeshProgram& p : programs) {
    if (!p.id) continue;
    glUseProgram(p.id);
    glUniform1i(p.materials, 2);
    glUniform1fv(p.layerSize, kMaxMaterials, layerSizes_.data());
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(p.eye, 1, &eye[0]);
    glUniform3fv(p.lightDir, 1, &frame_.lightDir[0]);
    glUniform3fv(p.lightColor, 1, &frame_.lightColor[0]);
    glUniform3fv(p.ambient, 1, &frame_.ambient[0]);
    glUniform2fv(p.fogLine, 1, &fogLine[0]);
    glUniform3fv(p.fogColor, 1, &frame_.fogColor[0]);
    glUniform1i(p.texture, 0);
    glUniform1i(p.instances, 1);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D_ARRAY, materialArray_);
  glActiveTexture(GL_TEXTURE0);

  pass_ = Pass::Opaque;
  drawBatches(opaque, false, programs);
  if (sky) drawSky(viewProj, eye);
  pass_ = Pass::Blended;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Shadows and shaded edges only darken what is under them, and darkening in any
  // order comes to the same: they go in batches, not one by one from the back. They
  // lie on opaque surfaces, so nothing transparent behind them shows through there.
  drawBatches(darkening, false, programs);
  drawBatches(transparent, true, programs);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void Renderer::drawBatches(std::vector<const Item*>& items, bool sortByDistance, const ProgramSet& programs) {
  if (items.empty()) return;
  const double sortStart = threadCpuMs();
  if (sortByDistance) {
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->distance > b->distance; });
  } else {
    // Front to back within each batch, so hidden fragments fail the depth test early.
    std::sort(items.begin(), items.end(), [&](const Item* a, const Item* b) {
      if (a->mesh != b->mesh) return a->mesh < b->mesh;
      if (a->texture != b->texture) return a->texture < b->texture;
      return a->distance < b->distance;
    });
    // And batches in the order of their nearest member.
    runs_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i == 0 || items[i]->mesh != items[i - 1]->mesh || items[i]->texture != items[i - 1]->texture) runs_.push_back({i, i});
      runs_.back().second = i + 1;
    }
    std::stable_sort(runs_.begin(), runs_.end(), [&](const auto& a, const auto& b) { return items[a.first]->distance < items[b.first]->distance; });
    sorted_.clear();
    for (const auto& [from, to] : runs_) sorted_.insert(sorted_.end(), items.begin() + static_cast<std::ptrdiff_t>(from), items.begin() + static_cast<std::ptrdiff_t>(to));
    items.swap(sorted_);
  }
  stats_.ownCpuMs += threadCpuMs() - sortStart;
  // The instance buffer holds only so many texels; a crowd beyond that is drawn in
  // slices, each its own upload.
  for (std::size_t from = 0; from < items.size(); from += maxInstances_) {
    drawSlice(items, from, std::min(items.size(), from + maxInstances_), programs);
  }
}

void Renderer::drawSlice(const std::vector<const Item*>& items, std::size_t from, std::size_t to,
                         const ProgramSet& programs) {
  const double stagingStart = threadCpuMs();
  staging_.clear();
  for (std::size_t i = from; i < to; ++i) staging_.push_back(items[i]->instance);
  stats_.ownCpuMs += threadCpuMs() - stagingStart;
  glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer_);
  const std::size_t bytes = staging_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::min(std::max(bytes, instanceCapacity_ * 2), maxInstances_ * sizeof(Instance));
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_TEXTURE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());

  const MeshProgram* current = nullptr;
  std::size_t first = from;
  while (first < to) {
    std::size_t last = first + 1;
    while (last < to && items[last]->mesh == items[first]->mesh && items[last]->texture == items[first]->texture) {
      ++last;
    }
    const GpuMesh& m = *items[first]->mesh;
    glBindVertexArray(m.vao);
    const unsigned texture = items[first]->texture;
    const MeshProgram& program = programs[variantOf(texture, m)];
    if (&program != current) {
      glUseProgram(program.id);
      current = &program;
    }
    if (texture != white_ && texture != materialArray_) glBindTexture(GL_TEXTURE_2D, texture);
    noteState(program.id, texture);
    drawInstances(m, program, first - from, last - from);
    first = last;
  }
}

// A run is drawn a mesh's worth of copies at a time, and split where the triangles
// since the last flush reach the budget, so no single run holds the rasteriser
// back until it has all been set up.
void Renderer::drawInstances(const GpuMesh& m, const MeshProgram& program, std::size_t first, std::size_t last) {
  const int perInstance = m.indexCount / 3;
  const int budget = settings_.trianglesPerFlush;
  while (first < last) {
    std::size_t count = std::min(last - first, static_cast<std::size_t>(m.copies));
    if (budget > 0) {
      const int room = std::max(budget - trianglesSinceFlush_, 1);
      const auto fits = static_cast<std::size_t>((room + perInstance - 1) / std::max(perInstance, 1));
      count = std::min(count, std::max<std::size_t>(fits, 1));
    }
    glUniform1i(program.base, static_cast<GLint>(first));
    glDrawElements(GL_TRIANGLES, m.indexCount * static_cast<GLsizei>(count), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    const int triangles = perInstance * static_cast<int>(count);
    stats_.triangles += triangles;
    trianglesSinceFlush_ += triangles;
    if (budget > 0 && trianglesSinceFlush_ >= budget) {
      glFlush();
      trianglesSinceFlush_ = 0;
    }
    first += count;
  }
}

std::size_t Renderer::variantOf(unsigned texture, const GpuMesh& mesh) const {
  if (texture == materialArray_) return kMaterial | kFlat;
  return (texture == white_ ? 0 : kTextured) | (mesh.flat ? kFlat : 0);
}

int Renderer::textureKind(unsigned texture) const {
  if (texture == white_ || texture == 0) return 0;  // 0: the sky, which samples none
  if (texture == materialArray_) return 1;
  const auto it = textureKinds_.find(texture);
  return it == textureKinds_.end() ? -1 : it->second;
}

void Renderer::noteState(unsigned program, unsigned texture) {
  if (drawnStates_.insert({program, textureKind(texture), static_cast<int>(pass_), offscreen_}).second) ++stats_.newStates;
}

std::vector<Renderer::WarmDraw> Renderer::warmDraws(const std::vector<int>& fogModes) {
  // One texture of each kind the textures loaded so far come in: the level's models
  // have theirs by now, and what a shader variant depends on is the kind, not the picture.
  if (!warmTexture_) {
    // The kind every shipped texture is, there even before a level's first one loads.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    warmTexture_ = gl::texture(4, 4, pixels.data(), true, true);
    textureKinds_[warmTexture_] = kPowerOfTwoSides;
  }
  std::vector<unsigned> textures = {white_};
  std::set<int> kinds;
  for (const auto& [id, kind] : textureKinds_) {
    if (kinds.insert(kind).second) textures.push_back(id);
  }
  // Only once it holds a layer: an array without storage is sampled as another kind.
  if (arrayLayers_ > 0) textures.push_back(materialArray_);
  const GpuMesh* round = &mesh(PrimitiveShape::Sphere, 0, 0, kEverySide);
  const GpuMesh* flat = &mesh(PrimitiveShape::Box, 0, 0, kEverySide);
  Item item{};
  // The mesh as it is, over the middle of the view: it covers the one pixel drawn.
  item.instance.rows[0] = {1.0f, 0.0f, 0.0f, 0.0f};
  item.instance.rows[1] = {0.0f, 1.0f, 0.0f, 0.0f};
  item.instance.rows[2] = {0.0f, 0.0f, 1.0f, 0.0f};
  item.instance.color = Vec4(1.0f);
  item.instance.extra = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
  std::vector<int> fogs;
  for (const int f : fogModes) {
    if (std::find(fogs.begin(), fogs.end(), std::clamp(f, 0, 2)) == fogs.end()) fogs.push_back(std::clamp(f, 0, 2));
  }
  if (fogs.empty()) fogs.push_back(0);  // a scene without render settings draws without fog
  std::vector<WarmDraw> out;
  for (const bool offscreen : {false, true}) {
    out.push_back({0, offscreen, Pass::Sky, item});
    for (const int fog : fogs) {
      for (const Pass pass : {Pass::Opaque, Pass::Blended}) {
        for (const unsigned texture : textures) {
          for (const GpuMesh* m : {round, flat}) {
            if (texture == materialArray_ && m != flat) continue;  // only boxes carry materials
            item.mesh = m;
            item.texture = texture;
            out.push_back({fog, offscreen, pass, item});
          }
        }
      }
    }
  }
  return out;
}

std::tuple<unsigned, int, int, bool> Renderer::stateOf(const WarmDraw& draw) {
  if (draw.pass == Pass::Sky) return {skyProgram_, 0, static_cast<int>(Pass::Sky), draw.offscreen};
  const MeshProgram& program = programSet(draw.fog)[variantOf(draw.item.texture, *draw.item.mesh)];
  return {program.id, textureKind(draw.item.texture), static_cast<int>(draw.pass), draw.offscreen};
}

void Renderer::drawWarm(const WarmDraw& draw) {
  offscreen_ = draw.offscreen;
  glBindFramebuffer(GL_FRAMEBUFFER, draw.offscreen ? target("", 4, 4).fbo : 0);
  glViewport(0, 0, 1, 1);
  std::vector<const Item*> opaque, blended, none;
  (draw.pass == Pass::Opaque ? opaque : blended).push_back(&draw.item);
  if (draw.pass == Pass::Sky) blended.clear();
  drawPasses(programSet(draw.fog), Mat4(1.0f), Vec3(0.0f), Vec2(0.0f, 1.0f), opaque, draw.pass == Pass::Sky, none, blended);
}

bool Renderer::warmUp(const std::vector<int>& fogModes, double budgetMs) {
  const auto start = std::chrono::steady_clock::now();
  auto spent = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
  uploadPendingMaterials();
  const std::vector<WarmDraw> draws = warmDraws(fogModes);
  bool drew = false, done = true;
  // Scissored to the corner pixel, and the picture the frame leaves is cleared first
  // thing next frame; the window's own buffer, as the variants depend on its format.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  const RenderStats kept = stats_;
  for (const WarmDraw& d : draws) {
    const auto [program, kind, pass, offscreen] = stateOf(d);
    if (drawnStates_.count({program, kind, pass, offscreen})) continue;
    if (drew && spent() > budgetMs) {
      done = false;
      break;
    }
    drawWarm(d);
    drew = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::ivec2 s = size();
  glViewport(0, 0, s.x, s.y);
  // The UI's kinds once the meshes' are done, in a call of their own.
  if (done) done = !drew && pass2D_->warmUp(s.x, s.y, [&] { return spent() < budgetMs; });
  glDisable(GL_SCISSOR_TEST);
  stats_ = kept;
  return done;
}

void Renderer::flush2D() {
  clearWindowIfPending();
  const glm::ivec2 s = size();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, s.x, s.y);
  pass2D_->flush(s.x, s.y);
}

std::vector<std::uint8_t> Renderer::readPixels(int& width, int& height) {
  flush2D();
  const glm::ivec2 s = size();
  width = s.x;
  height = s.y;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  // OpenGL reads from the bottom row up; pictures are stored from the top.
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                     rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                     rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
  }
  return rgb;
}

bool Renderer::saveScreenshot(const std::filesystem::path& path) {
  int w = 0, h = 0;
  const std::vector<std::uint8_t> rgb = readPixels(w, h);
  if (!stbi_write_png(path.string().c_str(), w, h, 3, rgb.data(), w * 3)) {
    log_.write("render: screenshot " + path.string() + " could not be written");
    return false;
  }
  log_.write("render: screenshot " + path.string() + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
  return true;
}

void Renderer::endFrame() {
  flush2D();
  window_.swap();
  pass2D_->endFrame();
}

}  // namespace tiptoe
