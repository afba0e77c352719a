/*
 * Fills a world with the physics module, the level's boxes, the player, the guards and the driver
 * component that links them. Guards come in two forms: a character mover whose object sits at the
 * capsule centre, or a navigation agent whose object sits at its feet; guardCentre hides that
 * difference. The driver's layout and path query are not set here, so the caller must supply them
 * before the guards start.
 */
#include "bench/peer/HouseScene.h"

#include <string>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"

namespace tiptoe::peer {
namespace {

constexpr float kSpawnHeight = 0.92f;  // capsule centre at spawn; it settles at about 0.90
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHalfHeight = 0.9f;

// Player and mover guards share this shape. Position is the capsule centre, so at 0.92 with a half
// height of 0.9 the capsule starts 0.02 m above the ground.
CharacterMover& addCapsule(World& world, const std::string& name, int layer, Vec3 at) {
  Object& o = world.create(name);
  o.setLayer(layer);
  o.setPosition(at);
  CharacterMover& m = o.addComponent<CharacterMover>();
  m.radius = kCapsuleRadius;
  m.height = 2.0f * kCapsuleHalfHeight;
  m.slopeLimit = 45.0f;
  return m;
}

}  // namespace

HouseScene::HouseScene(World& world, const HouseLayout& layout, const BenchArgs& args) : world_(world) {
  world.layers().setLayer(kWorldLayer, "WORLD");
  world.layers().setLayer(kPlayerLayer, "PLAYER");
  world.layers().setLayer(kGuardLayer, "GUARD");

  // The reference's player walks through guards while guards bump into the player: the
  // player's mover passes the guards' layer, the guards' movers still stop at the player.
  const Json project = Json::object();
  physics_ = std::make_unique<PhysicsModule>();
  // Must precede the driver setup below, which takes the address of this module's physics world.
  physics_->install(world, ModuleContext{project, {}, true});

  Object& level = world.create("Level");
  auto addBox = [&](const std::string& name, Vec3 centre, Vec3 size) {
    Object& o = world.create(name, &level);
    o.setLayer(kWorldLayer);
    o.setPosition(centre);
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.walkable = true;  // the reference bakes every static collider: tops become islands
    level_.push_back(&o);
  };
  // One metre thick and centred at -0.5, so its top is exactly y = 0, where the obstacles stand.
  addBox("Ground", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
  for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
    const HouseBox& b = layout.boxes[i];
    // The index runs over all boxes, which keeps names unique: the first outer wall is "outer80".
    // In levelObjects() the same box is one place later, after the ground.
    addBox(b.kind + std::to_string(i),
           {static_cast<float>(b.cx), static_cast<float>(kObstacleHeight / 2), static_cast<float>(b.cz)},
           {static_cast<float>(b.sx), static_cast<float>(kObstacleHeight), static_cast<float>(b.sz)});
  }

  const Point2 start = layout.waypoints.front();
  Object& driverObject = world.create("Bench");
  driver_ = &driverObject.addComponent<HouseDriver>();
  driver_->physics = &physics();
  driver_->player = &addCapsule(world, "Player", kPlayerLayer,
                                {static_cast<float>(start.x), kSpawnHeight, static_cast<float>(start.z)});
  // A bit mask rather than a layer number: layer 10 gives 1024.
  driver_->player->passLayers = static_cast<int>(bit(kGuardLayer));
  const bool agents = args.variant == GuardVariant::Agents;
  // An agent stands on its feet; the capsule the casts see sits above them.
  driver_->guardCentre = agents ? Vec3(0.0f, kCapsuleHalfHeight, 0.0f) : Vec3(0.0f);
  for (int g = 0; g < args.guards; ++g) {
    const Point2 s = layout.spawns[static_cast<std::size_t>(g)];
    const std::string name = "Guard" + std::to_string(g);
    HouseDriver::Guard guard;
    if (agents) {
      Object& o = world.create(name);
      o.setLayer(kGuardLayer);
      o.setPosition({static_cast<float>(s.x), 0.0f, static_cast<float>(s.z)});
      CapsuleCollider& capsule = o.addComponent<CapsuleCollider>();
      capsule.radius = kCapsuleRadius;
      capsule.height = 2.0f * kCapsuleHalfHeight;
      // Lifts the capsule by 0.9 so that its bottom, not its middle, is at the object's feet.
      capsule.center = driver_->guardCentre;
      NavAgent& agent = o.addComponent<NavAgent>();
      agent.speed = 2.0f;
      agent.radius = kCapsuleRadius;
      agent.height = 2.0f * kCapsuleHalfHeight;
      // Only one of `agent` and `mover` is set per guard; the other stays null, and callers test
      // it to tell the variants apart.
      guard.agent = &agent;
      guard.object = &o;
    } else {
      guard.mover = &addCapsule(world, name, kGuardLayer,
                                {static_cast<float>(s.x), kSpawnHeight, static_cast<float>(s.z)});
      guard.object = &guard.mover->object();
    }
    // The layout check replays this same start state, so the stream it compared is the one the
    // guard uses.
    guard.rng = guardStreamStart(layout.seed, g);
    // Stored at the capsule centre in both variants: y is 0.9 for an agent and 0.92 for a mover.
    guard.checkPos = guard.object->position() + driver_->guardCentre;
    driver_->guards.push_back(std::move(guard));
  }
}

HouseScene::~HouseScene() {
  // Colliders leave the physics world while it still exists.
  world_.clear();
  // Runs in the body because the members, including the module itself, are destroyed right after
  // it.
  physics_->uninstall(world_);
}

PhysicsWorld& HouseScene::physics() const { return *physics_->physics(); }

}  // namespace tiptoe::peer
