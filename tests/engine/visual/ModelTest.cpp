// glTF models as the engine reads them: the mirror into the engine's left-handed
// frame, the node tree placed as child objects, and a clear refusal of broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ModelAsset.h"
#include "engine/visual/ModelRenderer.h"

namespace tiptoe {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Works through the input three bytes at a time and turns each group into four characters. An
// incomplete last group is filled with zero bits and marked with '='. The 126 bytes of armBytes()
// make 42 full groups, so the embedded model's text is 168 characters with no padding.
std::string base64(const std::vector<unsigned char>& in) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    // The size checks keep the last group from reading past the end. A lone byte 'M' (0x4D) gives
    // v = 0x4D0000, whose top two six-bit values are 19 and 16, so the output is "TQ==".
    const unsigned v = (in[i] << 16) | ((i + 1 < in.size() ? in[i + 1] : 0) << 8) | (i + 2 < in.size() ? in[i + 2] : 0);
    out += k[(v >> 18) & 63];
    out += k[(v >> 12) & 63];
    out += i + 1 < in.size() ? k[(v >> 6) & 63] : '=';
    out += i + 2 < in.size() ? k[v & 63] : '=';
  }
  return out;
}

// Copies the raw memory of the values, so the type decides both the width and the bits. Callers
// must name T: from a list such as {0, 1, 2} the compiler would deduce int and write 12 bytes
// where the indices need 6.
template <class T>
void append(std::vector<unsigned char>& bytes, std::initializer_list<T> values) {
  for (T v : values) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
}

// One triangle in a node "Hand" under a node "Arm": red vertex colours under a
// half-grey material, the arm moved along +X (glTF's frame).
std::vector<unsigned char> armBytes() {
  // The blocks start at bytes 0, 36, 72 and 120 and end at 126. armModel() repeats these offsets
  // and lengths by hand in its bufferViews and buffers, so a change in size or order here must be
  // made there too.
  std::vector<unsigned char> bytes;
  append<float>(bytes, {1, 0, 0, 2, 0, 0, 1, 1, 0});   // positions, 36 bytes
  append<float>(bytes, {0, 0, 1, 0, 0, 1, 0, 0, 1});   // normals, 36
  append<float>(bytes, {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1});  // colours, 48
  append<std::uint16_t>(bytes, {0, 1, 2});             // indices, 6
  return bytes;
}

// The model with its buffer in arm.bin beside it, as the generator writes ours.
Json armModel() {
  // The tests below patch this document by JSON pointer, for example /accessors/3/count for the
  // indices or /nodes/0 for "Arm". Reordering an array would aim those patches at a different
  // part.
  return Json::parse(R"({
    "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Arm", "translation": [0.5, 1, 0], "children": [1]}, {"name": "Hand", "mesh": 0}],
    "meshes": [{"name": "Hand", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2}, "indices": 3, "material": 0}]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.5, 0.5, 1]}}],
    "accessors": [
      {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [1, 0, 0], "max": [2, 1, 0]},
      {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
      {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC4"},
      {"bufferView": 3, "componentType": 5123, "count": 3, "type": "SCALAR"}],
    "bufferViews": [
      {"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
      {"buffer": 0, "byteOffset": 72, "byteLength": 48}, {"buffer": 0, "byteOffset": 120, "byteLength": 6}],
    "buffers": [{"byteLength": 126, "uri": "arm.bin"}]
  })");
}

// Only the buffer's uri changes, so the model carries the same 126 bytes inside its text and must
// load to the same result as the one that reads arm.bin. patch() returns a new document and takes
// an array of operations.
Json embeddedArmModel() {
  return armModel().patch(Json::array({{{"op", "replace"}, {"path", "/buffers/0/uri"},
                                        {"value", "data:application/octet-stream;base64," + base64(armBytes())}}}));
}

// The assertions on sizes come before the indexing that relies on them. A failed ASSERT returns
// from this helper only, so the calling test still goes on to its next model.
void expectMirroredArm(const ModelAsset& asset) {
  const ModelAsset* model = &asset;
  ASSERT_EQ(model->nodes.size(), 2u);
  ASSERT_EQ(model->roots, std::vector<int>{0});
  const ModelNode& arm = model->nodes[0];
  EXPECT_EQ(arm.name, "Arm");
  // The file places the arm at x = 0.5. The mirror negates x and leaves y and z as they were.
  EXPECT_EQ(arm.position, Vec3(-0.5f, 1.0f, 0.0f));
  EXPECT_EQ(arm.children, std::vector<int>{1});
  EXPECT_EQ(model->nodes[1].mesh, model->findMesh("Hand"));

  const ModelPart& part = model->meshes[0].parts.at(0);
  ASSERT_EQ(part.vertices.size(), 3u);
  // The vertices keep the file's order, and only x changes sign: the second corner (2, 0, 0)
  // becomes (-2, 0, 0). The turn in winding is made up for in the indices.
  EXPECT_EQ(part.vertices[1].position, Vec3(-2, 0, 0));
  EXPECT_EQ(part.vertices[0].normal, Vec3(0, 0, 1));
  // The vertex colour is multiplied by the material's base colour on loading: (1, 0, 0, 1) times
  // (0.5, 0.5, 0.5, 1) gives (0.5, 0, 0, 1).
  EXPECT_EQ(part.vertices[0].color, Vec4(0.5f, 0, 0, 1));
  // Negating x also swaps its ends: the file's range 1 to 2 becomes -2 to -1, so the lower bound
  // comes from what was the upper one.
  EXPECT_EQ(model->meshes[0].boundsMin, Vec3(-2, 0, 0));
  // Mirrored, the triangle would face the other way; two corners swap to keep it
  // wound about its normal like the engine's own meshes.
  ASSERT_EQ(part.indices, (std::vector<std::uint32_t>{0, 2, 1}));
  // The corners are taken in index order 0, 2, 1: a = (-1, 0, 0), b = (-1, 1, 0), c = (-2, 0, 0).
  // The cross product of (0, 1, 0) and (-1, 0, 0) is (0, 0, 1), which points along the normal. In
  // the file's order 0, 1, 2 it would come out negative.
  const Vec3 a = part.vertices[0].position, b = part.vertices[2].position, c = part.vertices[1].position;
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), part.vertices[0].normal), 0.0f);
}

// Gives each test a new folder tree with a good arm.bin in assets/models. The process id in the
// folder's name keeps test programs that run at the same time from deleting each other's files.
class Models : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("tiptoe-models-" + std::to_string(::getpid()));
    root_ = base_ / "assets";
    // Clears what an earlier run with the same process id may have left behind. It has to come
    // before the folders are created.
    fs::remove_all(base_);
    // Creates the parents as well. An ofstream does not create folders and reports no error by
    // exception, so without this line the writes below would silently produce nothing.
    fs::create_directories(root_ / "models");
    const auto bytes = armBytes();
    write("arm.bin", std::string(bytes.begin(), bytes.end()));
    // A good buffer just outside the assets folder, which no model may reach.
    std::ofstream(base_ / "outside.bin") << std::string(bytes.begin(), bytes.end());
  }
  void TearDown() override {
    // With an error code remove_all reports a failure through it instead of throwing, so a failed
    // clean-up does not fail the test.
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file, so it is complete on disk before the path is returned. Streaming a std::string writes
  // its full size, so binary data with zero bytes survives.
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "models" / name) << text;
    return root_ / "models" / name;
  }
  fs::path base_;
  fs::path root_;
};

TEST_F(Models, AModelComesInMirroredIntoTheEnginesFrameWithItsTreeAndColours) {
  for (const auto& [name, text] : {std::pair{"arm.gltf", armModel().dump()}, std::pair{"embedded.gltf", embeddedArmModel().dump()}}) {
    SCOPED_TRACE(name);
    // The loaded model is held by a temporary that lives until the end of this statement, so the
    // reference stays valid for the whole check.
    expectMirroredArm(*loadModel(write(name, text), root_));
  }
}

TEST_F(Models, ABrokenModelIsRefusedNamingTheFileThePartAndTheFault) {
  // One refusal to provoke. The patched cases start from a model that loads, so the fault they add
  // is what the loader must report.
  struct Case {
    const char* name;
    Json patch;  // applied to the good model; null: the file text below instead
    const char* text;
    const char* expected;
  };
  // The faults follow from the good model's numbers. Four indices need 8 bytes from offset 120,
  // which ends at 128 in a buffer of 126. A ring arises when "Hand" names node 0 as its child.
  // Child 7 does not exist among two nodes. The outside path leads from models up to the existing
  // outside.bin, so that refusal cannot be put down to a missing file.
  const Case cases[] = {
      {"notjson.gltf", nullptr, "{ this is not", "notjson.gltf"},
      {"index.gltf", Json::array({{{"op", "replace"}, {"path", "/accessors/3/count"}, {"value", 4}}}), "",
       "past the end of its buffer"},
      {"noposition.gltf", Json::array({{{"op", "remove"}, {"path", "/meshes/0/primitives/0/attributes/POSITION"}}}), "",
       "mesh \"Hand\" primitive 0 has no POSITION"},
      {"ring.gltf", Json::array({{{"op", "add"}, {"path", "/nodes/1/children"}, {"value", {0}}}}), "",
       "node \"Arm\" is reached twice"},
      {"child.gltf", Json::array({{{"op", "replace"}, {"path", "/nodes/0/children"}, {"value", {7}}}}), "",
       "node \"Arm\" names a child that does not exist"},
      {"lines.gltf", Json::array({{{"op", "add"}, {"path", "/meshes/0/primitives/0/mode"}, {"value", 1}}}), "",
       "mesh \"Hand\" primitive 0 is not made of triangles"},
      {"image.gltf",
       Json::array({{{"op", "add"}, {"path", "/images"}, {"value", {{{"uri", "missing.png"}}}}},
                    {{"op", "add"}, {"path", "/textures"}, {"value", {{{"source", 0}}}}},
                    {{"op", "add"}, {"path", "/materials/0/pbrMetallicRoughness/baseColorTexture"}, {"value", {{"index", 0}}}}}),
       "", "missing.png"},
      {"nobuffer.gltf", Json::array({{{"op", "replace"}, {"path", "/buffers/0/uri"}, {"value", "gone.bin"}}}), "",
       "gone.bin"},
      {"shortbuffer.gltf", Json::array({{{"op", "replace"}, {"path", "/buffers/0/byteLength"}, {"value", 200}}}), "",
       "arm.bin"},
      {"outside.gltf", Json::array({{{"op", "replace"}, {"path", "/buffers/0/uri"}, {"value", "../../outside.bin"}}}), "",
       "../../outside.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // armModel() builds a new document for each case, so patches do not add up from one case to
    // the next.
    const std::string text = c.patch.is_null() ? c.text : armModel().patch(c.patch).dump();
    try {
      loadModel(write(c.name, text), root_);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // Only runtime_error is caught. The JSON library's own parse error does not derive from it,
      // so the loader has to turn that error into one of its own for notjson.gltf to pass.
      const std::string what = e.what();
      // rfind with position 0 is a test for "starts with". The message must open with the path
      // relative to the assets folder, not with the temporary folder's full path.
      EXPECT_EQ(what.rfind(std::string("models/") + c.name, 0), 0u) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
  EXPECT_THROW(loadModel(root_ / "models" / "absent.gltf", root_), std::runtime_error);
}

TEST_F(Models, FilesFarBeyondAnyModelOfOursAreRefusedBeforeTheyAreRead) {
  // A sparse 33 MiB buffer, and a picture whose header claims 5000 by 5000 pixels.
  write("big.bin", "");
  // resize_file needs an existing file, hence the empty write before it. The size grows without 33
  // MiB being written by the test.
  fs::resize_file(root_ / "models" / "big.bin", 33u * 1024u * 1024u);
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0, 0, 0x13, 0x88, 0, 0, 0x13, 0x88, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  // The length is passed explicitly because the array contains zero bytes, and a string built from
  // the pointer alone would end at the first of them. There is no picture data after the header,
  // so the expected message must come from the header.
  write("huge.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
  // The document still declares 126 bytes for this buffer, so it is the size of the file on disk
  // that has to trigger the refusal.
  const Json bigBuffer = Json::array({{{"op", "replace"}, {"path", "/buffers/0/uri"}, {"value", "big.bin"}}});
  // A picture is reached through a chain: the material names texture 0, which names image 0, which
  // names the file. All three have to be added for the material to use the picture.
  const Json hugeImage =
      Json::array({{{"op", "add"}, {"path", "/images"}, {"value", {{{"uri", "huge.png"}}}}},
                   {{"op", "add"}, {"path", "/textures"}, {"value", {{{"source", 0}}}}},
                   {{"op", "add"}, {"path", "/materials/0/pbrMetallicRoughness/baseColorTexture"}, {"value", {{"index", 0}}}}});
  // The expected texts include the limits themselves, 32 MiB and 4096 pixels, so changing a limit
  // in the loader means changing them here.
  const std::pair<Json, const char*> cases[] = {
      {bigBuffer, "big.bin is 33 MiB; a model file or buffer may be at most 32 MiB"},
      {hugeImage, "is 5000x5000 pixels; an image may be at most 4096 on a side"},
  };
  for (const auto& [patch, expected] : cases) {
    try {
      loadModel(write("capped.gltf", armModel().patch(patch).dump()), root_);
      ADD_FAILURE() << "accepted: " << expected;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(Models, PlacedNodesFollowTheObjectsOwnChildrenOnceAndHaveNoColliders) {
  write("arm.gltf", armModel().dump());
  // The figure is put on a named layer other than the first, so the later comparison shows that
  // placed objects take the figure's layer and not merely the default one.
  std::ofstream(root_ / "project.json") << R"({"layers": ["Default", "", "", "", "", "", "", "", "", "", "", "Shown"]})";
  std::ofstream(root_ / "scenes.json") << R"({"scenes": ["S"]})";
  fs::create_directories(root_ / "scenes");
  std::ofstream(root_ / "scenes" / "S.json") << R"({"objects": [
    {"name": "Figure", "layer": "Shown", "components": [{"type": "ModelRenderer", "fields": {"model": "models/arm.gltf", "color": [1, 1, 0, 1]}}],
     "children": [{"name": "Camera"}]}]})";
  ModuleList modules;
  addEngineModules(modules);
  SessionConfig config;
  config.assets = root_;
  GameSession session(modules, config);
  session.startScene("S");
  Object* figure = session.world().findObject("Figure");
  ASSERT_TRUE(figure);
  // One child comes from the scene and one, "Arm", from the model. "Hand" hangs under "Arm" and is
  // not counted here.
  ASSERT_EQ(figure->children().size(), 2u);
  EXPECT_EQ(figure->children()[0]->name(), "Camera");
  Object* hand = session.world().findPath("Figure/Arm/Hand");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->layer(), figure->layer());
  const auto* look = hand->getComponent<MeshRenderer>();
  ASSERT_TRUE(look);
  EXPECT_EQ(look->shape, PrimitiveShape::Model);
  EXPECT_EQ(look->mesh, "Hand");
  // This is the colour set on the ModelRenderer in the scene, handed on to the placed object. The
  // mesh's own vertex colours are separate and are checked in expectMirroredArm().
  EXPECT_EQ(look->color, Vec4(1, 1, 0, 1));
  EXPECT_EQ(figure->getComponentInChildren<Collider>(), nullptr);
  EXPECT_TRUE(figure->getComponent<ModelRenderer>()->placed);
  // Running a frame after the start shows that the nodes are not placed a second time: a repeat
  // would raise the count above 2.
  session.runFrame(1.0 / 60.0);
  EXPECT_EQ(figure->children().size(), 2u);
}

TEST_F(Models, ASceneWithABrokenModelDoesNotRun) {
  // The model has nodes 0 and 1 only, so child 9 is the fault that has to come out through the
  // scene's start.
  write("broken.gltf", armModel().patch(Json::array({{{"op", "replace"}, {"path", "/nodes/0/children"}, {"value", {9}}}})).dump());
  std::ofstream(root_ / "project.json") << "{}";
  std::ofstream(root_ / "scenes.json") << R"({"scenes": ["S"]})";
  fs::create_directories(root_ / "scenes");
  std::ofstream(root_ / "scenes" / "S.json") << R"({"objects": [
    {"name": "Figure", "components": [{"type": "ModelRenderer", "fields": {"model": "models/broken.gltf"}}]}]})";
  ModuleList modules;
  addEngineModules(modules);
  SessionConfig config;
  config.assets = root_;
  GameSession session(modules, config);
  try {
    session.startScene("S");
    FAIL() << "the scene ran";
  } catch (const std::exception& e) {
    // The message has to lead from the scene to the model to the fault, so whoever reads it knows
    // which file to open.
    const std::string what = e.what();
    EXPECT_NE(what.find("scenes/S.json"), std::string::npos) << what;
    EXPECT_NE(what.find("models/broken.gltf"), std::string::npos) << what;
    EXPECT_NE(what.find("names a child that does not exist"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace tiptoe
