/*
 * Sets up a small physics world for tests and keeps a written list of the trigger and mover-hit
 * hooks its objects receive. A test builds a PhysicsScene, adds boxes, ground and movers, and
 * attaches a Recorder to the objects it wants to hear from. Those recorders append to the scene's
 * one list as the hooks arrive, so after steps() a test can check order as well as count.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace tiptoe::test {

/// Writes down every trigger and mover-hit hook its object gets, as "enter Other",
/// "exit Other" and "hit Other".
class Recorder : public Component {
 public:
  // Not owned. It must be set before the first hook arrives, as record() does right after adding
  // the component.
  std::vector<std::string>* events = nullptr;
  std::vector<MoverHit> hits;
  void onTriggerEnter(Object& other) override { add("enter " + other.name()); }
  void onTriggerExit(Object& other) override { add("exit " + other.name()); }
  void onMoverHit(const MoverHit& hit) override {
    hits.push_back(hit);
    add("hit " + hit.other->name());
  }

 private:
  void add(std::string e) { events->push_back(object().name() + ": " + std::move(e)); }
};

/// A world with the physics module installed, and helpers to build small scenes.
struct PhysicsScene {
  TypeRegistry types;
  // Members are built in this order: world takes the address of types, and log takes world's log.
  World world{&types};
  PhysicsModule module;
  LogCapture log{world.log()};
  std::vector<std::string> events;

  explicit PhysicsScene(const Json& project = Json::object()) {
    registerPhysicsTypes(types);
    world.layers().setLayer(8, "PlayerLayer");
    world.layers().setLayer(9, "Pick");
    world.layers().setLayer(10, "DoorLayer");
    world.layers().setLayer(11, "Wall");
    module.install(world, ModuleContext{project, {}, true});
  }
  ~PhysicsScene() {
    // Runs before the members are destroyed, so events still exists for the recorders while the
    // objects go.
    world.clear();
    module.uninstall(world);
  }

  PhysicsWorld& physics() { return *module.physics(); }

  Object& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false, Object* parent = nullptr) {
    Object& o = world.create(name, parent);
    o.setPosition(pos);
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
  }
  // The box is 1 thick and centred half a unit down, so its top lies at y.
  Object& ground(float y = 0.0f) { return box("Ground", {0, y - 0.5f, 0}, {100, 1, 100}); }
  Recorder& record(Object& o) {
    auto& r = o.addComponent<Recorder>();
    r.events = &events;
    return r;
  }
  /// A capsule mover standing with its feet at `feet`.
  CharacterMover& mover(Vec3 feet, const std::string& name = "Player") {
    Object& o = world.create(name);
    // Half the height of 2 lifts the centre above the feet, plus a gap of 0.01.
    o.setPosition(feet + Vec3(0, 1.0f + 0.01f, 0));
    auto& m = o.addComponent<CharacterMover>();
    m.radius = 0.4f;
    m.height = 2.0f;
    return m;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(0.02);
  }
  bool happened(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  int count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

}  // namespace tiptoe::test
