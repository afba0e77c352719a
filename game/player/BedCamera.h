#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/InputAdapters.h"

namespace tiptoe {
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// The view from a hiding place. It sits on a bed's trigger zone (named "Bed"), whose
/// first child is the camera object looking out. The camera only turns left and
/// right with the look pad, by the sensitivity read when it was last switched on;
/// it turns every frame, on or off, so a bed keeps the heading it has gathered.
class BedCamera : public Component {
 public:
  Ref<Object> hideCamera;   ///< the bed object's first child, taken at start
  Quat bedRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< accumulated turn, local to the bed
  float bedSensitivity = 0.0f;  ///< look sensitivity as of the last switch-on

  void start() override;
  void update() override;
  void ActivateHideCamera();
  void DisActivateHideCamera();

 private:
  std::optional<LookInput> look_;
};

void registerBedCamera(TypeRegistry& registry);

}  // namespace tiptoe::game
