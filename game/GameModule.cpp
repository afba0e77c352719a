/*
 * Loads the settings first, because the reward units and the ad services are set up from them, and
 * takes things down in the opposite order.
 */
#include "game/GameModule.h"

#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/ads/ADManage.h"
#include "game/ads/AdServices.h"
#include "game/config/GameSettings.h"
#include "game/flow/DirectLevelStart.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

// Defined here, where the settings and ad types are complete; the header only forward-declares
// them, and unique_ptr needs the full type to delete.
GameModule::GameModule() = default;
GameModule::~GameModule() = default;

void GameModule::registerTypes(TypeRegistry& types) { registerGameTypes(types); }

void GameModule::install(World& world, const ModuleContext& context) {
  const auto file = context.settingsFile.empty() ? context.assets / "settings.json" : context.settingsFile;
  settings_ = std::make_unique<GameSettings>(GameSettings::load(file));
  // A problem is logged, not fatal: the run goes on with the values load returned.
  if (!settings_->valid) world.log().write(settings_->problem);
  // The service list gets a plain pointer; this module keeps ownership.
  world.services().provide<GameSettings>(settings_.get());
  ADManage::beginRun(*settings_);
  UIGameplayScript::windowRewardUnit = settings_->windowRewardUnit;
  UIGameplayScript::ghostRewardUnit = settings_->ghostRewardUnit;
  ads_ = std::make_unique<AdServices>(world, context, *settings_);
  DirectLevelStart::install(world);
}

void GameModule::uninstall(World& world) {
  // The ad services were built from the settings, so they go first; the service entry is then
  // removed before the object it points to is freed.
  ads_.reset();
  world.services().remove<GameSettings>();
  settings_.reset();
}

}  // namespace tiptoe::game
