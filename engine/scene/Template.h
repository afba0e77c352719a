#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneData.h"

namespace tiptoe {

class AssetLibrary;
class LayerNames;
class Object;
class TypeRegistry;
class World;

/// A template file: one object with its components and children, copied into a scene
/// by a scene file's instance entry or by code at run time.
class Template : public Asset {
 public:
  static constexpr const char* kAssetKind = "template";
  /// How many templates may sit inside each other. Real props nest two or three deep; a
  /// longer chain is a mistake, and every level costs stack when a copy is built.
  static constexpr std::size_t kMaxNesting = 16;

  Template(std::string file, ObjectDesc root, std::size_t objectCount, std::string text = {});
  const std::string& file() const { return file_; }
  /// The file's text as it was read (what a navigation bake's checksum takes in).
  const std::string& text() const { return text_; }
  const ObjectDesc& root() const { return root_; }
  std::size_t objectCount() const { return objectCount_; }
  /// 1 for a template that places no other template, else one more than its deepest one.
  std::size_t nesting() const { return nesting_; }
  /// The object at `path` below the root ("" is the root itself); for an object that
  /// is itself an instance, the description of its template's root.
  const ObjectDesc* find(std::string_view path) const;

  /// A copy placed at `position` and `rotation` (world space), under `parent` if given.
  /// Its wake and enable run inside this call; references inside the template point at
  /// the copy's own objects. Returns null, after a log line, if the copy cannot be
  /// built (a missing asset, say).
  Object* instantiate(World& world, Vec3 position, Quat rotation, Object* parent = nullptr) const;

 private:
  std::string file_;
  std::string text_;
  ObjectDesc root_;
  std::size_t objectCount_;
  std::size_t nesting_;
};

/// Lets `assets` load templates: parsed, checked and built once in a scratch world so
/// a broken template is refused when it loads, not when a copy is made.
void registerTemplateLoader(AssetLibrary& assets, const TypeRegistry& types, const LayerNames& layers);

}  // namespace tiptoe
