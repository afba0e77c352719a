#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace tiptoe {

class Component;
class LoadContext;
using Json = nlohmann::json;

/// The one constant argument an operation may take from a scene binding, an
/// animation event or a scheduled call.
using OpArg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, String };

struct FieldInfo {
  std::string name;
  std::string typeName;   ///< "float", "object", "list<asset:sound>", ...
  bool required = false;  ///< a scene must set it (references the start-up takes)
  /// The component's own state: traced and shown, never set by a scene. Such a field
  /// has no `read`.
  bool readOnly = false;
  Json defaultValue;
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;

  /// Calls the operation; throws MetaError when the argument does not fit.
  void invoke(Component& target, const OpArg& arg) const;
};

/// A partner a component looks up when it starts; scene validation checks that the
/// scene provides it.
struct PartnerInfo {
  enum class Kind {
    ObjectNamed,          ///< an active object with `name`
    ObjectTagged,         ///< an active object with tag `name`
    ComponentOnSelf,      ///< component type `name` on the same object
    ComponentInChildren,  ///< component type `name` on the object or below it
    ComponentOnNamed,     ///< component type `component` on the object named `name`
    MainCamera,           ///< a camera on an object tagged "MainCamera"
  };
  Kind kind;
  std::string name;
  std::string component;
};

/// What scene validation tells a type's scene checks about the scene being built.
struct SceneCheckContext {
  std::string_view sceneName;  ///< the scene's name, as loaded ("MainMenu", "3")
};

class TypeInfo {
 public:
  std::string name;
  std::type_index cppType = typeid(void);
  std::uint32_t hookMask = 0;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<PartnerInfo> partners;
  /// Extra scene checks a type needs beyond fields and partners; returns problems.
  std::function<std::vector<std::string>(const Component&)> validate;
  /// Checks that only make sense in a whole scene (its name, say); they run when a
  /// scene is built, never for a template on its own. Returns problems.
  std::function<std::vector<std::string>(const Component&, const SceneCheckContext&)> validateInScene;

  const FieldInfo* field(std::string_view fieldName) const;
  const OperationInfo* operation(std::string_view opName) const;
  /// The operation by name; throws MetaError naming the type and the name.
  const OperationInfo& requireOperation(std::string_view opName) const;
  void invoke(Component& target, std::string_view opName, const OpArg& arg = {}) const;
};

}  // namespace tiptoe
