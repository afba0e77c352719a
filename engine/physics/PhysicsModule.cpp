#include "engine/physics/PhysicsModule.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"

namespace tiptoe {

void registerPhysicsTypes(TypeRegistry& registry) {
  registerType<BoxCollider>(registry, "BoxCollider", [](TypeBuilder<BoxCollider>& t) {
    reflectColliderFields(t);
    t.field("size", &BoxCollider::size);
  });
  registerType<SphereCollider>(registry, "SphereCollider", [](TypeBuilder<SphereCollider>& t) {
    reflectColliderFields(t);
    t.field("radius", &SphereCollider::radius);
  });
  registerType<CapsuleCollider>(registry, "CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
    reflectColliderFields(t);
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
  });
  registerType<MeshCollider>(registry, "MeshCollider", [](TypeBuilder<MeshCollider>& t) {
    reflectColliderFields(t);
    t.field("primitive", &MeshCollider::primitive);
    t.validate([](const MeshCollider& c) {
      std::vector<std::string> problems;
      if (MeshCollider::primitiveTriangles(c.primitive).empty()) {
        problems.push_back("primitive: unknown mesh primitive \"" + c.primitive + "\" (box, plane or cylinder)");
      }
      return problems;
    });
  });
  registerType<CharacterMover>(registry, "CharacterMover", [](TypeBuilder<CharacterMover>& t) {
    t.field("center", &Collider::center);
    t.field("radius", &CharacterMover::radius);
    t.field("height", &CharacterMover::height);
    t.field("stepOffset", &CharacterMover::stepOffset);
    t.field("slopeLimit", &CharacterMover::slopeLimit);
    t.field("skinWidth", &CharacterMover::skinWidth);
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
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::install(World& world, const ModuleContext& context) {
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
  if (world.services().find<PhysicsWorld>() == physics_.get()) world.services().remove<PhysicsWorld>();
  system_.reset();
  physics_.reset();
}

}  // namespace tiptoe
