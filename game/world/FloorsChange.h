#pragma once
#include "engine/core/Component.h"

namespace tiptoe {
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// A trigger zone that gives its floor number to the player or a guard walking in.
/// Leaving the zone changes nothing: the number sticks until the next zone.
class FloorsChange : public Component {
 public:
  int floorNumber = 1;

  void onTriggerEnter(Object& other) override;
};

void registerFloorsChange(TypeRegistry& registry);

}  // namespace tiptoe::game
