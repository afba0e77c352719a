#pragma once

namespace tiptoe {

class TypeRegistry;

/// Registers AudioSource.
void registerAudioTypes(TypeRegistry& registry);

}  // namespace tiptoe
