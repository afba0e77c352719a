// Generated scenes in a running session: a fixture level with stand-in templates for
// the game's pieces loads through the scene module, its overrides reach the live
// components, and the navigation mesh built from it leads through doors and up the
// stairs. The example level's committed scene is what its source builds, and loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavigationService.h"
#include "tools/levelbuild/LevelBuild.h"

namespace tiptoe::test {
namespace {

const std::filesystem::path kSource = TIPTOE_SOURCE_DIR;

/// Stands in for the guard logic: what a level gives each guard.
struct Patrol : Component {
  int floorNumber = 0;
  std::vector<Vec3> points;
};

class StandInModule : public EngineModule {
 public:
  std::string_view name() const override { return "stand-ins"; }
  void registerTypes(TypeRegistry& types) override {
    registerType<Patrol>(types, "Patrol", [](TypeBuilder<Patrol>& t) {
      t.field("floorNumber", &Patrol::floorNumber);
      t.field("points", &Patrol::points);
    });
  }
  void install(World&, const ModuleContext&) override {}
  void uninstall(World&) override {}
};

const char* const kGuard = R"({"name": "Guard", "tag": "Enemy", "components": [
  {"type": "Patrol"}, {"type": "NavAgent", "fields": {"radius": 0.4, "speed": 2}},
  {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}}]})";
const char* const kDoor = R"({"name": "Door", "tag": "Door", "components": [
  {"type": "BoxCollider", "fields": {"size": [1, 2.2, 0.1], "center": [0, 1.1, 0]}}]})";
const char* const kPlayer = R"({"name": "Player", "components": [
  {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}}]})";
const char* const kZone = R"({"name": "Zone", "components": [
  {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 0.5, 0]}}]})";

// Two rooms joined by a door, a door and a window in the south wall, a second floor
// over one of them, a guard with a two-point patrol, the player outside, a zone.
const char* const kLevel = R"(level T
cell 0.5
legend
#  wall
.  floor enclosed
,  ground
D  door templates/Door.json
W  window templates/house/WindowFrame.json
B  piece templates/house/Bed.json
G  piece templates/Guard.json overrides [{"type": "Patrol", "fields": {"floorNumber": 1, "points": ["=pos A", "=pos C"]}}]
P  piece templates/Player.json name Player tag Player
Z  piece templates/Zone.json name FloorZone fit 2
A  point A
C  point C
end
floor 1 height 0
,,,,,,,,,,,,,,,,,,,,,,,,
,######################,
,#A.........D.........#,
,#..........D.........#,
,#..G.......D.....B...#,
,#..........#....ZZZZ.#,
,#..........#....ZZZZ.#,
,#..........#.........#,
,###WW########DDD######,
,,,,,,,,,,,,,,,,,,,,,,,,
,,,,,,,,,,,,,,P,,,,,,,,,
,,,,,,,,,,,,,,,,,,,,,,,,
end
floor 2 height 3
 
 ############
 #..........#
 #....C.....#
 #..........#
 #..........#
 #..........#
 #..........#
 ############
end
)";

class Assets {
 public:
  Assets() {
    root_ = std::filesystem::temp_directory_path() / ("tiptoe-levels-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "templates");
    std::filesystem::copy(kSource / "assets/templates/house", root_ / "templates/house");
    for (const char* folder : {"models", "textures", "materials"}) {
      std::filesystem::copy(kSource / "assets" / folder, root_ / folder);
    }
    std::filesystem::copy(kSource / "assets/project.json", root_ / "project.json");
    write("scenes.json", R"({"scenes": ["T"]})");
    write("templates/Guard.json", kGuard);
    write("templates/Door.json", kDoor);
    write("templates/Player.json", kPlayer);
    write("templates/Zone.json", kZone);
  }
  ~Assets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void write(const std::string& path, const std::string& text) const { std::ofstream(root_ / path) << text; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

struct Session {
  ModuleList modules;
  std::unique_ptr<GameSession> session;
  explicit Session(const std::filesystem::path& assets) {
    addEngineModules(modules);
    modules.add<StandInModule>();
    SessionConfig config;
    config.assets = assets;
    session = std::make_unique<GameSession>(modules, config);
  }
  World& world() { return session->world(); }
  NavigationService& nav() { return *world().services().find<NavigationService>(); }
};

/// Where a path crosses the plane x = `x`, the z of each crossing.
std::vector<float> crossingsAtX(const std::vector<Vec3>& path, float x) {
  std::vector<float> out;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Vec3 a = path[i - 1], b = path[i];
    if ((a.x - x) * (b.x - x) > 0.0f || a.x == b.x) continue;
    out.push_back(a.z + (b.z - a.z) * (x - a.x) / (b.x - a.x));
  }
  return out;
}

TEST(GeneratedScene, LoadsWithItsPiecesAndANavigationMeshThroughItsDoors) {
  Assets assets;
  assets.write("T.level", kLevel);
  std::string text, level;
  levelbuild::CompiledLevel compiled;
  std::vector<std::string> messages;
  levelbuild::CompileOptions options;
  options.assets = assets.root();
  ASSERT_TRUE(levelbuild::buildLevelFile(assets.root() / "T.level", "T.level", options, text, level, compiled, messages))
      << ::testing::PrintToString(messages);
  assets.write("scenes/T.json", text);

  Session s(assets.root());
  ASSERT_NO_THROW(s.session->startScene("T"));
  World& w = s.world();

  // The pieces, by the names and tags the legend gave them.
  Object* player = w.findObject("Player");
  ASSERT_TRUE(player);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_TRUE(w.findObject("Door1") && w.findObject("Door2"));
  Object* guard = w.findObject("Guard");
  ASSERT_TRUE(guard);
  const Patrol* patrol = guard->getComponent<Patrol>();
  ASSERT_TRUE(patrol);
  EXPECT_EQ(patrol->floorNumber, 1);
  ASSERT_EQ(patrol->points.size(), 2u);
  const Vec3 a(1.25f, 0.0f, -1.25f), c(3.25f, 3.0f, -1.75f);
  EXPECT_LT(glm::distance(patrol->points[0], a), 1e-4f);
  EXPECT_LT(glm::distance(patrol->points[1], c), 1e-4f);
  Object* zone = w.findObject("FloorZone");
  ASSERT_TRUE(zone);
  EXPECT_LT(glm::distance(zone->localScale(), Vec3(2.0f, 2.0f, 1.0f)), 1e-5f);
  // The door between the rooms runs along Z, so it is turned a quarter.
  Object* inner = w.findObject("Door1");
  EXPECT_NEAR(std::fabs(glm::dot(inner->forward(), kRight)), 1.0f, 1e-4f);

  // The mesh: walls bound it, the door opening lets it through.
  ASSERT_TRUE(s.nav().mesh());
  bool partial = true;
  const auto across = s.nav().findPath({3.0f, 0.0f, -1.75f}, {7.5f, 0.0f, -3.25f}, &partial);
  ASSERT_FALSE(across.empty());
  EXPECT_FALSE(partial);
  const auto cross = crossingsAtX(across, 6.25f);
  ASSERT_EQ(cross.size(), 1u);
  EXPECT_GT(cross[0], -2.5f) << "went through the wall below the door";
  EXPECT_LT(cross[0], -1.0f) << "went through the wall above the door";
  // In from the grounds through the south door.
  const auto in = s.nav().findPath(player->position(), {7.5f, 0.0f, -3.25f}, &partial);
  ASSERT_FALSE(in.empty());
  EXPECT_FALSE(partial);
}

// A hall with stairs along its middle up to a gallery over it.
const char* const kStairs = R"(level S
cell 0.5
legend
#  wall
.  floor enclosed
o  hole
>  stairs +x
end
floor 1 height 0
##############
#............#
#............#
#..>>>>>>....#
#..>>>>>>....#
#..>>>>>>....#
##############
end
floor 2 height 3
##############
#............#
#............#
#..oooooo....#
#..oooooo....#
#..oooooo....#
##############
end
)";

TEST(GeneratedScene, StairsJoinTheFloorsOnTheNavigationMesh) {
  Assets assets;
  assets.write("scenes.json", R"({"scenes": ["S"]})");
  assets.write("S.level", kStairs);
  std::string text, level;
  levelbuild::CompiledLevel compiled;
  std::vector<std::string> messages;
  ASSERT_TRUE(levelbuild::buildLevelFile(assets.root() / "S.level", "S.level", {}, text, level, compiled, messages))
      << ::testing::PrintToString(messages);
  assets.write("scenes/S.json", text);
  Session s(assets.root());
  ASSERT_NO_THROW(s.session->startScene("S"));
  ASSERT_TRUE(s.session->world().findPath("Storey1/Stairs1/Step15"));
  ASSERT_TRUE(s.nav().mesh());
  const Vec3 foot(1.25f, 0.0f, -2.25f), gallery(5.5f, 3.0f, -1.25f);
  bool partial = true;
  const auto up = s.nav().findPath(foot, gallery, &partial);
  ASSERT_FALSE(up.empty());
  EXPECT_FALSE(partial);
  EXPECT_LT(glm::distance(up.back(), gallery), 0.2f);
}

// A room holding stairs under an upper floor: the stairs' high end stands half a metre
// from the doorway in from the next room and faces its southmost cell, leaving a metre
// of the doorway to walk in by.
const char* const kStairsRoom = R"(level R
cell 0.5
legend
#  wall
.  floor enclosed
o  hole
<  stairs -x
D  door templates/house/DoorLeaf.json name Door stretch
end
floor 1 height 0
####################
#........#.........#
#........#.........#
#........D.........#
#........D.........#
#........D.<<<<<<..#
#........#.<<<<<<..#
#........#.<<<<<<..#
####################
end
floor 2 height 3
####################
#..................#
#..................#
#..................#
#..................#
#..........oooooo..#
#..........oooooo..#
#..........oooooo..#
####################
end
)";

TEST(GeneratedScene, AStairsRoomUnderAnUpperFloorIsJoinedToTheNextRoomAndTheFloorAbove) {
  Assets assets;
  assets.write("scenes.json", R"({"scenes": ["R"]})");
  assets.write("R.level", kStairsRoom);
  std::string text, level;
  levelbuild::CompiledLevel compiled;
  std::vector<std::string> messages;
  levelbuild::CompileOptions options;
  options.assets = assets.root();
  ASSERT_TRUE(levelbuild::buildLevelFile(assets.root() / "R.level", "R.level", options, text, level, compiled, messages))
      << ::testing::PrintToString(messages);
  assets.write("scenes/R.json", text);
  Session s(assets.root());
  ASSERT_NO_THROW(s.session->startScene("R"));
  ASSERT_TRUE(s.nav().mesh());
  // Cells are half a metre from x 0 and z 0 southward; the west room is columns 1-8,
  // the stairs room columns 10-18 with the stairs in rows 5-7.
  const Vec3 westRoom(2.25f, 0, -2.25f), stairsRoom(7.75f, 0, -1.5f), foot(9.0f, 0, -3.25f),
      upstairs(2.25f, 3, -2.25f), overTheStairsRoom(7.75f, 3, -1.5f);
  const auto floor1 = s.nav().nearestPoint(stairsRoom, {0.1f, 0.3f, 0.1f});
  ASSERT_TRUE(floor1) << "the stairs room has no floor-1 mesh";
  EXPECT_NEAR(floor1->y, 0.0f, 0.25f);
  const struct {
    Vec3 from, to;
    const char* what;
  } routes[] = {{westRoom, stairsRoom, "through the door beside the stairs"},
                {westRoom, foot, "to the foot of the stairs"},
                {foot, upstairs, "up the stairs"},
                {westRoom, overTheStairsRoom, "from the next room to the floor over the stairs room"}};
  for (const auto& r : routes) {
    bool partial = true;
    const auto path = s.nav().findPath(r.from, r.to, &partial);
    ASSERT_FALSE(path.empty()) << r.what;
    EXPECT_FALSE(partial) << r.what;
    EXPECT_LT(glm::distance(path.back(), r.to), 0.2f) << r.what;
  }
}

TEST(GeneratedScene, TheExampleHouseIsUpToDateAndLoads) {
  std::string text, level;
  levelbuild::CompiledLevel compiled;
  std::vector<std::string> messages;
  levelbuild::CompileOptions options;
  options.assets = kSource / "assets";
  ASSERT_TRUE(levelbuild::buildLevelFile(kSource / "levels/example.level", "levels/example.level", options, text,
                                         level, compiled, messages))
      << ::testing::PrintToString(messages);
  EXPECT_EQ(level, "Example");
  std::ifstream in(kSource / "assets/scenes/Example.json", std::ios::binary);
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), text) << "assets/scenes/Example.json is stale: run levelbuild levels/example.level";
  // A house and its garden in a few hundred colliders at most.
  EXPECT_LT(compiled.structuralPieces, 300);

  // A copy of the assets whose scene list holds the example, which the game's does not.
  const auto root = std::filesystem::temp_directory_path() / ("tiptoe-example-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::copy(kSource / "assets", root, std::filesystem::copy_options::recursive);
  std::ofstream(root / "scenes.json") << R"({"scenes": ["Example"]})";
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{root};
  Session s(root);
  ASSERT_NO_THROW(s.session->startScene("Example"));
  World& w = s.world();
  Object* spawn = w.findObject("PlayerSpawn");
  Object* upstairs = w.findObject("Patrol3");
  ASSERT_TRUE(spawn && upstairs);
  ASSERT_TRUE(s.nav().mesh());
  bool partial = true;
  const auto path = s.nav().findPath(spawn->position(), upstairs->position(), &partial);
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(partial) << "from the garden through the front door into the living room";
  EXPECT_LT(glm::distance(path.back(), upstairs->position()), 0.2f);
  // The hall with the stairs, whose west door the stairs' high end half blocks, and the
  // landing over it, both from the garden.
  for (const char* name : {"Patrol1", "Patrol4"}) {
    Object* point = w.findObject(name);
    ASSERT_TRUE(point) << name;
    const auto to = s.nav().findPath(spawn->position(), point->position(), &partial);
    ASSERT_FALSE(to.empty()) << name;
    EXPECT_FALSE(partial) << name;
    EXPECT_LT(glm::distance(to.back(), point->position()), 0.2f) << name;
  }
}

}  // namespace
}  // namespace tiptoe::test
