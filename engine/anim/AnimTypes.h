#pragma once

namespace tiptoe {

class TypeRegistry;

/// Registers Animator.
void registerAnimTypes(TypeRegistry& registry);

}  // namespace tiptoe
