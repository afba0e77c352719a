#pragma once
#include "engine/core/Component.h"

namespace tiptoe {
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// A hint zone: its first child shows only while the player stands in the zone's
/// trigger. On the teaching level (build index 1) the hints stay up for the first
/// 70 s of play, so a new player sees them all before the zones take over.
class ObjectsActivation : public Component {
 public:
  static constexpr int kTeachingSceneIndex = 1;
  static constexpr double kTeachingGrace = 70.0;  ///< s of game time

  void start() override;
  void onTriggerEnter(Object& other) override;
  void onTriggerExit(Object& other) override;
  void HideZoneContent();

 private:
  void showContent(bool on);
};

void registerObjectsActivation(TypeRegistry& registry);

}  // namespace tiptoe::game
