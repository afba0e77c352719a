/*
 * Builds the run's two simulated ad networks and ties them to the world for as long as this object
 * lives. The constructor adds each as a system and publishes it under its interface, where
 * ADManage::wake looks it up; the destructor undoes both, so the world has to outlive this object.
 */
#include "game/ads/AdServices.h"

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/ads/SimulatedMediation.h"
#include "engine/app/AppServices.h"
#include "engine/core/EngineModule.h"
#include "engine/core/World.h"
#include "game/config/GameSettings.h"

namespace tiptoe::game {

namespace {
// Each network draws from its own stream, apart from the game's and each other's.
constexpr std::uint64_t kPrimarySalt = 0x9e3779b97f4a7c15ull;
constexpr std::uint64_t kMediationSalt = 0xc2b2ae3d27d4eb4full;
}  // namespace

AdServices::AdServices(World& world, const ModuleContext& context, const GameSettings& settings) : world_(world) {
  AppServices* app = world.services().find<AppServices>();
  primary_ = std::make_unique<SimulatedAdNetwork>(world, app, settings.simulatedAds, context.seed ^ kPrimarySalt,
                                                  context.headless);
  mediation_ = std::make_unique<SimulatedMediation>(world, app, settings.simulatedAds, context.seed ^ kMediationSalt,
                                                    context.headless);
  world.addSystem(*primary_);
  world.addSystem(*mediation_);
  world.services().provide<AdNetwork>(primary_.get());
  world.services().provide<MediationAds>(mediation_.get());
}

// Withdraws the services first, so a lookup no longer finds a network once it stops being a
// system. The unique_ptrs free both after this body.
AdServices::~AdServices() {
  world_.services().remove<AdNetwork>();
  world_.services().remove<MediationAds>();
  world_.removeSystem(*primary_);
  world_.removeSystem(*mediation_);
}

}  // namespace tiptoe::game
