#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tiptoe {

class Template;
class TypeInfo;
using Json = nlohmann::json;

/// A component as a file describes it: its registered type and the field values
/// still in JSON (they are read into the live component when the scene is built).
struct ComponentDesc {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  Json fields = Json::object();
};

/// Field values a scene sets on one component of a template instance.
struct OverrideDesc {
  std::string object;  ///< path below the instance root; empty for the root itself
  const TypeInfo* type = nullptr;
  Json fields = Json::object();
};

/// One object of a scene or template file, already checked for shape, names, tags,
/// layers, component types and field names. Field values are checked when built.
struct ObjectDesc {
  std::string name;
  std::string path;  ///< in its file, "Root/Child/Name"
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;

  /// Set for a template instance: the object is a copy of the template's root, with
  /// the name, pose and flags given here and the overrides applied.
  std::shared_ptr<const Template> instanceOf;
  bool setsTag = false, setsLayer = false, setsActive = false, setsScale = false;
  std::vector<OverrideDesc> overrides;
};

/// A parsed scene file, ready to build. Made on the background loader's thread.
struct SceneData {
  std::string name;
  std::string file;  ///< as shown in messages, e.g. "scenes/1.json"
  std::vector<ObjectDesc> roots;
  std::size_t objectCount = 0;  ///< including template instances' objects
};

}  // namespace tiptoe
