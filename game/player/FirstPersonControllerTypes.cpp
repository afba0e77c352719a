// The player's reflection and the checks a level scene must pass for it.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/view/Camera.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"
#include "game/TagsAndLayers.h"
#include "game/player/BedCamera.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeadBob.h"
#include "game/player/JumpBob.h"
#include "game/player/PlayerLook.h"
#include "game/ui/UIGameplayScript.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"

namespace tiptoe::game {

namespace {

// Tests what can be judged from the component and its own objects, with no scene needed. It
// gathers problems instead of stopping at the first, and an empty list means it found none.
std::vector<std::string> checkSettings(const FirstPersonController& c) {
  std::vector<std::string> problems;
  // updateStamina divides by maxStamina, so 0 would break the meter. Written as a negated
  // comparison, the test also reports NaN, which a plain <= 0 would let pass; the next line does
  // the same.
  if (!(c.maxStamina > 0.0f)) problems.push_back("maxStamina: must be above 0");
  // With 0 the next footstep would be due at once, and each physics step that moves the player
  // would start a clip.
  if (!(c.m_StepInterval > 0.0f)) problems.push_back("m_StepInterval: must be above 0");
  // PlayStepClip plays whichever entry it draws, so one empty slot is enough to matter. Slots are
  // numbered from 0 in the message. A list with too few clips passes here and is reported by
  // checkInLevel.
  for (std::size_t i = 0; i < c.m_FootstepSounds.size(); ++i) {
    if (!c.m_FootstepSounds[i]) problems.push_back("m_FootstepSounds: item " + std::to_string(i) + " is empty");
  }
  // The held item is carried only while it is the camera object's third child.
  const auto& children = c.object().children();
  // With one child there, a held item would come second, with three it would come fourth, and
  // MoveHeldItem would leave it behind either way. The empty case is tested first because front()
  // needs an element.
  if (children.empty()) {
    problems.push_back("its object needs the camera object as its first child, and has no children");
  } else if (children.front()->children().size() != 2) {
    problems.push_back("its first child \"" + children.front()->name() + "\" must have exactly two children (the hold point "
                       "and the empty hands), has " + std::to_string(children.front()->children().size()) +
                       ": a held item is carried only as its third");
  }
  return problems;
}

// The quest objects are switched off during play: one that holds the player, or lives inside
// it, would take the player's camera with it and leave the level without a view.
void checkQuestObject(const FirstPersonController& c, const char* field, const Object* quest,
                      std::vector<std::string>& problems) {
  // An unset field is no problem here: deactivationObject may stay empty, and activationObject is
  // covered by its Required flag.
  if (!quest) return;
  const Object& player = c.object();
  // Three relations are refused: the player itself, an object the player sits under, and one under
  // the player. A lamp under "Level" passes when the player is also directly under "Level", as the
  // two are only neighbours in the tree.
  if (quest != &player && !player.isDescendantOf(*quest) && !quest->isDescendantOf(player)) return;
  problems.push_back("field \"" + std::string(field) + "\": \"" + quest->path() +
                     "\" is switched off during play, so it must be neither the player, nor hold it, nor lie inside it");
}

// What only a whole level can show: its name, and what the template leaves to it.
std::vector<std::string> checkInLevel(const FirstPersonController& c, const SceneCheckContext& scene) {
  std::vector<std::string> problems;
  const auto level = FirstPersonController::levelOfSceneName(scene.sceneName);
  if (!level) {
    problems.push_back("the scene is named \"" + std::string(scene.sceneName) +
                       "\", but the player reads its level number from the scene's name: a level scene is named "
                       "\"1\" to \"15\"");
  }
  // PlayStepClip draws from index 1 upwards, as index 0 holds the clip played last. Two clips
  // leave it one choice, a single clip none.
  if (c.m_FootstepSounds.size() < 2) {
    problems.push_back("field \"m_FootstepSounds\": needs at least two clips, has " +
                       std::to_string(c.m_FootstepSounds.size()));
  }
  checkQuestObject(c, "activationObject", c.activationObject.get(), problems);
  checkQuestObject(c, "deactivationObject", c.deactivationObject.get(), problems);
  // level is an optional, and an empty one never equals 15, so a scene with a bad name gets the
  // name message without this one on top.
  if (level == 15 && !c.finaleObject) problems.push_back("field \"finaleObject\": the last level's finale needs it");
  // The template is optional until the level holds something tagged as a trap. The first such
  // object is named and the loop stops: fifty traps would lack the same template and need just one
  // message.
  if (!c.trapTemplate) {
    for (const Object* o : c.world().allObjects()) {
      if (o->tag() != tags::kTrap) continue;
      problems.push_back("field \"trapTemplate\": the level has trap items (\"" + o->path() +
                         "\") but nothing to place when one is set");
      break;
    }
  }
  if (c.object().tag() != tags::kPlayer) problems.push_back("its object must be tagged \"Player\" (guards find it so)");
  if (c.object().name() != "Player") problems.push_back("its object must be named \"Player\" (the map finds it so)");
  return problems;
}

}  // namespace

void registerFirstPersonController(TypeRegistry& registry) {
  registerType<FirstPersonController>(registry, "FirstPersonController", [](TypeBuilder<FirstPersonController>& t) {
    using C = FirstPersonController;
    // Goes on references used without a test, such as activationObject in start, m_HeadBob in
    // ApplyHeadBob and m_JumpBob in landIfGrounded. A new field used that way needs it as well.
    constexpr FieldFlag required = FieldFlag::Required;
    t.field("playerCamera", &C::playerCamera, required);
    t.field("emptyHandsObject", &C::emptyHandsObject, required);
    // This and finaleObject are not required, because a level without traps or finale can do
    // without them; checkInLevel asks for each when the level calls for it.
    t.field("trapTemplate", &C::trapTemplate);
    t.field("finaleObject", &C::finaleObject);
    t.field("activationObject", &C::activationObject, required);
    t.field("deactivationObject", &C::deactivationObject);
    t.field("holdPoint", &C::holdPoint);
    t.field("throwClip", &C::throwClip);
    t.field("gameOverClip", &C::gameOverClip, required);
    t.field("eatClip", &C::eatClip);
    t.field("lockClip", &C::lockClip);
    t.field("doorClip", &C::doorClip);
    t.field("m_IsWalking", &C::m_IsWalking);
    t.field("m_RunstepLenghten", &C::m_RunstepLenghten);
    t.field("m_WalkSpeed", &C::m_WalkSpeed);
    t.field("m_RunSpeed", &C::m_RunSpeed);
    t.field("m_JumpSpeed", &C::m_JumpSpeed);
    t.field("m_StickToGroundForce", &C::m_StickToGroundForce);
    t.field("m_GravityMultiplier", &C::m_GravityMultiplier);
    t.field("m_UseHeadBob", &C::m_UseHeadBob);
    t.field("m_HeadBob", &C::m_HeadBob, required);
    t.field("m_JumpBob", &C::m_JumpBob, required);
    t.field("m_StepInterval", &C::m_StepInterval);
    t.field("m_FootstepSounds", &C::m_FootstepSounds, required);
    t.field("m_JumpSound", &C::m_JumpSound, required);
    t.field("m_LandSound", &C::m_LandSound, required);
    t.field("look", &C::look, required);
    t.field("throwPower", &C::throwPower);

    // State: the start-up resets most of it; listed so traces and other parts see it.
    t.field("levelNumber", &C::levelNumber);
    t.field("foodCount", &C::foodCount);
    t.field("trapCount", &C::trapCount);
    t.field("locksOpened", &C::locksOpened);
    t.field("ghostMode", &C::ghostMode);
    t.field("isChased", &C::isChased);
    t.field("isHidden", &C::isHidden);
    t.field("levelWon", &C::levelWon);
    t.field("levelLost", &C::levelLost);
    t.field("runHeld", &C::runHeld);
    t.field("isHolding", &C::isHolding);
    t.field("isCharging", &C::isCharging);
    t.field("objectActivated", &C::objectActivated);
    t.field("objectDeactivated", &C::objectDeactivated);
    t.field("hasActivationItem", &C::hasActivationItem);
    t.field("hasDeactivationItem", &C::hasDeactivationItem);
    t.field("hasLoot", &C::hasLoot);
    t.field("pickListenerSet", &C::pickListenerSet);
    t.field("doorListenerSet", &C::doorListenerSet);
    t.field("lockListenerSet", &C::lockListenerSet);
    // start overwrites this with maxStamina, so a level that wants a longer run changes
    // maxStamina: 200 with the default rates lasts 200 / 9, about 22 s.
    t.field("stamina", &C::stamina);
    t.field("maxStamina", &C::maxStamina);
    t.field("staminaRecovery", &C::staminaRecovery);
    t.field("staminaDrain", &C::staminaDrain);
    t.field("currentSpeed", &C::currentSpeed);
    t.field("jumpPressed", &C::jumpPressed);
    t.field("isJumping", &C::isJumping);
    t.field("wasGrounded", &C::wasGrounded);
    t.field("stepCycle", &C::stepCycle);
    t.field("nextStep", &C::nextStep);
    t.field("moveInput", &C::moveInput);
    t.field("moveDir", &C::moveDir);
    t.field("startCameraPosition", &C::startCameraPosition);
    t.field("screenCenter", &C::screenCenter);
    t.state<int>("collisionFlags", [](const C& c) { return static_cast<int>(c.collisionFlags); });
    // The ray goes out as two vectors in a fixed order, origin at index 0 and direction at index
    // 1.
    t.state<std::vector<Vec3>>("viewRay", [](const C& c) { return std::vector<Vec3>{c.viewRay.origin, c.viewRay.direction}; });
    // References the code finds or sets during play are registered as state, while those a
    // designer fills in are fields.
    t.state("heldItem", &C::heldItem);
    t.state("targetDoor", &C::targetDoor);
    t.state("targetLock", &C::targetLock);
    t.state("currentBed", &C::currentBed);
    // Traced as whether the charge sequence is still running.
    t.state<bool>("throwChargeHandle", [](const C& c) { return !c.throwChargeHandle.done(); });
    t.state("animator", &C::animator);
    t.state("characterController", &C::characterController);
    t.state("audioSource", &C::audioSource);
    t.state("viewCamera", &C::viewCamera);
    t.state("gameplayScreen", &C::gameplayScreen);
    t.state("throwPowerSlider", &C::throwPowerSlider);
    t.state("doorButton", &C::doorButton);
    t.state("lockButton", &C::lockButton);

    // These entries mirror the lookups in start, whose results are used without a test. A lookup
    // added there belongs here too, and "Canvas" has to match the name start passes to findObject.
    t.partner(PartnerInfo::Kind::ComponentInChildren, "Animator");
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "CharacterMover");
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "AudioSource");
    t.partner(PartnerInfo::Kind::ComponentInChildren, "SoundsScript");
    t.partner(PartnerInfo::Kind::ComponentOnNamed, "Canvas", "UIGameplayScript");
    t.partner(PartnerInfo::Kind::MainCamera, "");

    t.op("CheckStartSettings", &C::CheckStartSettings);
    t.op("ApplyStoredVolumes", &C::ApplyStoredVolumes);
    t.op("UpdateSensitOptions", &C::UpdateSensitOptions);
    t.op("RunButtonDown", &C::RunButtonDown);
    t.op("RunButtonUp", &C::RunButtonUp);
    t.op("WinGame", &C::WinGame);
    t.op("GameOver", &C::GameOver);
    t.op("FinaleSequence", &C::FinaleSequence);
    t.op("PickUpItem", &C::PickUpItem);
    t.op("DropButtonDown", &C::DropButtonDown);
    t.op("DropButtonUp", &C::DropButtonUp);
    t.op("ThrowItem", &C::ThrowItem);
    t.op("ControlDoor", &C::ControlDoor);
    t.op("OpenLock", &C::OpenLock);
    t.op("ActivateObject", &C::ActivateObject);
    t.op("DisActivateObject", &C::DisActivateObject);
    t.op("EatFood", &C::EatFood);
    t.op("SetTrap", &C::SetTrap);
    t.op("Hide", &C::Hide);
    t.op("UnHide", &C::UnHide);

    // checkSettings sees just the component. checkInLevel also gets the scene's name through its
    // context, so a rule that depends on the level goes there.
    t.validate(checkSettings);
    t.validateInScene(checkInLevel);
  });
}

}  // namespace tiptoe::game
