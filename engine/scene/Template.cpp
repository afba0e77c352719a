/*
 * Holds a parsed template, answers lookups in it, makes live copies of it and registers the loader
 * that produces it. Loading a template parses its text, which loads any templates it places
 * through the same loader, so a per-thread list of paths tracks the chain and stops rings and
 * excessive depth. Only a template that also survives a trial build is returned to the library.
 * Counts and nesting build on the figures stored in the inner templates, which are complete by
 * then.
 */
#include "engine/scene/Template.h"

#include <algorithm>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/TextFile.h"

namespace tiptoe {

namespace {
// An instance counts as all the objects of its template: a root with one plain child and one
// instance of a 3-object template gives 1 + 1 + 3 = 5.
std::size_t countObjects(const ObjectDesc& d) {
  if (d.instanceOf) return d.instanceOf->objectCount();
  std::size_t n = 1;
  for (const ObjectDesc& c : d.children) n += countObjects(c);
  return n;
}

// 0 when no template is placed; the constructor adds 1 for the template itself. Placing one
// template of nesting 2 gives 3.
std::size_t nestingBelow(const ObjectDesc& d) {
  if (d.instanceOf) return d.instanceOf->nesting();
  std::size_t n = 0;
  for (const ObjectDesc& c : d.children) n = std::max(n, nestingBelow(c));
  return n;
}

// Recursive because a template's root may itself be an instance. It ends because the loader
// refuses rings.
const ObjectDesc& resolved(const ObjectDesc& d) { return d.instanceOf ? resolved(d.instanceOf->root()) : d; }

std::string chain(const std::vector<std::string>& paths, const std::string& last) {
  std::string text;
  for (const std::string& p : paths) text += p + " -> ";
  return text + last;
}
}  // namespace

// nesting_ is computed from root_, not from the moved-from parameter, so root_ must stay declared
// before nesting_ in the class.
Template::Template(std::string file, ObjectDesc root, std::size_t objectCount, std::string text)
    : file_(std::move(file)),
      text_(std::move(text)),
      root_(std::move(root)),
      objectCount_(objectCount),
      nesting_(1 + nestingBelow(root_)) {}

// Walks one name at a time: "Door/Knob" looks for Door among the root's children, then for Knob
// among Door's. A name that is not found gives null and ends the walk. If siblings share a name,
// the last one wins.
const ObjectDesc* Template::find(std::string_view path) const {
  const ObjectDesc* at = &resolved(root_);
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const ObjectDesc* next = nullptr;
    for (const ObjectDesc& c : at->children) {
      if (c.name == name) next = &resolved(c);
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

// The copy is positioned before finishConstruction, so it has its final place when construction
// completes. If the build reports problems, the partial copy is destroyed and none of it stays in
// the world.
Object* Template::instantiate(World& world, Vec3 position, Quat rotation, Object* parent) const {
  SceneBuilder builder(world, world.services().find<AssetLibrary>());
  SceneBuilder::Result built = builder.buildTemplate(*this, parent, {.checkRequired = false, .checkPartners = false});
  Object* root = built.roots.front();
  if (!built.problems.empty()) {
    for (const std::string& p : built.problems) world.log().write("template copy failed: " + p);
    world.destroy(*root);
    return nullptr;
  }
  root->setPositionAndRotation(position, rotation);
  world.finishConstruction(*root);
  return root;
}

void registerTemplateLoader(AssetLibrary& assets, const TypeRegistry& types, const LayerNames& layers) {
  AssetLibrary* library = &assets;
  const TypeRegistry* registry = &types;
  // The library and the registry are captured as pointers and must outlive the loader; the layer
  // names are copied.
  assets.registerLoader(Template::kAssetKind, [library, registry, layers](const std::filesystem::path& file,
                                                                           const std::string& path) {
    // Templates that place each other in a ring would load forever.
    thread_local std::vector<std::string> loading;
    if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
      throw AssetError("template \"" + path + "\" contains itself (" + chain(loading, path) + ")");
    }
    // Refused before it recurses any further: a long chain would exhaust the stack first.
    if (loading.size() >= Template::kMaxNesting) {
      throw AssetError("template \"" + path + "\" sits more than " + std::to_string(Template::kMaxNesting) +
                       " templates deep (" + chain(loading, path) + ")");
    }
    loading.push_back(path);
    struct Pop {
      // Runs on exceptions too. A path left behind by a failed load would make the next try on
      // this thread look like a ring.
      ~Pop() { loading.pop_back(); }
    } pop;

    std::string error;
    const auto text = readTextFile(file, error);
    if (!text) throw AssetError(path + ": the file " + error);
    std::vector<std::string> problems;
    SceneParser parser(*registry, layers, library);
    ObjectDesc root = parser.parseTemplate(*text, path, problems);
    if (!problems.empty()) throw SceneError(problems);
    const std::size_t count = countObjects(root);
    auto templ = std::make_shared<Template>(path, std::move(root), count, std::move(*text));
    // Templates loaded earlier come from the cache without passing the check above.
    if (loading.size() - 1 + templ->nesting() > Template::kMaxNesting) {
      // The path itself is in `loading`, hence the minus 1: below 9 others, a template of nesting
      // 8 gives 10 - 1 + 8 = 17, over the limit of 16.
      throw AssetError("template \"" + path + "\" places templates more than " +
                       std::to_string(Template::kMaxNesting) + " deep");
    }

    // A trial copy in a scratch world reads every field value once, so wrong types and
    // dangling references show up now, naming the template.
    World scratch(registry);
    scratch.layers() = layers;
    SceneBuilder builder(scratch, library);
    const auto built = builder.buildTemplate(*templ, nullptr, {.checkRequired = false, .checkPartners = false});
    if (!built.problems.empty()) throw SceneError(built.problems);
    return std::static_pointer_cast<Asset>(templ);
  });
}

}  // namespace tiptoe
