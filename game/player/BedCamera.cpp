/*
 * Turns the camera of a bed's hiding place left and right from the look input and switches it on
 * and off. start takes the bed's first child as that camera and creates look_; update uses both
 * every frame, so start has to run first. Each switch-on reads the stored sensitivity again, and
 * checkBed tests a scene for the child, name and trigger volume a bed needs.
 */
#include "game/player/BedCamera.h"

#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/view/Camera.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

void BedCamera::start() {
  hideCamera = object().children().front();
  bedRotation = hideCamera->localRotation();
  hideCamera->setActive(false);
  look_.emplace(world());
}

void BedCamera::update() {
  // An axis value of 2 at sensitivity 10 gives 2 * 10 / 20 = 1 degree this frame. With
  // bedSensitivity at its default 0 the yaw is 0.
  const float yaw = look_->GetAxis(LookInput::kHorizontal) * bedSensitivity / 20.0f;
  // Multiplied on the right, the turn goes about the camera's own up axis, which keeps its
  // direction.
  bedRotation = bedRotation * angleAxisDegrees(yaw, kUp);
  hideCamera->setLocalRotation(bedRotation);
}

void BedCamera::ActivateHideCamera() {
  hideCamera->setActive(true);
  bedSensitivity = world().services().get<PreferenceStore>().getFloat(prefkeys::kSensitivity);
}

void BedCamera::DisActivateHideCamera() { hideCamera->setActive(false); }

namespace {
std::vector<std::string> checkBed(const BedCamera& bed) {
  std::vector<std::string> problems;
  const Object& self = bed.object();
  if (self.children().empty()) {
    problems.push_back("needs the bed's camera object as its first child, and has no children");
  } else if (!self.children().front()->getComponent<Camera>()) {
    problems.push_back("its first child \"" + self.children().front()->name() +
                       "\" must be the bed's camera object, with a \"Camera\"");
  }
  if (self.name() != "Bed") {
    problems.push_back("its object is named \"" + self.name() + "\", but the player knows a bed zone by the name \"Bed\"");
  }
  const auto colliders = self.getComponents<Collider>();
  bool trigger = false;
  for (const Collider* c : colliders) trigger = trigger || c->isTrigger;
  if (!trigger) problems.push_back("needs a trigger volume on its object for the player to walk into");
  return problems;
}
}  // namespace

void registerBedCamera(TypeRegistry& registry) {
  registerType<BedCamera>(registry, "BedCamera", [](TypeBuilder<BedCamera>& t) {
    t.field("bedRotation", &BedCamera::bedRotation);
    t.field("bedSensitivity", &BedCamera::bedSensitivity);
    t.state("hideCamera", &BedCamera::hideCamera);
    t.op("ActivateHideCamera", &BedCamera::ActivateHideCamera);
    t.op("DisActivateHideCamera", &BedCamera::DisActivateHideCamera);
    t.validate(checkBed);
  });
}

}  // namespace tiptoe::game
