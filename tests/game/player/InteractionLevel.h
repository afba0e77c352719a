#pragma once
// The test level with things to look at, walk into, carry and throw: objects from the
// shipped templates (or written out) added to its scene before it loads.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/view/Camera.h"
#include "engine/input/InputService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerLook.h"
#include "game/ui/UIGameplayScript.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {

/// The test level's scene, to add objects to.
class InteractionScene {
 public:
  InteractionScene() : json_(FixtureAssets::levelScene()) {}
  Json& json() { return json_; }
  void add(Json object) { json_["objects"].push_back(std::move(object)); }

  /// A copy of a shipped template at `at`, turned `yaw` degrees; `overrides` as in a
  /// scene file.
  void place(const std::string& templ, const std::string& name, Vec3 at, float yaw = 0.0f,
             Json overrides = Json::array()) {
    add({{"name", name},
         {"template", "templates/" + templ + ".json"},
         {"position", {at.x, at.y, at.z}},
         {"rotation", {0, yaw, 0}},
         {"overrides", std::move(overrides)}});
  }
  /// A "Pick" item that floats where it is put until it is carried and thrown.
  void floatingItem(const std::string& name, Vec3 at) {
    place("PickItem", name, at, 0.0f, Json::array({{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}}));
  }
  /// A static box.
  void box(const std::string& name, Vec3 center, Vec3 size) {
    add({{"name", name},
         {"position", {center.x, center.y, center.z}},
         {"components", Json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}})}});
  }

 private:
  Json json_;
};

/// The level running, with the helpers the interaction tests share.
class InteractionLevel : public Level {
 public:
  static constexpr float kEyeHeight = 1.62f;  ///< the camera above the floor at the start
  static constexpr const char* kButtons = "Canvas/Controls/ActionButtons/";

  explicit InteractionLevel(InteractionScene& scene, const std::string& level = "3",
                            const std::function<void(PreferenceStore&)>& prefs = {})
      : Level(level, prefs, {level}, &scene.json()) {}

  Object& playerObject() { return player().object(); }
  Object& camera() { return player().viewCamera->object(); }
  Object& button(const std::string& name) { return object(std::string(kButtons) + name); }
  bool shown(const std::string& path) { return object(path).activeSelf(); }

  /// Turns the player to `yaw` degrees (and the camera to `pitch`, negative looks up)
  /// the way the look does, so the next frame keeps it.
  void face(float yaw, float pitch = 0.0f) {
    PlayerLook& look = *player().look;
    look.m_CharacterTargetRot = angleAxisDegrees(yaw, kUp);
    look.m_CameraTargetRot = angleAxisDegrees(pitch, kRight);
    playerObject().setLocalRotation(look.m_CharacterTargetRot);
    camera().setLocalRotation(look.m_CameraTargetRot);
  }
  /// Moves the player's feet to `feet` at once.
  void putPlayer(Vec3 feet) { playerObject().setPosition(feet + Vec3(0, 0.92f, 0)); }

  /// Runs frames until `done` holds or `limit` seconds have passed; whether it held.
  template <class F>
  bool until(F done, double limit) {
    for (int i = 0, n = static_cast<int>(limit / kFrame + 0.5); i < n; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  /// A press on a widget by path, as a finger makes it, delivered in the next frame.
  void click(const std::string& path) { input().queueWidgetPress(WidgetPress::Click, path); }
  void press(const std::string& path) { input().queueWidgetPress(WidgetPress::Down, path); }
  void release(const std::string& path) { input().queueWidgetPress(WidgetPress::Up, path); }

  /// Looks at `item` (in front of the player) and picks it up with the pick button.
  void pickUp(const Object& item) {
    frame();
    if (!screen().pickButton->object().activeSelf()) throw std::runtime_error("no pick button for " + item.name());
    click(std::string(kButtons) + "PickButton");
    frame();
  }
};

}  // namespace tiptoe::game::test
