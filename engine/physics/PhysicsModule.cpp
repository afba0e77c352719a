/*
 * Connects physics to the engine in two stages. Registration exposes the fields of the colliders,
 * the mover and the rigidbody by name, and for the colliders and the mover adds a check that
 * returns readable problems, an empty list meaning the values pass. Installation reads the
 * project's "physics" section, builds the PhysicsWorld and the PhysicsSystem that steps it, and
 * hands both to the World; uninstalling undoes this. The system keeps a reference to the physics
 * world, so it is created after it and destroyed before it.
 */
#include "engine/physics/PhysicsModule.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace tiptoe {

namespace {
// Bullet aborts on shapes far beyond a house; a size is a length of at most a kilometre.
constexpr float kMaxSize = 1000.0f;
constexpr float kMaxCenter = 10000.0f;

std::string metres(float v) {
  std::ostringstream m;
  m << v;
  return m.str();
}

void checkLength(std::vector<std::string>& problems, const char* field, float v) {
  // Negated so that NaN, which fails both comparisons, is reported too. Both limits pass: 0 and
  // 1000 are accepted, 1000.5 is not.
  if (!(v >= 0.0f && v <= kMaxSize)) problems.push_back(std::string(field) + ": " + metres(v) + " is outside 0 to 1000 m");
}

void checkSize(std::vector<std::string>& problems, const char* field, const Vec3& v) {
  for (int i = 0; i < 3; ++i) {
    if (!(v[i] >= 0.0f && v[i] <= kMaxSize)) {
      problems.push_back(std::string(field) + ": " + metres(v[i]) + " is outside 0 to 1000 m");
      // Stops at the first bad axis, so a size of (-1, 2000, 1) reports only the -1.
      return;
    }
  }
}

std::vector<std::string> colliderProblems(const Collider& c) {
  std::vector<std::string> problems;
  for (int i = 0; i < 3; ++i) {
    if (!(std::fabs(c.center[i]) <= kMaxCenter)) {
      problems.push_back("center: " + metres(c.center[i]) + " is beyond 10000 m of the object");
      break;
    }
  }
  return problems;
}
}  // namespace

void registerPhysicsTypes(TypeRegistry& registry) {
  registerType<BoxCollider>(registry, "BoxCollider", [](TypeBuilder<BoxCollider>& t) {
    reflectColliderFields(t);
    t.field("size", &BoxCollider::size);
    t.validate([](const BoxCollider& c) {
      auto problems = colliderProblems(c);
      checkSize(problems, "size", c.size);
      return problems;
    });
  });
  registerType<SphereCollider>(registry, "SphereCollider", [](TypeBuilder<SphereCollider>& t) {
    reflectColliderFields(t);
    t.field("radius", &SphereCollider::radius);
    t.validate([](const SphereCollider& c) {
      auto problems = colliderProblems(c);
      checkLength(problems, "radius", c.radius);
      return problems;
    });
  });
  registerType<CapsuleCollider>(registry, "CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
    reflectColliderFields(t);
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.validate([](const CapsuleCollider& c) {
      auto problems = colliderProblems(c);
      checkLength(problems, "radius", c.radius);
      checkLength(problems, "height", c.height);
      return problems;
    });
  });
  registerType<MeshCollider>(registry, "MeshCollider", [](TypeBuilder<MeshCollider>& t) {
    reflectColliderFields(t);
    t.field("primitive", &MeshCollider::primitive);
    t.validate([](const MeshCollider& c) {
      std::vector<std::string> problems;
      // primitiveTriangles decides which names exist, so this check follows it by itself; the
      // names in the message are plain text and have to be kept in step by hand.
      if (MeshCollider::primitiveTriangles(c.primitive).empty()) {
        problems.push_back("primitive: unknown mesh primitive \"" + c.primitive + "\" (box, plane or cylinder)");
      }
      return problems;
    });
  });
  registerType<CharacterMover>(registry, "CharacterMover", [](TypeBuilder<CharacterMover>& t) {
    // Takes only the centre from Collider. PhysicsWorld's kindFor settles on the mover kind before
    // it looks at isTrigger, so that flag makes no difference to a mover's kind.
    t.field("center", &Collider::center);
    t.field("radius", &CharacterMover::radius);
    t.field("height", &CharacterMover::height);
    t.field("stepOffset", &CharacterMover::stepOffset);
    t.field("slopeLimit", &CharacterMover::slopeLimit);
    t.field("skinWidth", &CharacterMover::skinWidth);
    t.field("passLayers", &CharacterMover::passLayers);
    t.validate([](const CharacterMover& c) {
      auto problems = colliderProblems(c);
      checkLength(problems, "radius", c.radius);
      checkLength(problems, "height", c.height);
      checkLength(problems, "stepOffset", c.stepOffset);
      checkLength(problems, "skinWidth", c.skinWidth);
      return problems;
    });
  });
  registerType<Rigidbody>(registry, "Rigidbody", [](TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
  });
}

PhysicsModule::PhysicsModule() = default;
// Defined here, where PhysicsWorld and PhysicsSystem are complete types, because the header only
// forward-declares them and unique_ptr needs the full type to delete.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::install(World& world, const ModuleContext& context) {
  // Stays null when the project has no such section, which fromJson takes as all defaults without
  // logging and PhysicsSystem takes as nothing to resolve again.
  Json section;
  if (context.project.is_object()) {
    if (auto it = context.project.find("physics"); it != context.project.end()) section = *it;
  }
  physics_ = std::make_unique<PhysicsWorld>(world, PhysicsSettings::fromJson(section, world.layers(), world.log()));
  system_ = std::make_unique<PhysicsSystem>(*physics_, section);
  world.services().provide<PhysicsWorld>(physics_.get());
  world.addSystem(*system_);
}

void PhysicsModule::uninstall(World& world) {
  if (system_) world.removeSystem(*system_);
  // Withdraws the service only while it still points at this module's world, so one provided by
  // something else in the meantime stays.
  if (world.services().find<PhysicsWorld>() == physics_.get()) world.services().remove<PhysicsWorld>();
  system_.reset();
  physics_.reset();
}

}  // namespace tiptoe
