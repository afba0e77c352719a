#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/SceneData.h"

namespace tiptoe {

class AssetLibrary;
class Component;
class Object;
class Template;
class World;

/// Makes objects from descriptions. Everything is built unfinished (no hook runs):
/// objects and components first, then field values (references resolve by path in
/// the file they were written in), then the checks a scene must pass. The caller
/// finishes the roots (wake) or, when there are problems, destroys them.
class SceneBuilder {
 public:
  struct Options {
    bool checkRequired = true;   ///< required fields must be set
    bool checkPartners = true;   ///< partners the components look up at start must exist
  };
  struct Result {
    std::vector<Object*> roots;
    std::vector<std::string> problems;
    /// Worth a designer's look, but the scene still runs.
    std::vector<std::string> warnings;
  };

  SceneBuilder(World& world, AssetLibrary* assets);
  ~SceneBuilder();

  Result buildScene(const SceneData& scene, Options options);
  Result buildTemplate(const Template& templ, Object* parent, Options options);

 private:
  struct Scope;
  struct Pending;
  /// Where an object is shown in messages: the file the player's scene names it in.
  struct Shown {
    std::string file;
    std::string path;
    std::string note;
    std::string where() const;
  };

  Object* buildObject(const ObjectDesc& desc, Object* parent, Scope& scope, const std::string& scopePath,
                      const Shown& shown);
  Object* buildInstance(const ObjectDesc& desc, Object* parent, Scope& scope, const std::string& scopePath,
                        const Shown& shown);
  void readFields(Result& result);
  void checkRequired(Result& result);
  void checkHooks(Result& result, const SceneData* scene);
  void checkPartners(Result& result);
  bool willBeActive(const Object& o) const;
  Scope& newScope(const std::string& file);
  /// "file: object \"A/B\": component \"Type\"" for a message about `p`.
  std::string whereOf(const Pending& p) const;

  World& world_;
  AssetLibrary* assets_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<Pending> pending_;
  std::unordered_set<const Object*> built_;
  /// Every object built, in order, with where messages show it.
  std::vector<std::pair<const Object*, std::string>> builtOrder_;
  void checkObjects(Result& result);
};

}  // namespace tiptoe
