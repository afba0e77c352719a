#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneData.h"

namespace tiptoe {

class AssetLibrary;
class LayerNames;
class TypeRegistry;

/// Turns scene and template JSON into descriptions, collecting every problem it finds
/// (one message each, naming the file, object path, component and field). Reads the
/// registry, the layer names and the asset library only, so it runs on any thread.
class SceneParser {
 public:
  SceneParser(const TypeRegistry& types, const LayerNames& layers, AssetLibrary* assets);

  /// A scene file's text; `file` names it in messages.
  SceneData parseScene(std::string_view text, const std::string& file, std::vector<std::string>& problems);
  /// A template file's text: a single object at the top level.
  ObjectDesc parseTemplate(std::string_view text, const std::string& file, std::vector<std::string>& problems);

 private:
  bool parseJson(std::string_view text, const std::string& file, Json& out, std::vector<std::string>& problems);
  void parseObject(Json& j, const std::string& parentPath, int depth, ObjectDesc& out, std::size_t& count);
  void parseComponents(Json& j, ObjectDesc& out);
  void parseInstance(Json& j, ObjectDesc& out, std::size_t& count);
  bool checkFields(const TypeInfo& type, const Json& fields, const std::string& where);
  void problem(const std::string& where, const std::string& what);

  const TypeRegistry& types_;
  const LayerNames& layers_;
  AssetLibrary* assets_;
  std::string file_;
  std::vector<std::string>* problems_ = nullptr;
};

/// "file: object \"A/B\"" and friends, shared by the parser and the builder.
std::string whereObject(const std::string& file, const std::string& path);
std::string whereComponent(const std::string& file, const std::string& path, std::string_view type);
std::string whereField(const std::string& file, const std::string& path, std::string_view type,
                       std::string_view field);

}  // namespace tiptoe
