// The navigation bakes beside the shipped level scenes: a level loads its bake, the baked
// mesh is the very mesh the load would build, and a bake that no longer fits its level or
// is damaged is built again rather than trusted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/GameSession.h"
#include "engine/app/SceneNavigation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(TIPTOE_SOURCE_DIR) / "assets";

std::vector<unsigned char> meshBytes(const NavMesh& mesh) {
  const dtNavMesh& detour = *mesh.detour();
  const dtMeshTile* tile = detour.getTile(0);
  return {tile->data, tile->data + tile->dataSize};
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

/// A session on an assets folder; `log` holds what the level's load wrote.
struct Session {
  Session(const fs::path& assets, const std::string& scene)
      : prefs(fs::temp_directory_path() / ("tiptoe-navbake-" + std::to_string(::getpid()) + ".json")) {
    addGameModules(modules);
    session = std::make_unique<GameSession>(modules, SessionConfig{assets, prefs, 7, true});
    capture = std::make_unique<LogCapture>(session->world().log());
    session->startScene(scene);
  }
  ~Session() {
    capture.reset();
    session.reset();
    std::error_code ec;
    fs::remove(prefs, ec);
  }
  NavigationService& nav() { return *session->world().services().find<NavigationService>(); }
  /// The mesh the load would build from the running level's own colliders.
  std::vector<unsigned char> builtHere() {
    NavBuildResult built = buildNavMesh(collectNavGeometry(session->world()), nav().settings());
    EXPECT_TRUE(built.mesh) << built.error;
    return built.mesh ? meshBytes(*built.mesh) : std::vector<unsigned char>{};
  }
  int linesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& l : capture->lines()) n += l.find(text) != std::string::npos;
    return n;
  }
  ModuleList modules;
  fs::path prefs;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<LogCapture> capture;
};

class BakedLevel : public ::testing::TestWithParam<int> {};

TEST_P(BakedLevel, LoadsItsBakeWhichIsTheMeshTheLoadWouldBuild) {
  Session s(kAssets, std::to_string(GetParam()));
  ASSERT_TRUE(s.nav().mesh());
  EXPECT_EQ(s.linesWith("navigation:"), 0) << "the shipped bake was not used: " << ::testing::PrintToString(s.capture->lines());
  EXPECT_TRUE(meshBytes(*s.nav().mesh()) == s.builtHere()) << "the bake differs from the mesh the level builds";
}

INSTANTIATE_TEST_SUITE_P(Shipped, BakedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// Each way a bake can stop fitting, on a copy of the assets: the level still loads with
// the mesh its colliders give, and the log says why the bake was passed over.
TEST(NavBake, AStaleDamagedOrMissingBakeIsRebuiltNotTrusted) {
  const fs::path root = fs::temp_directory_path() / ("tiptoe-navbake-assets-" + std::to_string(::getpid()));
  const int level = shippedLevels().front();
  const std::string scene = std::to_string(level);
  const fs::path bakeFile = root / navBakeFileOf("scenes/" + scene + ".json");
  const fs::path sceneFile = root / "scenes" / (scene + ".json");

  const struct {
    const char* what;
    void (*spoil)(const fs::path& bake, const fs::path& scene, const fs::path& root);
    const char* logged;
  } cases[] = {
      {"a piece moved in the scene", [](const fs::path&, const fs::path& sceneFile, const fs::path&) {
         // The first object's x position gets a leading 1: 10.0 becomes 110.0.
         std::string text = readText(sceneFile);
         const auto at = text.find("\"position\":[");
         ASSERT_NE(at, std::string::npos);
         text.insert(at + std::strlen("\"position\":["), 1, '1');
         writeText(sceneFile, text);
       }, "is stale"},
      {"a template the level places changed", [](const fs::path&, const fs::path&, const fs::path& root) {
         const fs::path wall = root / "templates/house/Wall.json";
         ASSERT_TRUE(fs::exists(wall));
         writeText(wall, readText(wall) + "\n");
       }, "is stale"},
      {"a byte of the tile flipped", [](const fs::path& bake, const fs::path&, const fs::path&) {
         std::string bytes = readText(bake);
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x40);
         writeText(bake, bytes);
       }, "damaged"},
      {"cut short", [](const fs::path& bake, const fs::path&, const fs::path&) {
         writeText(bake, readText(bake).substr(0, 100));
       }, "the header says"},
      {"not a bake at all", [](const fs::path& bake, const fs::path&, const fs::path&) {
         writeText(bake, "{\"objects\": []}\n" + std::string(64, ' '));
       }, "is not a navigation bake"},
      {"missing", [](const fs::path& bake, const fs::path&, const fs::path&) { fs::remove(bake); },
       "there is no bake"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root);
    fs::copy(kAssets, root, fs::copy_options::recursive);
    c.spoil(bakeFile, sceneFile, root);
    Session s(root, scene);
    ASSERT_TRUE(s.nav().mesh());
    ASSERT_EQ(s.linesWith("built the mesh at load"), 1) << ::testing::PrintToString(s.capture->lines());
    bool said = false;
    for (const std::string& l : s.capture->lines()) {
      said = said || (l.find(c.logged) != std::string::npos && l.find("built the mesh at load") != std::string::npos);
    }
    EXPECT_TRUE(said) << ::testing::PrintToString(s.capture->lines());
    EXPECT_TRUE(meshBytes(*s.nav().mesh()) == s.builtHere()) << "the level runs on a mesh of its own colliders";
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace tiptoe::game::test
