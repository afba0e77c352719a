#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace tiptoe {

class Object;

/// What an object check found: problems refuse the scene, warnings are only reported.
struct ObjectFindings {
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
};
/// A rule about a whole object that no single component type owns (a tag that
/// promises a component, a layer a trigger volume should not use). Runs on every
/// object a scene or template build makes, after its field values are read.
using ObjectCheck = std::function<void(const Object&, ObjectFindings&)>;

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

  void addObjectCheck(ObjectCheck check) { objectChecks_.push_back(std::move(check)); }
  const std::vector<ObjectCheck>& objectChecks() const { return objectChecks_; }

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  std::vector<ObjectCheck> objectChecks_;
};

}  // namespace tiptoe
