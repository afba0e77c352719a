#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// Thins out a designer-listed set of level objects at random when the level starts,
/// so each play finds a different selection. Two passes of ceil(0.7 n) picks each;
/// picks repeat freely and nothing is ever switched back on.
class MapItemsGenerator : public Component {
 public:
  std::vector<Ref<Object>> mapItems;
  /// Filled in the scenes; nothing here reads it.
  std::vector<Ref<Object>> extraItems;

  void start() override;

 private:
  void thinOut();
};

void registerMapItemsGenerator(TypeRegistry& registry);

}  // namespace tiptoe::game
