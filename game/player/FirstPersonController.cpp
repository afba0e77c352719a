/*
 * Runs the player's start-up, frame work and movement. start gathers widgets and components,
 * resets level state and brings the stored options to sliders and sounds. update handles the view,
 * stamina and landing and latches jump presses; physicsStep turns input into a velocity in moveDir
 * and hands it to the mover. The two share moveDir.y, jumpPressed, isJumping and stamina. After
 * each move the step cycle and head bob work from the mover's velocity, not from the input speed
 * alone.
 */
#include "game/player/FirstPersonController.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "game/flow/PreferenceKeys.h"
#include "game/flow/SoundsScript.h"
#include "game/player/HeadBob.h"
#include "game/player/JumpBob.h"
#include "game/player/PlayerLook.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

namespace {
constexpr float kTiny = 0.00001f;
constexpr float kLandingSoundAfter = 4.0f;  ///< s after the level loads; the player may start in the air
constexpr float kStepAfterLanding = 0.5f;   ///< step-cycle distance from a landing to the next footstep

/// Unit length, or zero for a vector too short to have a direction.
template <class V>
V normalizedOrZero(V v) {
  // Dividing by a length of 0 would give NaN, which physicsStep would carry into moveDir and the
  // mover. Standing still without input ends up here and returns zero.
  const float length = glm::length(v);
  return length > kTiny ? v / length : V(0.0f);
}
}  // namespace

std::optional<int> FirstPersonController::levelOfSceneName(std::string_view name) {
  // "7" gives 7 and "12" gives 12. "07" fails on its leading zero, "1a" because parsing stops
  // before the end, "16" on the range, and "-1" parses but is below 1. When nothing comes back,
  // start keeps the levelNumber it had.
  if (name.empty() || name.size() > 2 || name.front() == '0') return std::nullopt;
  int level = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
  if (error != std::errc() || end != name.data() + name.size() || level < 1 || level > 15) return std::nullopt;
  return level;
}

Object& FirstPersonController::cameraObject() const { return viewCamera->object(); }

PreferenceStore& FirstPersonController::prefs() const { return world().services().get<PreferenceStore>(); }

void FirstPersonController::start() {
  animator = getComponentInChildren<Animator>();
  ghostMode = false;
  isChased = false;
  locksOpened = 0;
  trapCount = 0;
  foodCount = 0;

  // Scene validation makes sure the name is a level number.
  levelNumber = levelOfSceneName(world().services().get<SceneManager>().activeSceneName()).value_or(levelNumber);

  gameplayScreen = world().findObject("Canvas")->getComponent<UIGameplayScript>();
  staminaSlider = gameplayScreen->staminaSlider;
  staminaBar = gameplayScreen->staminaBar;
  sensitivitySlider = gameplayScreen->sensitivitySlider;
  volumeSlider = gameplayScreen->volumeSlider;
  musicVolumeSlider = gameplayScreen->musicVolumeSlider;
  throwPowerSlider = gameplayScreen->throwPowerSlider;
  throwPowerSlider->setMaxValue(2.3f);

  soundsScript = getComponentInChildren<SoundsScript>();
  doorButton = gameplayScreen->doorButtonObject->getComponent<Button>();
  staminaBar->setActive(false);

  CheckStartSettings();

  staminaSlider->setMaxValue(1.0f);
  stamina = maxStamina;

  lockButton = gameplayScreen->lockButtonObject->getComponent<Button>();
  levelLost = false;
  objectActivated = false;
  objectDeactivated = false;
  hasActivationItem = false;
  hasDeactivationItem = false;
  hasLoot = false;
  activationObject->setActive(false);
  gameplayScreen->throwButton->object().setActive(false);
  isHolding = false;

  characterController = getComponent<CharacterMover>();
  viewCamera = Camera::main(world());
  startCameraPosition = cameraObject().localPosition();
  m_HeadBob->Setup(cameraObject(), m_StepInterval);
  stepCycle = 0.0f;
  nextStep = 0.0f;
  isJumping = false;
  audioSource = getComponent<AudioSource>();

  look->InitLook(object(), cameraObject());
  movement_.emplace(world());

  // The stored volumes must reach the sliders before UpdateSensitOptions, which writes the
  // sliders' values back to the store; the other way round, the scene's slider positions would
  // overwrite what the player had saved. Both calls need audioSource and soundsScript, set further
  // up.
  ApplyStoredVolumes();
  UpdateSensitOptions();
}

void FirstPersonController::update() {
  const Screen& screen = world().services().get<Screen>();
  screenCenter = Vec3(static_cast<float>(screen.width() / 2), static_cast<float>(screen.height() / 2), 0.0f);
  animator->SetFloat("WalkSpeed", glm::length(characterController->velocity()));
  if (isChased) {
    soundsScript->PlayCatchSound();
  } else {
    soundsScript->PlayMusicSound();
  }
  viewRay = viewCamera->screenPointToRay(Vec2(screenCenter), screen);
  CheckPickTarget();
  CheckDoorTarget();
  CheckLockTarget();
  updateStamina();
  TurnView();
  // A press is kept until a grounded physicsStep uses it up, because a frame can pass without a
  // physics step. One made in the air therefore jumps on the first grounded step.
  if (!jumpPressed) jumpPressed = movement_->GetButtonDown(MovementInput::kJump);
  landIfGrounded();
  MoveHeldItem();
}

void FirstPersonController::updateStamina() {
  // The meter shows the value of the start of the frame.
  staminaSlider->setValue(stamina / maxStamina);
  // Recovery runs even while the run button is held, so by default running costs 18 - 9 = 9 per
  // second and a full 100 lasts about 11 s. Once stamina is empty with the button still down, each
  // frame ends below 0 and physicsStep stays at walking speed.
  stamina += staminaRecovery * time().frameDelta;
  if (!(stamina > 0.0f)) stamina = 0.0f;
  if (stamina < maxStamina) {
    staminaBar->setActive(true);
  } else {
    stamina = maxStamina;
    staminaBar->setActive(false);
  }
  // May end the frame just below 0; running needs it not below 0 at the physics step.
  if (runHeld) stamina -= staminaDrain * time().frameDelta;
}

void FirstPersonController::landIfGrounded() {
  const bool grounded = characterController->isGrounded();
  // wasGrounded holds last frame's state, so each branch fires once, on the frame the contact
  // changes. It starts false, so the first grounded frame counts as a landing too; within the
  // first 4 s PlayLandingClip stays silent.
  if (!wasGrounded && grounded) {
    m_JumpBob->startSequence(m_JumpBob->DoBobCycle());
    PlayLandingClip();
    moveDir.y = 0.0f;
    isJumping = false;
  }
  // Walking off an edge starts the fall from rest, not at the stick-to-ground speed.
  if (!grounded && !isJumping && wasGrounded) moveDir.y = 0.0f;
  wasGrounded = grounded;
}

void FirstPersonController::TurnView() { look->ApplyLook(object(), cameraObject()); }

void FirstPersonController::physicsStep() {
  if (levelLost) {
    currentSpeed = 0.0f;
  } else {
    currentSpeed = runHeld && !(stamina < 0.0f) ? kRunSpeed : kWalkSpeed;
    ReadMoveInput();
  }
  m_WalkSpeed = currentSpeed;

  Vec3 desired = object().forward() * moveInput.y + object().right() * moveInput.x;
  CharacterMover& mover = *characterController;
  PhysicsWorld& physics = world().services().get<PhysicsWorld>();
  const auto ground = physics.sphereCast(object().position(), mover.radius, -kUp, mover.height * 0.5f, kAllLayers,
                                         TriggerHits::Ignore);
  // Removes the part of the direction that points into or out of the ground, so it runs along the
  // slope. Only x and z are used afterwards: straight up a 30 degree slope the unit direction has
  // 0.87 horizontally, so walking covers 5.5 * 0.87 = 4.8 m/s on the level.
  if (ground && ground->normal != Vec3(0.0f)) desired = desired - ground->normal * glm::dot(desired, ground->normal);
  // Keeps the direction only: an axis pushed halfway moves the player as fast as a full one.
  desired = normalizedOrZero(desired);

  const float step = time().physicsStep;
  moveDir.x = desired.x * currentSpeed;
  moveDir.z = desired.z * currentSpeed;
  if (mover.isGrounded()) {
    moveDir.y = -m_StickToGroundForce;
    if (jumpPressed) {
      moveDir.y = m_JumpSpeed * kJumpFactor;
      PlayJumpClip();
      jumpPressed = false;
      isJumping = true;
    }
  } else {
    moveDir += physics.gravity() * m_GravityMultiplier * step;
  }
  collisionFlags = mover.Move(moveDir * step);

  AdvanceStepCycle(currentSpeed);
  ApplyHeadBob(currentSpeed);
}

void FirstPersonController::ReadMoveInput() {
  const float horizontal = movement_->GetAxis(MovementInput::kHorizontal);
  // Running forces full forward input, so the side axis can only bend the run: 1 and 1 have
  // squared length 2 and are scaled to 0.71 each.
  const float vertical = runHeld ? 1.0f : movement_->GetAxis(MovementInput::kVertical);
  moveInput = Vec2(horizontal, vertical);
  if (glm::dot(moveInput, moveInput) > 1.0f) moveInput = normalizedOrZero(moveInput);
}

void FirstPersonController::AdvanceStepCycle(float speed) {
  const Vec3 velocity = characterController->velocity();
  const float stepFactor = m_IsWalking ? 1.0f : m_RunstepLenghten;
  if (velocity != Vec3(0.0f) && moveInput != Vec2(0.0f)) {
    // With the defaults, a measured 5.5 m/s at walking speed adds 5.5 + 5.5 * 0.7 = 9.35 per
    // second, so an interval of 5 means a footstep about every 0.53 s.
    stepCycle += (glm::length(velocity) + speed * stepFactor) * time().physicsStep;
  }
  if (!(stepCycle > nextStep)) return;
  nextStep = stepCycle + m_StepInterval;
  PlayStepClip();
}

void FirstPersonController::ApplyHeadBob(float speed) {
  if (!m_UseHeadBob) return;
  Object& camera = cameraObject();
  const float speedNow = glm::length(characterController->velocity());
  if (speedNow > 0.0f && characterController->isGrounded()) {
    const float stepFactor = m_IsWalking ? 1.0f : m_RunstepLenghten;
    Vec3 position = m_HeadBob->DoHeadBob(speedNow + speed * stepFactor);
    position.y -= m_JumpBob->Offset();
    camera.setLocalPosition(position);
  } else {
    Vec3 position = camera.localPosition();
    position.y = startCameraPosition.y - m_JumpBob->Offset();
    camera.setLocalPosition(position);
  }
}

void FirstPersonController::PlayStepClip() {
  if (!characterController->isGrounded()) return;
  // Never the same clip twice in a row: the one just played waits at index 0.
  const int n = 1 + random().below(static_cast<int>(m_FootstepSounds.size()) - 1);
  // With four clips n is 1 to 3; with two it is 1 each time, so they alternate. One clip would
  // leave nothing to draw from, which is why checkInLevel asks for two.
  const auto index = static_cast<std::size_t>(n);
  audioSource->setClip(m_FootstepSounds[index]);
  audioSource->PlayOneShot(m_FootstepSounds[index]);
  std::swap(m_FootstepSounds[index], m_FootstepSounds[0]);
}

void FirstPersonController::PlayJumpClip() {
  audioSource->setClip(m_JumpSound);
  audioSource->Play();
}

void FirstPersonController::PlayLandingClip() {
  if (!(time().sinceLevelLoad() > kLandingSoundAfter)) return;
  audioSource->setClip(m_LandSound);
  audioSource->Play();
  nextStep = stepCycle + kStepAfterLanding;
}

void FirstPersonController::CheckStartSettings() {
  sensitivitySlider->setMaxValue(40.0f);
  volumeSlider->setMaxValue(1.0f);
  musicVolumeSlider->setMaxValue(1.0f);
  sensitivitySlider->setValue(5.0f);
  sensitivitySlider->setValue(prefs().getFloat(prefkeys::kSensitivity));
}

void FirstPersonController::ApplyStoredVolumes() {
  PreferenceStore& store = prefs();
  audioSource->setVolume(store.getFloat(prefkeys::kVolume));
  volumeSlider->setValue(store.getFloat(prefkeys::kVolume));
  musicVolumeSlider->setValue(store.getFloat(prefkeys::kMusicVolume));
  soundsScript->levelSource->setVolume(store.getFloat(prefkeys::kMusicVolume));
}

void FirstPersonController::UpdateSensitOptions() {
  PreferenceStore& store = prefs();
  store.setFloat(prefkeys::kSensitivity, sensitivitySlider->value());
  look->XSensitivity = sensitivitySlider->value();
  // A slider value of 5 gives 5 for X and 3 for Y.
  look->YSensitivity = sensitivitySlider->value() * 0.6f;
  store.setFloat(prefkeys::kVolume, volumeSlider->value());
  store.setFloat(prefkeys::kMusicVolume, musicVolumeSlider->value());
  soundsScript->levelSource->setVolume(store.getFloat(prefkeys::kMusicVolume));
  audioSource->setVolume(store.getFloat(prefkeys::kVolume));
}

}  // namespace tiptoe::game
