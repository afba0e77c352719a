#include "game/GameTypes.h"

#include "game/actors/TrapScript.h"

namespace tiptoe::game {

void registerGameTypes(TypeRegistry& registry) { registerTrapScript(registry); }

}  // namespace tiptoe::game
