/*
 * Ties path finding to a world's lifetime. Installing reads the project's settings, creates the
 * service, then the system that refers to it, and registers both; from then on the system hands
 * the physics steps it receives to the service. Uninstalling undoes this in reverse.
 */
#include "engine/nav/NavigationModule.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationService.h"

namespace tiptoe {

void registerNavTypes(TypeRegistry& registry) {
  registerType<NavAgent>(registry, "NavAgent", [](TypeBuilder<NavAgent>& t) {
    t.field("speed", &NavAgent::speed);
    t.field("acceleration", &NavAgent::acceleration);
    t.field("angularSpeed", &NavAgent::angularSpeed);
    t.field("stoppingDistance", &NavAgent::stoppingDistance);
    t.field("radius", &NavAgent::radius);
    t.field("height", &NavAgent::height);
  });
}

void NavigationSystem::physicsStep(World&, float step) { service_.update(step); }

NavigationModule::NavigationModule() = default;
// Defined here, where NavigationService is a complete type, since the header only declares it and
// unique_ptr needs the full type to delete it.
NavigationModule::~NavigationModule() = default;

void NavigationModule::install(World& world, const ModuleContext& context) {
  Json section;
  if (context.project.is_object()) {
    if (auto it = context.project.find("navigation"); it != context.project.end()) section = *it;
  }
  service_ = std::make_unique<NavigationService>(world, NavBuildSettings::fromJson(section, world.log()));
  system_ = std::make_unique<NavigationSystem>(*service_);
  world.services().provide<NavigationService>(service_.get());
  world.addSystem(*system_);
}

void NavigationModule::uninstall(World& world) {
  // The system holds a plain reference to the service, so it goes first.
  if (system_) world.removeSystem(*system_);
  if (world.services().find<NavigationService>() == service_.get()) world.services().remove<NavigationService>();
  system_.reset();
  service_.reset();
}

}  // namespace tiptoe
