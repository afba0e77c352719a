/*
 * Lends the module's own Screen to the world as a service, so the module must outlive the span
 * from install to uninstall.
 */
#include "engine/view/ViewModule.h"

#include "engine/core/World.h"
#include "engine/view/Camera.h"

namespace tiptoe {

void ViewModule::registerTypes(TypeRegistry& registry) { registerViewTypes(registry); }

void ViewModule::install(World& world, const ModuleContext&) { world.services().provide<Screen>(&screen_); }

void ViewModule::uninstall(World& world) { world.services().remove<Screen>(); }

}  // namespace tiptoe
