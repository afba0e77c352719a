/*
 * Stores component types under both their name and their C++ class, refusing an empty name or a
 * repeat of either. All checks come before the first change, so a refused type leaves the registry
 * as it was. Each TypeInfo has its own heap allocation, which keeps the pointers handed out valid
 * while more types are added.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/MetaError.h"

namespace tiptoe {

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo& TypeRegistry::add(TypeInfo info) {
  if (info.name.empty()) throw MetaError("a component type needs a name");
  if (byName_.count(info.name)) throw MetaError("component type \"" + info.name + "\" is registered twice");
  if (byType_.count(info.cppType)) {
    throw MetaError("component type \"" + info.name + "\": its class is already registered as \"" +
                    byType_.at(info.cppType)->name + "\"");
  }
  types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
  // Read back from storage, because info has been moved from.
  const TypeInfo* added = types_.back().get();
  byName_[added->name] = added;
  byType_.emplace(added->cppType, added);
  return *added;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

}  // namespace tiptoe
