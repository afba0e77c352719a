#pragma once

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

/// Registers every game component type.
void registerGameTypes(TypeRegistry& registry);

}  // namespace tiptoe::game
