/*
 * Gathers the registration functions of the game's scripts into one call, which
 * GameModule::registerTypes makes. The registry is passed down the list, and each function fills
 * in its own part, so nothing here knows a component's fields or rules. Adding a component means
 * including its header and adding its call to the list; without the call, this function leaves the
 * type unregistered, even if the rest of the code compiles.
 */
#include "game/GameTypes.h"

#include "game/actors/AnimalsAI.h"
#include "game/actors/AnimationScript.h"
#include "game/actors/GuardSceneChecks.h"
#include "game/actors/GuardsAI.h"
#include "game/actors/GuardsOpenDoors.h"
#include "game/actors/Random_movement.h"
#include "game/actors/TrapScript.h"
#include "game/ads/ADManage.h"
#include "game/flow/GeneralMenu.h"
#include "game/flow/GeneralMenuLoad.h"
#include "game/flow/LevelLoading.h"
#include "game/flow/Logo.h"
#include "game/flow/SoundsScript.h"
#include "game/flow/TextAnimsControl.h"
#include "game/flow/TextTranslator.h"
#include "game/player/BedCamera.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeadBob.h"
#include "game/player/JumpBob.h"
#include "game/player/PlayerLook.h"
#include "game/player/PlayerSceneChecks.h"
#include "game/player/TargetHighlight.h"
#include "game/world/ItemShadow.h"
#include "game/ui/LevelNumberText.h"
#include "game/ui/LevelTasks.h"
#include "game/ui/UIGameplayScript.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/FloorsChange.h"
#include "game/world/LocksScript.h"
#include "game/world/MapCameraContr.h"
#include "game/world/MapItemsGenerator.h"
#include "game/world/ObjectsActivation.h"
#include "game/world/StopCutsceneEvent.h"
#include "game/world/WindowsScript.h"

namespace tiptoe::game {

void registerGameTypes(TypeRegistry& registry) {
  registerSoundsScript(registry);
  registerTextTranslator(registry);
  registerTextAnimsControl(registry);
  // Concerns the type only; the run itself is begun separately by GameModule::install, through
  // ADManage::beginRun.
  registerADManage(registry);
  registerLogo(registry);
  registerGeneralMenuLoad(registry);
  registerGeneralMenu(registry);
  registerLevelLoading(registry);
  registerHeadBob(registry);
  registerJumpBob(registry);
  registerPlayerLook(registry);
  registerFirstPersonController(registry);
  registerTargetHighlight(registry);
  registerItemShadow(registry);
  // The two reward units are static members, which GameModule::install fills from the settings, so
  // they do not depend on an instance existing.
  registerUIGameplayScript(registry);
  registerLevelNumberText(registry);
  registerLevelTasks(registry);
  registerTrapScript(registry);
  registerGuardsAI(registry);
  registerAnimalsAI(registry);
  registerAnimationScript(registry);
  registerRandom_movement(registry);
  registerMapCameraContr(registry);
  registerFloorsChange(registry);
  registerMapItemsGenerator(registry);
  registerDoorsLogicScript(registry);
  registerLocksScript(registry);
  registerGuardsOpenDoors(registry);
  registerWindowsScript(registry);
  registerObjectsActivation(registry);
  registerStopCutsceneEvent(registry);
  registerBedCamera(registry);
  // These last two calls add scene checks, not component types. They run once the list above is
  // through, so the guard and player types are already in the registry; keep new type
  // registrations above them to preserve that.
  addGuardSceneChecks(registry);
  addPlayerSceneChecks(registry);
}

}  // namespace tiptoe::game
