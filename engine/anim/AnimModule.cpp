/*
 * Creates the world's AnimationSystem, offers it as a service and has the world run it until
 * uninstall.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"

namespace tiptoe {

AnimModule::AnimModule() = default;
AnimModule::~AnimModule() = default;

void AnimModule::registerTypes(TypeRegistry& registry) { registerAnimTypes(registry); }

void AnimModule::install(World& world, const ModuleContext&) {
  system_ = std::make_unique<AnimationSystem>(world);
  world.services().provide<AnimationSystem>(system_.get());
  world.addSystem(*system_);
}

// Reverses install: the world and its services must drop their pointers before reset destroys the
// system.
void AnimModule::uninstall(World& world) {
  world.removeSystem(*system_);
  world.services().remove<AnimationSystem>();
  system_.reset();
}

}  // namespace tiptoe
