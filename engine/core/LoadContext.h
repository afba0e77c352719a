#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tiptoe {

class Object;
class Asset;
using Json = nlohmann::json;

/// What a field reader needs from whoever is loading: references to objects of the
/// same file and assets by path. Both throw FieldError when the target is missing.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// A null reference in the file returns nullptr.
  virtual Object* resolveObject(const Json& ref) = 0;
  virtual std::shared_ptr<Asset> loadAsset(std::string_view kind, const std::string& path) = 0;
};

}  // namespace tiptoe
