// Every field a game component's data model lists can be read by --trace, and what a
// component keeps for itself cannot be set from a scene.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ModuleList.h"
#include "engine/app/Trace.h"
#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"
#include "tests/game/actors/GuardLevel.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {
namespace {

// The fields each game component's data model lists. A component that joins the game
// adds its row here: the walk below fails for a registered game type without one.
const std::map<std::string, std::vector<std::string>>& dataModel() {
  // Built once, on the first call, and returned by reference. The test below compares an iterator
  // from one call with end() from another, which only works when both belong to the same map. A
  // type with nothing to list still needs its row, with an empty list, as ObjectsActivation has.
  static const std::map<std::string, std::vector<std::string>> rows = {
      {"FirstPersonController",
       {"playerCamera", "emptyHandsObject", "trapTemplate", "finaleObject", "activationObject",
        "deactivationObject", "holdPoint", "throwClip", "gameOverClip", "eatClip", "lockClip", "doorClip",
        "m_IsWalking", "m_RunstepLenghten", "m_WalkSpeed", "m_RunSpeed", "m_JumpSpeed", "m_StickToGroundForce",
        "m_GravityMultiplier", "m_UseHeadBob", "m_HeadBob", "m_JumpBob", "m_StepInterval", "m_FootstepSounds",
        "m_JumpSound", "m_LandSound", "look", "throwPower", "levelNumber", "foodCount", "trapCount",
        "locksOpened", "ghostMode", "isChased", "isHidden", "levelWon", "levelLost", "runHeld", "isHolding",
        "isCharging", "objectActivated", "objectDeactivated", "hasActivationItem", "hasDeactivationItem",
        "hasLoot", "pickListenerSet", "doorListenerSet", "lockListenerSet", "stamina", "maxStamina",
        "staminaRecovery", "staminaDrain", "currentSpeed", "jumpPressed", "isJumping", "wasGrounded",
        "stepCycle", "nextStep", "moveInput", "moveDir", "collisionFlags", "startCameraPosition",
        "screenCenter", "viewRay", "heldItem", "targetDoor", "targetLock", "currentBed", "throwChargeHandle",
        "animator", "characterController", "audioSource", "viewCamera", "gameplayScreen", "throwPowerSlider",
        "doorButton", "lockButton"}},
      {"PlayerLook",
       {"XSensitivity", "YSensitivity", "clampVerticalRotation", "MinimumX", "MaximumX", "smooth", "smoothTime"}},
      {"HeadBob", {"horizontalRange", "verticalRange", "bobCurve", "verticalToHorizontalRatio"}},
      {"JumpBob", {"bobDuration", "bobAmount"}},
      {"BedCamera", {"hideCamera", "bedRotation", "bedSensitivity"}},
      {"TargetHighlight", {"strength", "pulseSpeed", "targets", "controller"}},
      {"ItemShadow", {"drop", "lift", "stillSpeed", "shown", "renderer", "body"}},
      {"GuardsAI",
       {"floorNumber", "mapIcon", "markerAbove", "markerBelow", "catchObject", "patrolPoints", "patrolIndex",
        "isChasing", "isWaiting", "isDizzy", "isAlerted", "sightDistance", "catchDistance", "stepClip"}},
      {"GuardsOpenDoors", {"door"}},
      {"AnimalsAI",
       {"staysInPlace", "walkSpeed", "runSpeed", "soundClips", "wanderPoints", "pointIndex", "isBusy",
        "eatingClip"}},
      {"TrapScript", {"openModel", "closedModel"}},
      {"AnimationScript",
       {"animate", "spin", "swing", "pulse", "spinAngles", "spinSpeed", "swingStep", "swingForward", "swingTime",
        "swingTimer", "scaleA", "scaleB", "towardScaleB", "pulseSpeed", "pulseTime", "pulseTimer"}},
      {"Random_movement", {"driftDirection"}},
      {"DoorsLogicScript", {"isOpen", "usable", "doorAnimator"}},
      {"LocksScript", {"standalone", "partA", "partB", "door", "body", "keyType", "winsLevel"}},
      {"WindowsScript", {"intactGlass", "brokenGlass", "breakSource", "breakClip", "isBroken"}},
      {"MapCameraContr", {"target", "height", "playerFloor"}},
      {"FloorsChange", {"floorNumber"}},
      {"ObjectsActivation", {}},
      {"StopCutsceneEvent", {"gameplayScreen"}},
      {"MapItemsGenerator", {"mapItems", "extraItems"}},
      {"SoundsScript", {"levelSource", "musicClip", "catchClip"}},
      {"ADManage",
       {"instance", "remoteSwitchAddress", "adsSwitchedOff", "interstitialPlacement", "rewardedPlacement",
        "bannerPlacement", "mediationRewardedUnit", "mediationInterstitialUnit", "mediationBannerUnit",
        "bannerHidden", "gameId", "_bannerPosition", "mediationInterRetryCount", "mediationRewardRetryCount",
        "interRetryCount", "rewardRetryCount"}},
      {"TextTranslator",
       {"typeOnEnable", "typedText", "defaultText", "spanishText", "russianText", "germanText", "italianText",
        "chineseText", "japaneseText", "arabicText", "koreanText", "frenchText", "textLabel", "languageFont"}},
      {"TextAnimsControl", {"textLabel", "fullText", "typedText", "charDelay"}},
      {"GeneralMenu",
       {"menuTemplate", "menuTemplateAnchor", "musicSlider", "muteToggle", "helpWindow", "levelSelectWindow",
        "optionsWindow", "mainWindow", "levelButtons", "languageButtons", "musicSource", "selectedLevel"}},
      {"LevelLoading", {"hintIndex", "commercialShown", "progressBar", "musicSource", "hints"}},
      {"Logo", {}},
      {"GeneralMenuLoad", {}},
      {"LevelNumberText", {}},
      {"LevelTasks", {"lootToFind", "lootToTake", "locksOpened", "locksCount", "itemToFind", "itemToUse", "allDone",
                      "shownLines"}},
      {"UIGameplayScript",
       {"rewardKind", "mediationRetryCount", "rewardRetryCount", "cutsceneTasksPanel", "cutsceneAnimator",
        "cutsceneTexts", "cutsceneCamera", "trapIcon", "trapCountText", "ghostOfferObject1", "ghostOfferObject2",
        "rewardCamera", "rewardedWindow", "sensitivitySlider", "volumeSlider", "musicVolumeSlider",
        "staminaSlider", "staminaBar", "throwPowerSlider", "startTemplate", "startTemplateAnchor",
        "optionsWindow", "tasksWindow", "startBanner", "controlObjects", "gameOverWindow", "winWindow",
        "itemIcon", "foodIcon", "goldKeyIcon", "redKeyIcon", "greenKeyIcon", "safeKeyIcon", "lockButtonObject",
        "hideButtonObject", "leaveBedButtonObject", "doorButtonObject", "pickButton", "throwButton",
        "activateButtonObject", "deactivateButtonObject", "foodCountText", "player", "captionIndex"}},
  };
  return rows;
}

// Keeps the full registry beside the names of the game's own types, because the full registry
// alone does not show who registered a type.
struct Registries {
  TypeRegistry all;
  std::set<std::string> gameNames;
};

// The engine's types and the game's, and which of them the game registered.
const Registries& registries() {
  // Built on first use and then shared by the tests that need it, which only read it.
  static const Registries r = [] {
    Registries out;
    ModuleList modules;
    addGameModules(modules);
    // The modules register into one registry, just as types from different modules meet in a
    // running game. Fields are later looked up here.
    for (const auto& m : modules.all()) m->registerTypes(out.all);
    // A second registry receives the game's types alone; its contents give the names that must
    // have a row in dataModel().
    TypeRegistry gameOnly;
    registerGameTypes(gameOnly);
    // The names are copied because gameOnly is destroyed when this function ends, and pointers to
    // its types would dangle.
    for (const TypeInfo* t : gameOnly.all()) out.gameNames.insert(t->name);
    return out;
  }();
  return r;
}

TEST(TracedState, EveryGameTypeListsItsDataModelAndEveryListedFieldIsRegistered) {
  const Registries& r = registries();
  // With no names the loop below would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(r.gameNames.empty());
  for (const std::string& name : r.gameNames) {
    // The check goes from registered types to rows, and from rows to fields. A row for a type that
    // is no longer registered is therefore not noticed, and neither is a registered field that its
    // row leaves out.
    const auto row = dataModel().find(name);
    if (row == dataModel().end()) {
      ADD_FAILURE() << "game type " << name << " has no data-model row in " << __FILE__;
      // Going on to the next type lets one run report all the missing rows.
      continue;
    }
    const TypeInfo* type = r.all.find(name);
    // This one stops the test, because the pointer is used right below.
    ASSERT_NE(type, nullptr) << name;
    for (const std::string& field : row->second) {
      // A missing field is only recorded, so one run names all the gaps in a row.
      EXPECT_NE(type->field(field), nullptr) << name << "/" << field << " is not registered, so --trace cannot read it";
    }
  }
}

TEST(TracedState, EveryRegisteredFieldParsesAsATraceAndReadsOnAFreshComponent) {
  // Covers the engine's types too: what a scene can set or a component keeps must be
  // readable without a running scene behind it.
  const Registries& r = registries();
  for (const TypeInfo* type : r.all.all()) {
    // A type without a create function gives no component. Its fields are still parsed and checked
    // for a writer, but there are no fresh values to compare.
    std::unique_ptr<Component> sample = type->create ? type->create() : nullptr;
    for (const FieldInfo& f : type->fields) {
      // An entry is an object's path, then the type, then the field, as in
      // "Some/Object/GuardsAI/isAlerted". parse() gets the registry and no world, so the object
      // need not exist; only the type and field have to be known.
      const std::string entry = "Some/Object/" + type->name + "/" + f.name;
      EXPECT_NO_THROW(Trace::parse(entry, r.all)) << entry;
      // Here write goes from the component to JSON, the opposite of read, and it is what produces
      // the field's value. It is called below, so a field without one must stop the test first.
      ASSERT_TRUE(f.write) << entry;
      if (sample) {
        // A new component's value must equal the default the registry has recorded. If a member's
        // initial value and the recorded default drift apart, it shows here.
        EXPECT_EQ(f.write(*sample), f.defaultValue) << entry;
      }
    }
  }
}

TEST(TracedState, AGuardsOwnStateIsTracedWhileItRuns) {
  GuardScene scene;
  // The scene has to be filled before GuardLevel is built, because the level takes it in its
  // constructor.
  scene.guard("Guard2", {0.0f, 0.0f, 0.0f}, 0.0f);
  scene.playerAt({0.0f, GuardLevel::kPlayerHeight, 6.0f});
  GuardLevel level(scene);
  // One string holds several entries separated by commas. It is parsed against the world's own
  // types, so the trace and the level agree on them.
  Trace trace = Trace::parse(
      "Guard2/GuardsAI/isAlerted,Guard2/GuardsAI/isChasing,Guard2/GuardsAI/patrolIndex,"
      "Guard2/GuardsAI/floorNumber,Player/FirstPersonController/heldItem",
      *level.world().types());
  std::ostringstream first;
  // Sampled before this test runs its first frame, so these are the guard's starting values: not
  // alerted, at patrol point 0, on floor 1. A reference to no object is written as null.
  trace.sample(level.world(), first);
  // Parsing the whole stream works because one sample writes one JSON document. The values are
  // keyed by the full entry text, exactly as it was given to parse().
  const Json line = Json::parse(first.str());
  EXPECT_EQ(line["values"]["Guard2/GuardsAI/isAlerted"], false);
  EXPECT_EQ(line["values"]["Guard2/GuardsAI/patrolIndex"], 0);
  EXPECT_EQ(line["values"]["Guard2/GuardsAI/floorNumber"], 1);
  EXPECT_TRUE(line["values"]["Player/FirstPersonController/heldItem"].is_null());

  // The guard faces the player 6 m away: it sees them, and the trace says so.
  level.frame();
  // A new stream is needed for the second sample: with both in one stream the parser would meet
  // text after the first document and throw.
  std::ostringstream later;
  // The same Trace is used again after a frame, so it must read the fields afresh and not repeat
  // what it found the first time.
  trace.sample(level.world(), later);
  const Json next = Json::parse(later.str());
  EXPECT_EQ(next["values"]["Guard2/GuardsAI/isAlerted"], true);
  EXPECT_EQ(next["values"]["Guard2/GuardsAI/isChasing"], true);
}

}  // namespace
}  // namespace tiptoe::game::test
