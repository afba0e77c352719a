#include "game/GameTypes.h"

#include "game/actors/TrapScript.h"
#include "game/flow/SoundsScript.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeadBob.h"
#include "game/player/JumpBob.h"
#include "game/player/PlayerLook.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

void registerGameTypes(TypeRegistry& registry) {
  registerSoundsScript(registry);
  registerHeadBob(registry);
  registerJumpBob(registry);
  registerPlayerLook(registry);
  registerFirstPersonController(registry);
  registerUIGameplayScript(registry);
  registerTrapScript(registry);
}

}  // namespace tiptoe::game
