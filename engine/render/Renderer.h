#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Pass2D.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

namespace tiptoe {

class Camera;
class Log;
class Object;
class Window;
class World;
class MeshRenderer;
class ModelAsset;
class SurfaceMaterial;
struct MeshData;
enum class PrimitiveShape;

struct RendererSettings {
  std::filesystem::path assets = "assets";        ///< MeshRenderer textures are paths under it
  std::filesystem::path fontRoot = "/usr/share/fonts";
  /// The driver is handed the work queued so far after about this many triangles
  /// (0: only at the end of the frame). A software rasteriser starts drawing a
  /// handed-over part while the next one is still being set up.
  int trianglesPerFlush = 10000;
  /// At most this many instances go into the instance buffer at once (0: as many as
  /// the driver's buffer textures hold); more in one batch are drawn in slices.
  std::size_t instancesPerUpload = 0;
};

/// What the last drawWorld did, for the frame-time overlay and the benchmark.
struct RenderStats {
  int cameras = 0;
  int meshesDrawn = 0;   ///< instances after culling, summed over cameras
  int drawCalls = 0;
  int triangles = 0;     ///< submitted to the driver, before back faces are dropped
  /// Draws with a combination of shader, texture kind, blending and target that no
  /// earlier frame or warm-up drew: a software rasteriser compiles each one when it
  /// is first drawn, for several milliseconds.
  int newStates = 0;
  /// Main-thread CPU in the renderer's own work: walking the world, culling, sorting and
  /// filling the instance buffer. The driver's part of the frame (a software rasteriser
  /// shades vertices and bins triangles on the calling thread) is not in it.
  double ownCpuMs = 0.0;
};

/// The forward renderer. Each frame:
///
///   renderer.beginFrame();            // clears the window
///   renderer.drawWorld(world);        // every enabled camera, in depth order
///   renderer.pass2D().fillRect(...);  // UI over the 3D picture
///   renderer.saveScreenshot("a.png"); // optional, sees the 2D pass too
///   renderer.endFrame();              // draws the 2D pass and swaps
///
/// drawWorld draws every live MeshRenderer on an active object with one directional
/// light, ambient light and fog from RenderSettings, for each live camera: cameras
/// with a render target draw into their own picture (renderTarget(name)), the rest
/// onto the window in ascending depth, so a higher camera draws over a lower one.
/// Meshes of the same shape and texture are drawn together in one instanced call.
class AssetLibrary;

class Renderer {
 public:
  /// Needs the window's context current. Throws RenderError when the shaders do not
  /// build; a missing texture or font is logged and drawn without.
  Renderer(Window& window, Log& log, RendererSettings settings = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void beginFrame(Vec4 clearColor = {0.0f, 0.0f, 0.0f, 1.0f});
  void drawWorld(World& world);
  Pass2D& pass2D() { return *pass2D_; }
  /// Writes the current picture (3D and the queued 2D pass) as PNG, top row first.
  /// Logs and returns false when the file cannot be written.
  bool saveScreenshot(const std::filesystem::path& path);
  /// The window's current picture as RGB rows from the top (what saveScreenshot writes).
  std::vector<std::uint8_t> readPixels(int& width, int& height);
  void endFrame();

  /// The picture a camera with this render target drew last; empty before that.
  Texture renderTarget(std::string_view name) const;
  /// The same, only when a live camera of the last drawWorld draws into it, so a
  /// camera switched off does not leave its old picture behind.
  Texture liveRenderTarget(std::string_view name) const;
  /// An image under the assets folder, loaded once; empty (and logged once) when
  /// the file is missing or unreadable.
  Texture texture(const std::string& assetPath);

  /// Uploads the materials and models `assets` holds that no frame has drawn yet, for
  /// up to about `budgetMs` of this frame: a level loading in the background gets its
  /// pictures onto the GPU while the loading screen still draws, not in its first frame.
  /// True when nothing is left to upload.
  bool prepareAhead(const AssetLibrary& assets, double budgetMs);

  /// Draws every combination of shader, texture kind, blending and target a scene
  /// with these fog modes can draw with, and no frame drew yet, once into a single
  /// pixel, for up to about `budgetMs` (at least one a call): a level loading in the
  /// background gets the driver's compiling done while the loading screen still
  /// draws. Call between frames; the next frame's clear covers the pixel. True when
  /// nothing is left to draw.
  bool warmUp(const std::vector<int>& fogModes, double budgetMs);

  TextRenderer& text() { return *text_; }
  const RenderStats& stats() const { return stats_; }
  glm::ivec2 size() const;

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;  // of one copy
    int copies = 1;      // laid end to end in the buffers, drawn as one
    bool flat = false;   // every face one normal, so one colour
  };
  static constexpr std::size_t kMaxCopies = 128;
  static constexpr std::size_t kMaxCopyVertices = 2048;  // keeps a detailed mesh's copies small
  // A model's part is placed a few times a scene (a guard's arm, a bed), not hundreds
  // like a wall box: a few copies a draw, so its buffer is not mostly copies never drawn.
  static constexpr std::size_t kMaxModelCopies = 8;
  static constexpr int kDetailLevels = 4;  // meshes per round shape, finest first
  struct Instance {
    Vec4 rows[3];  // model matrix, top three rows
    Vec4 color;
    Vec4 extra;  // texture tiling x, y (materials: top and side layers); lit; bottom layer
  };
  static_assert(sizeof(Instance) == 5 * sizeof(Vec4), "the vertex shader reads an instance as five texels");
  static constexpr int kEyeSides = 8;  // which side of each of its three axes the eye is on
  // By detail (near to far), then by the eye's sides for shapes that drop faces the
  // eye cannot see from there (the same mesh throughout for the others).
  using MeshSet = std::array<std::array<const GpuMesh*, kEyeSides>, kDetailLevels>;
  struct Item {
    const MeshSet* meshes;
    bool sided;                // boxes and cylinders: meshes differ by the eye's sides
    const GpuMesh* mesh;       // the one chosen for the camera being drawn
    unsigned texture;
    Instance instance;
    Vec3 centre;
    float radius;       // bounding sphere
    float curveRadius;  // of the round part, which sets the detail
    float distance;  // from the camera being drawn
    int layer;
    bool transparent;
    bool darkens;  // transparent black: a shadow, whose order among its kind is free
  };
  struct MeshProgram {
    unsigned id = 0;
    int viewProj = -1, eye = -1, lightDir = -1, lightColor = -1, ambient = -1, fogLine = -1, fogColor = -1, texture = -1;
    int instances = -1, base = -1, materials = -1, layerSize = -1;
  };
  // Bits: textured, flat faces, world-space materials (only built flat and untextured).
  static constexpr std::size_t kTextured = 1, kFlat = 2, kMaterial = 4;
  static constexpr std::size_t kProgramVariants = 8;
  static constexpr bool builtVariant(std::size_t v) { return !(v & kMaterial) || v == (kMaterial | kFlat); }
  static constexpr int kMaxMaterials = 16;
  using ProgramSet = std::array<MeshProgram, kProgramVariants>;
  /// The programs of one fog mode, built the first time it is drawn with.
  const ProgramSet& programSet(int fog);
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };

  const MeshSet& meshSet(const MeshRenderer& m, float& capsuleScale);
  const GpuMesh& mesh(PrimitiveShape shape, int body, int detail, int eyeSides);
  struct ModelPartSet {
    MeshSet meshes;
    unsigned texture;
  };
  /// The uploaded parts of one mesh of a model, loaded once per model path and mesh.
  const std::vector<ModelPartSet>& modelParts(const ModelAsset& model, const std::string& meshName);
  /// The material's layer in the material texture array, loaded the first time; -1
  /// when it cannot be (logged once).
  int materialLayer(const SurfaceMaterial* material);
  /// A material texture as RGBA rows; empty when it cannot be read or is not the
  /// material size.
  static std::vector<std::uint8_t> loadMaterialTexture(const std::string& file);
  /// Puts the materials met since the last call into the texture array.
  void uploadPendingMaterials();
  void collectMesh(const Object& o, const MeshRenderer& m);
  GpuMesh upload(const MeshData& data, std::size_t maxCopies = kMaxCopies);
  void collect(World& world);
  static int instanceEyeSides(const Instance& instance, Vec3 eye);
  void drawCamera(const Camera& camera, World& world);
  enum class Pass { Opaque, Blended, Sky };
  /// The passes of one camera: opaque meshes, the sky when asked, then the darkening
  /// and the transparent ones.
  void drawPasses(const ProgramSet& programs, const Mat4& viewProj, Vec3 eye, Vec2 fogLine,
                  std::vector<const Item*>& opaque, bool sky, std::vector<const Item*>& darkening,
                  std::vector<const Item*>& transparent);
  /// Records a combination as drawn; counts it in the stats when it is new.
  void noteState(unsigned program, unsigned texture);
  /// What of a texture a shader variant depends on: which of its sides are powers of two.
  int textureKind(unsigned texture) const;
  /// Which program of a set draws a mesh with this texture.
  std::size_t variantOf(unsigned texture, const GpuMesh& mesh) const;
  struct WarmDraw {
    int fog;
    bool offscreen;
    Pass pass;
    Item item;  // a round or flat mesh with a texture of each kind; not for the sky
  };
  /// Every combination a scene with these fog modes can draw (none given: without
  /// fog), whether drawn already or not.
  std::vector<WarmDraw> warmDraws(const std::vector<int>& fogModes);
  std::tuple<unsigned, int, int, bool> stateOf(const WarmDraw& draw);
  void drawWarm(const WarmDraw& draw);
  Target& target(const std::string& name, int width, int height);
  void drawBatches(std::vector<const Item*>& items, bool sortByDistance, const ProgramSet& programs);
  void drawSlice(const std::vector<const Item*>& items, std::size_t from, std::size_t to,
                 const ProgramSet& programs);
  /// Draws instances [first, last) of the slice in the instance buffer.
  void drawInstances(const GpuMesh& m, const MeshProgram& program, std::size_t first, std::size_t last);
  void flush2D();
  void clearWindowIfPending();
  std::optional<Vec4> pendingClear_;  // the frame's clear, until a camera makes it needless

  Window& window_;
  Log& log_;
  RendererSettings settings_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<Pass2D> pass2D_;
  // By fog mode (off, linear, exponential), then variant.
  std::array<ProgramSet, 3> programs_{};
  unsigned instanceBuffer_ = 0;   // every drawn instance of a batch, five texels each
  unsigned instanceTexture_ = 0;  // reads it in the vertex shader
  std::size_t instanceCapacity_ = 0;
  std::size_t maxInstances_ = 1;  // that the instance buffer can hold
  unsigned white_ = 0;
  unsigned materialArray_ = 0;  // every material's texture, a layer each
  std::map<std::string, int> materialLayers_;  // by material path; -1 when it failed
  std::vector<std::string> layerFiles_;         // each layer's texture file
  std::vector<std::pair<int, std::vector<std::uint8_t>>> pendingLayers_;  // met, not yet in the array
  int arrayLayers_ = 0;                         // the array's storage, in layers
  std::array<float, kMaxMaterials> layerSizes_{};
  std::map<std::pair<std::string, std::string>, std::vector<ModelPartSet>> modelParts_;  // model path, mesh
  std::deque<GpuMesh> modelMeshes_;  // stable addresses: mesh sets point into it
  std::map<std::tuple<int, int, int, int>, GpuMesh> meshes_;  // shape, capsule body in 1/20ths, detail, eye sides
  std::map<std::pair<int, int>, MeshSet> meshSets_;      // shape, capsule body: every detail at once
  std::map<std::string, Texture> textures_;             // by asset path; empty when missing
  // A texture's kind: 0 white, 1 the material array, then images by their sides.
  static constexpr int kFirstImageKind = 2, kPowerOfTwoSides = kFirstImageKind + 3;
  std::map<unsigned, int> textureKinds_;                // of every texture loaded, by id
  unsigned warmTexture_ = 0;                            // an image of the common kind, for the warm-up
  // Every (program, texture kind, pass, into a picture) drawn so far.
  std::set<std::tuple<unsigned, int, int, bool>> drawnStates_;
  Pass pass_ = Pass::Opaque;  // of the draws being made, for noteState
  bool offscreen_ = false;
  std::map<std::string, Target, std::less<>> targets_;
  std::vector<Item> items_;
  std::vector<const Camera*> cameras_;  // live ones, in draw order
  std::vector<Instance> staging_;
  int trianglesSinceFlush_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> runs_;  // batches as [first, last) while sorting
  std::vector<const Item*> sorted_;
  RenderStats stats_;
  struct Frame {
    Vec3 lightDir{0.0f, -1.0f, 0.0f};
    Vec3 lightColor{0.0f};
    Vec3 ambient{0.35f};
    int fogMode = 0;
    Vec4 fog{0.0f};
    Vec3 fogColor{0.0f};
    Vec3 sky{0.30f, 0.52f, 0.86f};
    Vec3 horizon{0.74f, 0.82f, 0.90f};
  } frame_;
  unsigned skyProgram_ = 0, skyVao_ = 0, skyVbo_ = 0;
  std::vector<float> skyVertices_;
  void drawSky(const Mat4& viewProj, Vec3 eye);
};

}  // namespace tiptoe
