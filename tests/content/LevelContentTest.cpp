// The shipped levels as a designer needs them to hold: every guard's patrol can be
// walked on the navigation mesh, point to point and back to the start, and each level
// holds the pieces its goal and its floors rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/app/GameSession.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/nav/NavigationService.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/ui/RectLayout.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "game/actors/AnimalsAI.h"
#include "game/actors/GuardsAI.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerLook.h"
#include "game/world/FloorsChange.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"
#include "game/world/MapCameraContr.h"
#include "game/world/StopCutsceneEvent.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets";

class ShippedLevel : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    addGameModules(modules_);
    prefs_ = std::filesystem::temp_directory_path() / ("tiptoe-content-" + std::to_string(::getpid()) + ".json");
    session_ = std::make_unique<GameSession>(modules_, SessionConfig{kAssets, prefs_, 7, true});
    session_->startScene(GetParam());
  }
  World& world() { return session_->world(); }
  NavigationService& nav() { return *world().services().find<NavigationService>(); }

  void TearDown() override {
    session_.reset();
    std::error_code ec;
    std::filesystem::remove(prefs_, ec);
  }

  ModuleList modules_;
  std::filesystem::path prefs_;
  std::unique_ptr<GameSession> session_;
};

TEST_P(ShippedLevel, EveryPatrolLegIsWalkable) {
  ASSERT_TRUE(nav().mesh());
  std::vector<GuardsAI*> guards;
  for (Object* o : world().allObjects()) {
    if (auto* g = o->getComponent<GuardsAI>()) guards.push_back(g);
  }
  ASSERT_FALSE(guards.empty());
  for (GuardsAI* g : guards) {
    ASSERT_FALSE(g->patrolPoints.empty()) << g->object().name();
    std::vector<Vec3> stops{g->object().position()};
    for (const auto& p : g->patrolPoints) stops.push_back(p->position());
    stops.push_back(g->patrolPoints.front()->position());
    for (std::size_t i = 1; i < stops.size(); ++i) {
      bool partial = true;
      const auto path = nav().findPath(stops[i - 1], stops[i], &partial);
      ASSERT_FALSE(path.empty()) << g->object().name() << " leg " << i;
      EXPECT_FALSE(partial) << g->object().name() << " cannot walk leg " << i << " from (" << stops[i - 1].x << ", "
                            << stops[i - 1].y << ", " << stops[i - 1].z << ") to (" << stops[i].x << ", " << stops[i].y
                            << ", " << stops[i].z << "); the path ends at (" << path.back().x << ", " << path.back().y << ", "
                            << path.back().z << ")";
      // Patrol points count as reached within half a metre; the mesh must come that close
      // (it lies a few centimetres above the floor, so only the horizontal part counts).
      const Vec3 miss = path.back() - stops[i];
      EXPECT_LT(std::hypot(miss.x, miss.z), GuardsAI::kArrived - 0.05f)
          << g->object().name() << " leg " << i << " ends off the point";
    }
  }
}

// A wanderer may follow any of its points with any other, so every pair must be
// walkable, and close enough to the point for the animal to count as there.
TEST_P(ShippedLevel, EveryWanderingAnimalCanWalkBetweenAllItsPointsAndReachesOne) {
  ASSERT_TRUE(nav().mesh());
  world().flushStarts();
  std::vector<const AnimalsAI*> wanderers;
  for (Object* o : world().allObjects()) {
    const auto* animal = o->getComponent<AnimalsAI>();
    if (!animal || animal->staysInPlace) continue;
    wanderers.push_back(animal);
    EXPECT_TRUE(o->getComponent<NavAgent>()->isOnMesh()) << o->name() << " stands off the navigation mesh";
    std::vector<Vec3> stops{o->position()};
    for (const auto& p : animal->wanderPoints) stops.push_back(p->position());
    for (std::size_t from = 0; from < stops.size(); ++from) {
      for (std::size_t to = 1; to < stops.size(); ++to) {
        if (from == to) continue;
        bool partial = true;
        const auto path = nav().findPath(stops[from], stops[to], &partial);
        ASSERT_FALSE(path.empty()) << o->name() << " from stop " << from << " to point " << to;
        const Vec3 miss = path.back() - stops[to];
        EXPECT_TRUE(!partial && std::hypot(miss.x, miss.z) < AnimalsAI::kArrived - 0.05f)
            << o->name() << " cannot walk from stop " << from << " to point " << to << " at (" << stops[to].x << ", "
            << stops[to].y << ", " << stops[to].z << "); the path ends at (" << path.back().x << ", " << path.back().y
            << ", " << path.back().z << ")";
      }
    }
  }
  // A path on the mesh is not yet a walk: an agent put down right at the mesh's rim can
  // stand there for good. Each one must reach a point and begin a rest.
  std::set<const AnimalsAI*> rested;
  for (int frame = 0; frame < 60 * 60 && rested.size() < wanderers.size(); ++frame) {
    session_->runFrame(1.0 / 60.0);
    for (const AnimalsAI* a : wanderers) {
      if (a->busy()) rested.insert(a);
    }
  }
  for (const AnimalsAI* a : wanderers) EXPECT_TRUE(rested.count(a)) << a->object().name() << " never reached a point in a minute";
}

// Floors are 3 m apart; a place's floor is read from its height.
int floorAt(float y) { return 1 + static_cast<int>(std::floor((y + 1.5f) / 3.0f)); }

// Every floor anything stands on has its zone, the player starts in floor 1's (the floor
// the last level left is kept otherwise), and there is one map camera.
TEST_P(ShippedLevel, HasAZonePerFloorAndAMapCamera) {
  std::set<int> zoneFloors, usedFloors;
  int mapCameras = 0;
  for (Object* o : world().allObjects()) {
    if (auto* z = o->getComponent<FloorsChange>()) zoneFloors.insert(z->floorNumber);
    if (auto* g = o->getComponent<GuardsAI>())
      for (const auto& p : g->patrolPoints) usedFloors.insert(floorAt(p->position().y));
    // The reward window's camera follows the player the same way; the map is the one
    // drawing the picture "Map".
    const Camera* camera = o->getComponent<Camera>();
    if (o->getComponent<MapCameraContr>() && camera && camera->renderTarget == "Map") ++mapCameras;
  }
  usedFloors.insert(floorAt(world().findWithTag("Player")->position().y));
  EXPECT_TRUE(zoneFloors.count(1));
  for (int f : usedFloors) EXPECT_TRUE(zoneFloors.count(f)) << "no floor zone for floor " << f;
  EXPECT_EQ(floorAt(world().findWithTag("Player")->position().y), 1);
  EXPECT_EQ(mapCameras, 1);
}

// The map shows the player where they are, facing their way, on the layer only the
// map camera draws; its picture fills the frame's view at the frame's own shape.
TEST_P(ShippedLevel, TheMapShowsThePlayersIconAtItsCentreTurningWithThem) {
  Object* player = world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  Object* mapObject = nullptr;
  for (Object* o : world().allObjects()) {
    if (o->getComponent<MapCameraContr>()) mapObject = o;
  }
  ASSERT_NE(mapObject, nullptr);
  const Camera& map = *mapObject->getComponent<Camera>();
  Object* icon = world().findPath("Player/MapIcon");
  ASSERT_NE(icon, nullptr) << "the player has no map icon";
  const auto mapLayer = world().layers().layerIndex("Map");
  ASSERT_TRUE(mapLayer);
  EXPECT_EQ(icon->layer(), *mapLayer);
  EXPECT_TRUE(map.cullingMask & (1 << *mapLayer));
  EXPECT_FALSE(Camera::main(world())->cullingMask & (1 << *mapLayer)) << "the player's own view shows the icon";

  Screen target;
  target.setSize(map.targetWidth, map.targetHeight);
  const Vec2 middle(map.targetWidth * 0.5f, map.targetHeight * 0.5f);
  for (const float yaw : {0.0f, 90.0f, 200.0f}) {
    player->setRotation(angleAxisDegrees(yaw, kUp));
    player->getComponent<FirstPersonController>()->look->m_CharacterTargetRot = player->localRotation();
    session_->runFrame(1.0 / 60.0);
    const Vec3 at = map.worldToScreenPoint(icon->position(), target);
    EXPECT_NEAR(at.x, middle.x, 1.0f) << yaw;
    EXPECT_NEAR(at.y, middle.y, 1.0f) << yaw;
    // Its pointer lies the way the player faces.
    const Vec3 pointer = world().findPath("Player/MapIcon/Pointer")->position() - icon->position();
    const Vec3 facing = player->forward();
    EXPECT_GT(glm::dot(glm::normalize(Vec2(pointer.x, pointer.z)), glm::normalize(Vec2(facing.x, facing.z))), 0.99f)
        << yaw;
  }
  const UiRect view =
      world().findPath("Canvas/MapFrame/MapView")->getComponent<RectLayout>()->computeRect(Vec2(1280.0f, 720.0f));
  EXPECT_NEAR(view.size().x / view.size().y, static_cast<float>(map.targetWidth) / static_cast<float>(map.targetHeight),
              1e-3f);
}

// The player's lock ray passes door leaves, so a door's lock opens from both sides;
// from each, a ray at the lock must meet its collider where the lock is drawn, on
// that side of the leaf, not behind it ("Unlock" over a blank spot).
TEST_P(ShippedLevel, ADoorsLockIsDrawnWhereItsRayMeetsItFromEitherSide) {
  world().runFrame(1.0 / 60.0);
  PhysicsWorld& physics = world().services().get<PhysicsWorld>();
  const std::uint32_t lockLayer = world().layers().maskOf({"LockLayer"});
  int locks = 0;
  for (Object* o : world().allObjects()) {
    const auto* lock = o->getComponent<LocksScript>();
    if (!lock || lock->standalone) continue;
    ++locks;
    const Object& leaf = *o->parent();
    const auto* leafBox = leaf.getComponent<BoxCollider>();
    ASSERT_NE(leafBox, nullptr) << leaf.path();
    const Vec3 leafMiddle = leaf.transformPoint(leafBox->center);
    const Vec3 normal = glm::normalize(leaf.forward());
    const float halfLeaf = leafBox->size.z * 0.5f;
    const Vec3 aim = o->transformPoint(o->getComponent<BoxCollider>()->center);
    for (const float side : {1.0f, -1.0f}) {
      SCOPED_TRACE(o->path() + (side > 0 ? " from the front" : " from the back"));
      const Vec3 start = aim + normal * side;  // a metre out, straight at the leaf
      const auto hit = physics.raycast(start, -normal * side, 2.0f, lockLayer, TriggerHits::Ignore);
      ASSERT_TRUE(hit) << "the lock ray misses the lock";
      EXPECT_EQ(hit->object, o);
      const float hitSide = glm::dot(hit->point - leafMiddle, normal) * side;
      EXPECT_GT(hitSide, halfLeaf) << "the ray meets the lock behind the leaf";
      bool drawnThere = false;
      for (const Object* part : {o, o->findChild("Back")}) {
        if (!part || !part->getComponent<MeshRenderer>()) continue;
        const Vec3 at = part->position();
        drawnThere = drawnThere || (glm::dot(at - leafMiddle, normal) * side > halfLeaf &&
                                    glm::length(at - hit->point - normal * glm::dot(at - hit->point, normal)) < 0.1f);
      }
      EXPECT_TRUE(drawnThere) << "no lock drawn on this side where the ray meets it";
    }
  }
  EXPECT_GT(locks, 0);
}

// Guards on their rounds with nobody to chase: over several minutes every guard keeps
// arriving at its points, on every floor of its round, and none stands jammed between them (two
// guards meeting head on on a staircase once held each other there for good). A guard
// waiting at a point stands still by design, and may draw the same point again, so
// only standing while on its way counts.
TEST_P(ShippedLevel, EveryGuardKeepsWalkingItsRoundsOnEveryFloor) {
  Object* playerObject = world().findWithTag("Player");
  ASSERT_NE(playerObject, nullptr);
  // The controller clears the flag when it starts, in the first frame.
  constexpr double kDt = 1.0 / 20.0;
  session_->runFrame(kDt);
  playerObject->getComponent<FirstPersonController>()->ghostMode = true;

  struct Watch {
    GuardsAI* guard = nullptr;
    Vec3 anchor{0.0f};
    double anchorTime = 0.0;
    double longestStand = 0.0;
    Vec3 longestAt{0.0f};
    double longestSince = 0.0;
    bool wasWaiting = false;
    int arrivals = 0;
    std::set<int> floorsReached;
    std::set<int> floorsOfRound;
  };
  std::vector<Watch> watches;
  for (Object* o : world().allObjects()) {
    if (auto* g = o->getComponent<GuardsAI>()) {
      watches.push_back({g, o->position()});
      for (const auto& p : g->patrolPoints) watches.back().floorsOfRound.insert(floorAt(p->position().y));
    }
  }
  ASSERT_FALSE(watches.empty());
  constexpr double kMinutes = 3.0;
  // Standing on the way for longer than this is a jam: a guard slowed by another
  // one in a doorway is on its way again within a second or two.
  constexpr double kLongestStand = 4.0;
  constexpr float kStandRadius = 0.75f;  // m
  // Counted in game time: the gameplay screen's timed interstitials stop the clock
  // (and everyone with it) while they show.
  const double start = world().time().gameTime;
  double t = 0.0;
  while (t < kMinutes * 60.0) {
    session_->runFrame(kDt);
    t = world().time().gameTime - start;
    for (Watch& w : watches) {
      const Vec3 at = w.guard->object().position();
      const bool waiting = w.guard->waiting();
      if (waiting && !w.wasWaiting) {
        ++w.arrivals;
        const auto& target = w.guard->patrolPoints[static_cast<std::size_t>(w.guard->patrolTarget())];
        w.floorsReached.insert(floorAt(target->position().y));
      }
      w.wasWaiting = waiting;
      if (waiting || glm::distance(at, w.anchor) > kStandRadius) {
        w.anchor = at;
        w.anchorTime = t;
      } else if (t - w.anchorTime > w.longestStand) {
        w.longestStand = t - w.anchorTime;
        w.longestAt = at;
        w.longestSince = w.anchorTime;
      }
    }
  }
  for (const Watch& w : watches) {
    const std::string name = w.guard->object().name();
    EXPECT_LT(w.longestStand, kLongestStand) << name << " stood jammed for " << w.longestStand << " s at ("
                                             << w.longestAt.x << ", " << w.longestAt.y << ", " << w.longestAt.z << ") from " << w.longestSince << " s";
    EXPECT_GE(w.arrivals, 8) << name << " reached its points only " << w.arrivals << " times";
    EXPECT_EQ(w.floorsReached, w.floorsOfRound) << name << " does not reach points on every floor of its round";
  }
}

// The grounds are fenced all round: walking straight at any edge from a few metres in,
// the player is stopped at it, still standing on the ground.
TEST_P(ShippedLevel, WalkingStraightOutStopsAtTheEdgeOfTheGrounds) {
  Object& player = *world().findWithTag("Player");
  auto& input = world().services().get<InputService>();
  constexpr double kDt = 1.0 / 50.0;
  // Past the start banner, when the controls take over; level 1's intro is skipped as
  // its skip button does.
  for (int i = 0; i < 100; ++i) session_->runFrame(kDt);
  if (Object* relay = world().findObject("IntroRelay")) relay->getComponent<StopCutsceneEvent>()->StopSceneEvent();
  player.getComponent<FirstPersonController>()->ghostMode = true;
  // The walks go along the player's own axes: face north, whichever way the level starts them.
  player.setRotation(Quat{1.0f, 0.0f, 0.0f, 0.0f});
  player.getComponent<FirstPersonController>()->look->m_CharacterTargetRot = Quat{1.0f, 0.0f, 0.0f, 0.0f};
  // The grounds span the whole grid: x from 0 to its width, z from 0 down to minus its depth.
  float width = 0.0f, depth = 0.0f;
  for (Object* o : world().allObjects()) {
    if (o->name().rfind("Ground", 0) != 0 || o->parent() == nullptr) continue;
    const Vec3 p = o->position();
    width = std::max(width, p.x + 0.25f);
    depth = std::max(depth, -p.z + 0.25f);
  }
  ASSERT_GT(width, 10.0f);
  // Rough sizes are enough: the grounds' slabs are merged boxes; the fence tells exactly.
  for (Object* o : world().allObjects()) {
    if (o->name().rfind("Fence", 0) != 0) continue;
    width = std::max(width, o->position().x + 0.05f);
    depth = std::max(depth, -o->position().z + 0.05f);
  }
  struct Walk {
    const char* edge;
    Vec3 from;
    InputService::Axis axis;
    float value;
  };
  // Across the strips of lawn outside the hedges, 1.5 m in from each edge.
  const Walk walks[] = {
      {"north", {width * 0.5f, 0.92f, -1.5f}, InputService::kVertical, 1.0f},
      {"south", {width * 0.5f, 0.92f, -depth + 1.5f}, InputService::kVertical, -1.0f},
      {"west", {1.5f, 0.92f, -depth + 2.0f}, InputService::kHorizontal, -1.0f},
      {"east", {width - 1.5f, 0.92f, -depth + 2.0f}, InputService::kHorizontal, 1.0f},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.edge);
    player.setPosition(w.from);
    for (int i = 0; i < 10; ++i) session_->runFrame(kDt);
    const Vec3 start = player.position();
    input.setScriptedAxis(w.axis, w.value);
    for (int i = 0; i < 250; ++i) session_->runFrame(kDt);
    input.setScriptedAxis(w.axis, 0.0f);
    const Vec3 end = player.position();
    const float toEdge = w.axis == InputService::kVertical ? (w.value > 0 ? -end.z : end.z + depth)
                                                                        : (w.value > 0 ? width - end.x : end.x);
    EXPECT_GT(glm::distance(start, end), 0.8f) << "the walk was stopped before it reached the edge";
    EXPECT_GT(toEdge, 0.0f) << "the player left the grounds, at (" << end.x << ", " << end.y << ", " << end.z << ")";
    EXPECT_LT(toEdge, 0.8f) << "the player stopped short of the edge, at (" << end.x << ", " << end.z << ")";
    EXPECT_GT(end.y, 0.5f) << "the player fell off the grounds";
  }
}

// A player who starts a level and stands still to read the tasks window and look round
// must not be caught at once: the spawn lies out of every round's first sweep. Guards draw
// their pauses and next points from the seeded stream, so each seed the routes play is tried.
TEST_P(ShippedLevel, StandingStillAtTheStartIsNotCaughtForTwentySeconds) {
  constexpr double kSafe = 20.0;  // s of game time
  constexpr double kDt = 1.0 / 60.0;
  session_.reset();
  for (const std::uint64_t seed : {3u, 7u, 11u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::error_code ec;
    std::filesystem::remove(prefs_, ec);
    GameSession session(modules_, SessionConfig{kAssets, prefs_, seed, true});
    session.scenes().setDeterministic(true);
    session.startScene(GetParam());
    World& w = session.world();
    const auto* player = w.findWithTag("Player")->getComponent<FirstPersonController>();
    // The clock stops while a timed interstitial shows; the frame cap keeps a stopped
    // clock from running the test for ever.
    for (int frame = 0; frame < 3 * 60 * 60 && w.time().gameTime < kSafe && !player->levelLost; ++frame)
      session.runFrame(kDt);
    std::string catchers;
    for (Object* o : w.allObjects()) {
      if (const auto* g = o->getComponent<GuardsAI>(); g && (g->alerted() || g->chasing())) catchers += " " + o->name();
    }
    if (player->levelLost)
      ADD_FAILURE() << "caught at " << w.time().gameTime << " s by" << catchers;
    else
      EXPECT_GE(w.time().gameTime, kSafe) << "the clock stopped";
  }
}

std::vector<std::string> shippedLevelScenes() {
  std::vector<std::string> scenes;
  for (const int level : shippedLevels()) scenes.push_back(std::to_string(level));
  return scenes;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(shippedLevelScenes()));

}  // namespace
}  // namespace tiptoe::game::test
