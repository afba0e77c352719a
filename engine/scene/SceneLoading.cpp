/*
 * Turns a scene name into parsed data with its assets preloaded, and reuses that path to check the
 * game's content. prepareScene resolves, reads and parses the file, then preloads what the fields
 * name if nothing was wrong; checkScene goes on to build the data in a scratch world to find the
 * remaining problems. checkAssets runs checkScene on the listed scenes, then on unlisted scene
 * files, and finally loads each template. Failures to read, parse or build come back as problem
 * lines.
 */
#include "engine/scene/SceneLoading.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextFile.h"

namespace tiptoe {

namespace {
// "asset:sound" or "list<asset:sound>" -> "sound".
std::string assetKindOf(const std::string& typeName) {
  std::string t = typeName;
  // Drops the 5 characters of "list<" and the closing ">": "list<asset:sound>" has 17 characters,
  // so 11 are kept, "asset:sound".
  if (t.rfind("list<", 0) == 0 && t.back() == '>') t = t.substr(5, t.size() - 6);
  return t.rfind("asset:", 0) == 0 ? t.substr(6) : std::string();
}

using AssetsByKind = std::map<std::string, std::vector<std::string>>;

void collectAssets(const Json& fields, const TypeInfo& type, AssetsByKind& out) {
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* f = type.field(it.key());
    if (!f) continue;
    const std::string kind = assetKindOf(f->typeName);
    // An empty kind means the field does not hold an asset, so its strings are not taken for
    // paths.
    if (kind.empty()) continue;
    auto one = [&](const Json& v) {
      if (v.is_string()) out[kind].push_back(v.get<std::string>());
    };
    if (it->is_array()) {
      for (const Json& v : *it) one(v);
    } else {
      one(*it);
    }
  }
}

// Walks the object tree depth first. Overrides count too, since a scene can name assets there that
// the template itself does not use.
void collectAssets(const ObjectDesc& d, AssetsByKind& out) {
  for (const ComponentDesc& c : d.components) collectAssets(c.fields, *c.type, out);
  for (const OverrideDesc& o : d.overrides) collectAssets(o.fields, *o.type, out);
  for (const ObjectDesc& c : d.children) collectAssets(c, out);
}

// The sounds, models and controllers the scene's own fields name (templates brought
// theirs), loaded now so the build finds them; one that fails is reported with its place
// when the scene is built.
void warmAssets(const SceneData& scene, AssetLibrary& assets) {
  AssetsByKind wanted;
  for (const ObjectDesc& root : scene.roots) collectAssets(root, wanted);
  for (auto& [kind, paths] : wanted) {
    // unique only drops neighbours that are equal, so the paths must be sorted first; a sound
    // named by ten objects is then requested once.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    assets.preload(kind, paths);
  }
}
}  // namespace

PreparedScene prepareScene(const std::string& name, AssetLibrary& assets, const TypeRegistry& types,
                           const LayerNames& layers) {
  PreparedScene out;
  const std::string file = SceneList::fileOf(name);
  // Set before reading, so a scene whose file cannot be read still carries its name and file for
  // messages.
  out.data.name = name;
  out.data.file = file;
  std::string error;
  std::optional<std::string> text;
  try {
    text = readTextFile(assets.resolve(file), error);
  } catch (const AssetError& e) {
    error = e.what();
  }
  if (!text) {
    out.problems.push_back(file + ": the file " + error);
    return out;
  }
  SceneParser parser(types, layers, &assets);
  out.data = parser.parseScene(*text, file, out.problems);
  // parseScene replaced the whole of data, including the name set above, so it is set again.
  out.data.name = name;
  if (out.ok()) warmAssets(out.data, assets);
  return out;
}

std::vector<std::string> checkScene(const std::string& name, AssetLibrary& assets, const TypeRegistry& types,
                                    const LayerNames& layers, std::vector<std::string>* warnings) {
  PreparedScene prepared = prepareScene(name, assets, types, layers);
  if (!prepared.ok()) return prepared.problems;
  // The scratch world takes the caller's layers so that it matches the setup the scene was parsed
  // with. The built roots are not finished here, so no hook runs.
  World scratch(&types);
  scratch.layers() = layers;
  SceneBuilder builder(scratch, &assets);
  SceneBuilder::Result built = builder.buildScene(prepared.data, {});
  if (warnings) warnings->insert(warnings->end(), built.warnings.begin(), built.warnings.end());
  return std::move(built.problems);
}

std::vector<std::string> checkAssets(AssetLibrary& assets, const TypeRegistry& types, const LayerNames& layers,
                                     std::vector<std::string>* warnings) {
  std::vector<std::string> problems;
  auto add = [&](const std::vector<std::string>& more) { problems.insert(problems.end(), more.begin(), more.end()); };
  SceneList list;
  try {
    list = SceneList::load(assets.root() / "scenes.json");
  } catch (const SceneError& e) {
    // The list stays empty after a failure, and the folder scan below then checks the scene files
    // that are there.
    add(e.problems());
  }
  std::set<std::string> checked;
  for (const std::string& name : list.names()) {
    add(checkScene(name, assets, types, layers, warnings));
    checked.insert(name);
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  if (fs::is_directory(assets.root() / "scenes", ec)) {
    for (const auto& e : fs::directory_iterator(assets.root() / "scenes", ec)) files.push_back(e.path());
  }
  // Directory order is unspecified; sorting keeps the report in the same order from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    // Scenes already checked through the list are skipped, so their problems are not reported
    // twice.
    if (f.extension() != ".json" || checked.count(f.stem().string())) continue;
    add(checkScene(f.stem().string(), assets, types, layers, warnings));
  }
  files.clear();
  if (fs::is_directory(assets.root() / "templates", ec)) {
    // Links are not followed; one that cannot be resolved (a loop, a missing target) is
    // named instead of ending the check.
    fs::recursive_directory_iterator it(assets.root() / "templates", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      // Kept apart from ec, which ends the loop: one unreadable entry is reported and the walk
      // goes on to the next.
      std::error_code fileError;
      const bool regular = it->is_regular_file(fileError);
      const std::string where = it->path().lexically_relative(assets.root()).generic_string();
      if (fileError) problems.push_back(where + ": cannot be read (" + fileError.message() + ")");
      else if (regular && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) problems.push_back("templates: the folder cannot be read to its end (" + ec.message() + ")");
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    try {
      assets.load(Template::kAssetKind, fs::relative(f, assets.root()).generic_string());
    } catch (const AssetError& e) {
      // The message may hold several problems, one per line, and is split to keep one entry per
      // line. For "a\nb" the first pass adds "a" and moves to 2; the second finds no newline, adds
      // "b" and ends the loop.
      std::string lines = e.what();
      for (std::size_t at = 0; at != std::string::npos;) {
        const auto nl = lines.find('\n', at);
        problems.push_back(lines.substr(at, nl == std::string::npos ? nl : nl - at));
        at = nl == std::string::npos ? nl : nl + 1;
      }
    }
  }
  return problems;
}

}  // namespace tiptoe
