/*
 * Describes Animator to the registry: two fields, and the two trigger operations that animation
 * events can then call by name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe {

void registerAnimTypes(TypeRegistry& registry) {
  registerType<Animator>(registry, "Animator", [](TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.op("SetTrigger", &Animator::SetTrigger);
    t.op("ResetTrigger", &Animator::ResetTrigger);
  });
}

}  // namespace tiptoe
