#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class MeshRenderer;
class Rigidbody;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// The blob shadow of a loose item the player can carry and throw. It sits on the
/// shadow's own object, a child of the item: after each frame it lies flat under the
/// item's centre, `drop` m below it (where the item's underside rests, whichever
/// face is down), and it shows only while the item lies still. In the hand or in
/// flight there is no floor right under it to darken, so it is switched off.
class ItemShadow : public Component {
 public:
  float drop = 0.125f;         ///< m from the item's centre down to the floor it rests on
  float lift = 0.012f;         ///< m above that floor, clear of the floor's own depth
  float stillSpeed = 0.25f;    ///< m/s below which the item counts as lying still
  bool shown = false;          ///< read-only: whether it darkens the floor this frame
  Ref<MeshRenderer> renderer;  ///< on the same object, taken at start
  Ref<Rigidbody> body;         ///< on the item, taken at start

  void start() override;
  void lateUpdate() override;
};

void registerItemShadow(TypeRegistry& registry);

}  // namespace tiptoe::game
