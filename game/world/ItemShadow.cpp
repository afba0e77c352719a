/*
 * Places and switches an item's shadow after the frame's updates. The start method caches the
 * renderer and the parent's body; lateUpdate then decides whether the shadow shows and, if so,
 * where it lies.
 */
#include "game/world/ItemShadow.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/visual/MeshRenderer.h"

namespace tiptoe::game {

void ItemShadow::start() {
  renderer = object().getComponent<MeshRenderer>();
  if (Object* item = object().parent()) body = item->getComponent<Rigidbody>();
}

void ItemShadow::lateUpdate() {
  Object* item = object().parent();
  const Rigidbody* b = body.get();
  // Held items are made massless so they follow the hand.
  shown = item && b && !b->simulatesAsKinematic() && glm::length(b->velocity()) < stillSpeed;
  if (MeshRenderer* r = renderer.get()) r->setEnabled(shown);
  // Past this line the item is known to exist, since shown is false without a parent.
  if (!shown) return;
  // With the defaults this is 0.125 - 0.012 = 0.113 m below the item's centre. The world rotation
  // is reset each time because a child would otherwise tilt with its item.
  object().setPositionAndRotation(item->position() - Vec3(0.0f, drop - lift, 0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void registerItemShadow(TypeRegistry& registry) {
  registerType<ItemShadow>(registry, "ItemShadow", [](TypeBuilder<ItemShadow>& t) {
    t.field("drop", &ItemShadow::drop);
    t.field("lift", &ItemShadow::lift);
    t.field("stillSpeed", &ItemShadow::stillSpeed);
    t.state("shown", &ItemShadow::shown);
    t.state("renderer", &ItemShadow::renderer);
    t.state("body", &ItemShadow::body);
  });
}

}  // namespace tiptoe::game
