#pragma once
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tiptoe {

class TypeRegistry;
class World;

/// The headless `--trace`: reflected fields and objects' active flags, printed as one
/// JSON object per frame in which any of them changed (every value on the first):
///
///   {"frame":1,"time":0.016666666666666666,"values":{"Player/FirstPersonController/levelWon":false}}
///
/// A name is "OBJECT/PATH/Component/field" (or "OBJECT/PATH/Component.field") or
/// "OBJECT/PATH/active", "OBJECT/PATH/position" (world, m, to the millimetre) or
/// "OBJECT/PATH/forward" (its world +Z, to a thousandth). A value is null while its object or
/// component is missing.
class Trace {
 public:
  /// Comma-separated names; throws std::invalid_argument for a name that cannot be
  /// traced (unknown component type or field).
  static Trace parse(const std::string& specs, const TypeRegistry& types);

  bool empty() const { return items_.empty(); }
  /// Reads every value and prints a line if any changed.
  void sample(World& world, std::ostream& out);

 private:
  struct Item {
    std::string entry;
    std::string objectPath;
    std::string component;  ///< empty for the object's own active flag, position or forward
    std::string field;
    nlohmann::json last;
  };
  std::vector<Item> items_;
  bool first_ = true;
};

}  // namespace tiptoe
