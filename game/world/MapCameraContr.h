#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// Keeps the overhead map camera straight above the player and holds the floor the
/// player is on. The camera's rotation is the scene's (looking down): the map slides
/// with the player and never turns.
class MapCameraContr : public Component {
 public:
  /// m above the player's position.
  float height = 110.0f;

  /// The floor the player is on, for the whole run: levels inherit the last floor of
  /// the previous one until the player crosses a floor zone. Floors count upward.
  static inline int playerFloor = 1;

  void start() override;
  /// After every frame update, so the camera uses this frame's player position.
  void lateUpdate() override;

 private:
  friend void registerMapCameraContr(TypeRegistry& registry);

  Ref<Object> target_;
};

void registerMapCameraContr(TypeRegistry& registry);

}  // namespace tiptoe::game
