#include "game/GameModule.h"

#include "game/GameTypes.h"
#include "game/flow/DirectLevelStart.h"

namespace tiptoe::game {

void GameModule::registerTypes(TypeRegistry& types) { registerGameTypes(types); }

void GameModule::install(World& world, const ModuleContext&) { DirectLevelStart::install(world); }

}  // namespace tiptoe::game
