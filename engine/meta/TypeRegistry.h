#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/meta/TypeInfo.h"

namespace tiptoe {

/// Every registered component type. Modules register theirs explicitly
/// (registerXxxTypes functions) so nothing depends on static initialisation order.
class TypeRegistry {
 public:
  /// The registry the application uses.
  static TypeRegistry& global();

  /// Adds a type; throws MetaError when its name or C++ type is already taken.
  const TypeInfo& add(TypeInfo info);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  template <class T>
  const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
  std::vector<const TypeInfo*> all() const;
  bool empty() const { return types_.empty(); }

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace tiptoe
