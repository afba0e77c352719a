/*
 * Lends the world a WebClient that the module owns from install to uninstall.
 */
#include "engine/net/NetModule.h"

#include "engine/core/World.h"
#include "engine/net/WebClient.h"

namespace tiptoe {

NetModule::NetModule() = default;
NetModule::~NetModule() = default;

void NetModule::install(World& world, const ModuleContext&) {
  client_ = std::make_unique<WebClient>();
  world.services().provide<WebClient>(client_.get());
}

void NetModule::uninstall(World& world) {
  // Withdrawn before the reset, which blocks until the workers have ended.
  world.services().remove<WebClient>();
  client_.reset();
}

}  // namespace tiptoe
