#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/view/Ray.h"
#include "game/player/InputAdapters.h"

namespace tiptoe {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class Camera;
class CharacterMover;
class Object;
class PreferenceStore;
class Slider;
class Template;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

class BedCamera;
class DoorsLogicScript;
class HeadBob;
class JumpBob;
class LocksScript;
class PlayerLook;
class SoundsScript;
class UIGameplayScript;

/// The player: a first-person walker on a character mover, with a camera child
/// turned by the look pad. It is the hub of a level: it holds the level number, the
/// inventory counters and the flags guards and the gameplay screen read, takes its
/// widgets from the gameplay screen at start, and decides whether the level is won
/// or lost.
///
/// Each frame it drives the music, the stamina meter, the look and the landing; each
/// physics step it walks (5.5 m/s, 8.5 while running with stamina left), sticks to
/// the ground or falls, jumps, counts footsteps and bobs the camera.
class FirstPersonController : public Component {
 public:
  static constexpr float kWalkSpeed = 5.5f;   ///< m/s
  static constexpr float kRunSpeed = 8.5f;    ///< m/s, while the run button is held and stamina lasts
  static constexpr float kJumpFactor = 1.4f;  ///< on m_JumpSpeed at take-off

  // ---- designer settings ----
  Ref<Object> playerCamera;        ///< carries the player's camera (the intro switches it)
  Ref<Object> emptyHandsObject;    ///< shown while nothing is held
  std::shared_ptr<Template> trapTemplate;  ///< what a placed trap is a copy of
  Ref<Object> finaleObject;        ///< switched on by the last level's finale
  Ref<Object> activationObject;    ///< switched off at start, on by a quest item
  Ref<Object> deactivationObject;  ///< switched off by a quest item
  Ref<Object> holdPoint;           ///< where a held item is carried and traps are placed
  std::shared_ptr<AudioClip> throwClip, gameOverClip, eatClip, lockClip, doorClip;
  bool m_IsWalking = false;        ///< step-length factor 1 when set, else m_RunstepLenghten
  float m_RunstepLenghten = 0.7f;
  float m_WalkSpeed = 5.5f;        ///< rewritten with the speed of every physics step
  float m_RunSpeed = 8.5f;         ///< kept for old scenes; the run speed is fixed
  float m_JumpSpeed = 7.0f;        ///< m/s before the take-off factor
  float m_StickToGroundForce = 10.0f;  ///< m/s downwards while grounded
  float m_GravityMultiplier = 2.0f;    ///< on the physics gravity while airborne
  bool m_UseHeadBob = true;
  Ref<HeadBob> m_HeadBob;
  Ref<JumpBob> m_JumpBob;
  float m_StepInterval = 5.0f;     ///< step-cycle distance between footsteps
  std::vector<std::shared_ptr<AudioClip>> m_FootstepSounds;  ///< at least two
  std::shared_ptr<AudioClip> m_JumpSound, m_LandSound;
  Ref<PlayerLook> look;            ///< the look settings and target rotations
  float throwPower = 1.0f;

  // ---- run-time state ----
  int levelNumber = 1;
  int foodCount = 0;
  int trapCount = 0;
  int locksOpened = 0;
  bool ghostMode = false;
  bool isChased = false;
  bool isHidden = false;
  bool levelWon = false;
  bool levelLost = false;
  bool runHeld = false;
  bool isHolding = false;
  bool isCharging = false;
  bool objectActivated = false, objectDeactivated = false;
  bool hasActivationItem = false, hasDeactivationItem = false, hasLoot = false;
  bool pickListenerSet = false, doorListenerSet = false, lockListenerSet = false;
  float stamina = 100.0f;
  float maxStamina = 100.0f;
  float staminaRecovery = 9.0f;  ///< per second, always
  float staminaDrain = 18.0f;    ///< per second, while the run button is held
  float currentSpeed = 3.0f;     ///< m/s of the current physics step
  bool jumpPressed = false, isJumping = false, wasGrounded = false;
  float stepCycle = 0.0f, nextStep = 0.0f;
  Vec2 moveInput{0.0f};
  Vec3 moveDir{0.0f};
  std::uint32_t collisionFlags = 0;
  Vec3 startCameraPosition{0.0f};
  Vec3 screenCenter{0.0f};
  Ray viewRay;
  /// The "Pick" item in view while the hands are empty, the item in hand while
  /// `isHolding`: read it through itemInView() or itemInHand(), which say which.
  Ref<Object> heldItem;
  Ref<DoorsLogicScript> targetDoor;
  Ref<LocksScript> targetLock;
  Ref<BedCamera> currentBed;
  SequenceHandle throwChargeHandle;

  // ---- taken at start ----
  Ref<Animator> animator;
  Ref<CharacterMover> characterController;
  Ref<AudioSource> audioSource;
  Ref<Camera> viewCamera;
  Ref<SoundsScript> soundsScript;
  Ref<UIGameplayScript> gameplayScreen;
  Ref<Slider> staminaSlider, sensitivitySlider, volumeSlider, musicVolumeSlider, throwPowerSlider;
  Ref<Object> staminaBar;
  Ref<Button> doorButton, lockButton;

  void start() override;
  void update() override;
  void physicsStep() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;
  void onMoverHit(const MoverHit& hit) override;

  // Options and sound.
  void CheckStartSettings();
  void ApplyStoredVolumes();
  void UpdateSensitOptions();
  void RunButtonDown() { runHeld = true; }
  void RunButtonUp() { runHeld = false; }

  // What the view ray offers: the pick, door and lock buttons.
  void CheckPickTarget();
  void CheckDoorTarget();
  void CheckLockTarget();
  /// Carries the held item to the hold point; only while it is the camera object's
  /// third child.
  void MoveHeldItem();

  // Carrying and throwing.
  void PickUpItem();
  void DropButtonDown();
  Sequence ThrowChargeSequence();
  void DropButtonUp();
  void ThrowItem();

  // Doors, locks, quest items, food and traps.
  void ControlDoor();
  void OpenLock();
  void ActivateObject();
  Sequence ActivationSequence();
  void DisActivateObject();
  void EatFood();
  void SetTrap();

  // Hiding in a bed.
  void Hide();
  void UnHide();

  // Winning and losing.
  void WinGame();
  void GameOver();
  Sequence WinWindowSequence();
  Sequence LongWinWindowSequence();
  Sequence FinaleSequence();
  Sequence GameOverSequence();

  // Movement pieces, in the order a physics step runs them.
  void ReadMoveInput();
  void AdvanceStepCycle(float speed);
  void ApplyHeadBob(float speed);
  void PlayStepClip();
  void PlayJumpClip();
  void PlayLandingClip();
  void TurnView();

  Object* itemInView() const;
  Object* itemInHand() const;

  /// The level number a scene name stands for: "1" to "15"; nothing otherwise.
  static std::optional<int> levelOfSceneName(std::string_view name);

 private:
  Object& cameraObject() const;
  PreferenceStore& prefs() const;
  void updateStamina();
  void landIfGrounded();
  void collectKey(Object& key);
  void enterBed(Object& bed);
  void exitBed();
  /// The key icon of a lock's key type, or null for a type no key has.
  Object* keyIcon(int keyType) const;

  std::optional<MovementInput> movement_;
};

void registerFirstPersonController(TypeRegistry& registry);

}  // namespace tiptoe::game
