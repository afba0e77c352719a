/*
 * Turns the JSON text of a scene or a template into a tree of ObjectDesc. parseScene and
 * parseTemplate store the file name and the caller's problem list, parse the text, then walk it
 * with parseObject, which recurses through children and hands over to parseComponents or, for an
 * entry with "template", to parseInstance. Bad input adds a message and the walk goes on where it
 * can, so the result may be partial and counts only if the list gained nothing. Field values are
 * moved out of the document during the walk. File name and list are members, so one parser handles
 * one text at a time.
 */
#include "engine/scene/SceneParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/core/FieldCodec.h"
#include "engine/core/LayerNames.h"
#include "engine/core/StrictJson.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Template.h"

namespace tiptoe {

namespace {
// Deeper nesting than this is junk, not a house.
constexpr int kMaxDepth = 64;

// Bullet and the navigation mesh keep their precision within a few kilometres of the origin
// and abort on sizes far beyond a house: a scene stays inside these.
constexpr float kMaxPosition = 10000.0f;
constexpr float kMaxScale = 1000.0f;

// Throws FieldError at the first axis out of bounds, so a vector gives at most one message;
// parseObject catches it and adds the object and key. The limit itself passes: with 10000, a
// coordinate of -10000 is accepted and 10001 is not.
Vec3 boundedVec(const Json& j, float limit, const char* what) {
  const Vec3 v = detail::readVec(j, 3);
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) > limit) {
      std::ostringstream m;
      m << what << " of " << j.dump() << " is beyond " << limit << " in some direction";
      throw FieldError(m.str());
    }
  }
  return v;
}

// Every list accepts "//", which is never read, so a file can carry remarks inside any entry.
const char* const kObjectKeys[] = {"//", "name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template"};
// No "components" or "children" here: an instance takes both from its template and changes them
// through "overrides", so writing either one is reported as an unknown key.
const char* const kInstanceKeys[] = {"//", "template", "name", "tag", "layer", "active", "position", "rotation",
                                     "scale", "overrides"};
const char* const kComponentKeys[] = {"//", "type", "enabled", "fields"};
const char* const kOverrideKeys[] = {"//", "object", "type", "fields"};

// The array size N is deduced, so a key added to one of the lists above is picked up without a
// count to update.
template <std::size_t N>
bool known(const std::string& key, const char* const (&keys)[N]) {
  return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// Appended piece by piece: g++ 12 at -O3 takes "\"" + std::string(s) for an overlapping copy
// (a false -Wrestrict), which breaks the Release build.
std::string inQuotes(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// The templates a scene's objects place, each once, in the order they first appear;
// anything malformed is left for the walk that reports it.
void collectTemplates(const Json& object, std::vector<std::string>& out) {
  if (!object.is_object()) return;
  if (auto t = object.find("template"); t != object.end() && t->is_string()) {
    // A reference into the document, so the path is copied only when it is new to the list.
    const std::string& path = t->get_ref<const std::string&>();
    if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
  }
  if (auto ch = object.find("children"); ch != object.end() && ch->is_array()) {
    for (const Json& child : *ch) collectTemplates(child, out);
  }
}

// The paths after each "template" key in a scene's text, found without parsing it, so
// they can be read while it is parsed. A stray match only reads a template early; one
// written another way is found once the text is parsed.
std::vector<std::string> templatesNamedIn(std::string_view text) {
  std::vector<std::string> out;
  constexpr std::string_view kKey = "\"template\"";
  // The cast matters for bytes above 127 in UTF-8 text: passing a negative char to isspace is
  // undefined.
  const auto blank = [&](std::size_t at) { return at < text.size() && std::isspace(static_cast<unsigned char>(text[at])); };
  for (std::size_t at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at)) {
    at += kKey.size();
    while (blank(at)) ++at;
    // By now `at` is past the key, so going round again always moves forward, here and at the
    // skips below.
    if (at >= text.size() || text[at] != ':') continue;
    ++at;
    while (blank(at)) ++at;
    if (at >= text.size() || text[at] != '"') continue;
    // Stops at a closing quote or a backslash, whichever comes first. For "template":
    // "props/chair.json" it finds the closing quote and the path is what lies between. A path with
    // an escape would need decoding, so it is skipped here and collectTemplates picks it up.
    const std::size_t end = text.find_first_of("\"\\", at + 1);
    if (end == std::string_view::npos || text[end] != '"') continue;
    const std::string_view path = text.substr(at + 1, end - at - 1);
    if (std::find(out.begin(), out.end(), path) == out.end()) out.emplace_back(path);
    at = end;
  }
  return out;
}

}  // namespace

std::string whereObject(const std::string& file, const std::string& path) {
  return file + ": object " + inQuotes(path);
}
std::string whereComponent(const std::string& file, const std::string& path, std::string_view type) {
  return whereObject(file, path) + ": component " + inQuotes(type);
}
// Each of these three extends the one before, giving for example: a.json: object "House/Door":
// component "Hinge": field "angle". checkFields adds the same field suffix by hand to a component
// prefix, so a change of wording here needs one there too.
std::string whereField(const std::string& file, const std::string& path, std::string_view type,
                       std::string_view field) {
  return whereComponent(file, path, type) + ": field " + inQuotes(field);
}

// Keeps references to the registry and the layer names, so both must outlive the parser. `assets`
// may be null: nothing is preloaded then, and each template instance is reported as a problem.
SceneParser::SceneParser(const TypeRegistry& types, const LayerNames& layers, AssetLibrary* assets)
    : types_(types), layers_(layers), assets_(assets) {}

// Works only inside parseScene or parseTemplate, which point problems_ at the caller's list;
// before the first of those calls it is null.
void SceneParser::problem(const std::string& where, const std::string& what) {
  problems_->push_back(where + ": " + what);
}

// Returns false after adding exactly one message. The problem list is a parameter, so this does
// not depend on problems_.
bool SceneParser::parseJson(std::string_view text, const std::string& file, Json& out,
                            std::vector<std::string>& problems) {
  // Text of nothing but JSON white space counts as empty too, and gets a plainer message than the
  // syntax error the parser would give.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    problems.push_back(file + ": the file is empty");
    return false;
  }
  try {
    out = parseStrictJson(text);
  } catch (const Json::exception& e) {  // also number overflow (out_of_range)
    problems.push_back(file + ": not valid JSON: " + withoutJsonTags(e.what()));
    return false;
  }
  return true;
}

SceneData SceneParser::parseScene(std::string_view text, const std::string& file,
                                  std::vector<std::string>& problems) {
  SceneData scene;
  scene.file = file;
  file_ = file;
  problems_ = &problems;
  // Reading the templates begins while the scene's own text is parsed.
  std::optional<AssetLibrary::Preload> early;
  // The paths come from a plain text scan, since no document exists yet at this point.
  if (assets_) early.emplace(assets_->startPreload(Template::kAssetKind, templatesNamedIn(text)));
  Json j;
  if (!parseJson(text, file, j, problems)) return scene;
  if (early) early->finish();
  if (!j.is_object()) {
    problems.push_back(file + ": a scene file holds an object with \"objects\", got " + detail::jsonKind(j));
    return scene;
  }
  // An unknown key does not stop the walk, so the problems of the objects are reported in the same
  // run.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "objects" && it.key() != "//") problems.push_back(file + ": unknown key " + inQuotes(it.key()));
  }
  auto objects = j.find("objects");
  // The list must be there, but it may be empty: that gives a scene with no roots and no problem.
  if (objects == j.end() || !objects->is_array()) {
    problems.push_back(file + ": \"objects\" must be a list of objects");
    return scene;
  }
  if (assets_) {
    // Any the text scan missed, read side by side; the walk below then finds them loaded.
    std::vector<std::string> templates;
    for (const Json& object : *objects) collectTemplates(object, templates);
    assets_->preload(Template::kAssetKind, templates);
  }
  // Sized up front so each entry is filled in place and roots[i] always belongs to entry i of the
  // file. A refused entry leaves its slot with default values rather than shifting the later ones.
  scene.roots.resize(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) {
    parseObject((*objects)[i], "", 0, scene.roots[i], scene.objectCount);
  }
  return scene;
}

// The top-level value is the object itself, not a list, so it is walked as a root at depth 0.
// Nothing is preloaded here; templates placed inside this one are loaded when parseInstance
// reaches them. The count is dropped, as the template loader counts the finished tree.
ObjectDesc SceneParser::parseTemplate(std::string_view text, const std::string& file,
                                      std::vector<std::string>& problems) {
  ObjectDesc root;
  file_ = file;
  problems_ = &problems;
  Json j;
  if (!parseJson(text, file, j, problems)) return root;
  std::size_t count = 0;
  parseObject(j, "", 0, root, count);
  return root;
}

// Fills `out` in place and adds to `count` for the whole tree. A bad name, key, tag or vector is
// reported and the walk continues; only an entry that is not an object, too deep a nesting or a
// malformed child list ends it early. `j` is not const because field values are moved out further
// down.
void SceneParser::parseObject(Json& j, const std::string& parentPath, int depth, ObjectDesc& out,
                              std::size_t& count) {
  // Used while the name is not known: an unnamed child of "House" is reported as "House/?".
  const std::string at = parentPath.empty() ? "(top level)" : parentPath + "/?";
  if (!j.is_object()) {
    problem(file_ + ": under " + inQuotes(parentPath.empty() ? "(top level)" : parentPath),
            "an object entry must be a JSON object, got " + detail::jsonKind(j));
    return;
  }
  const auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    problem(file_ + ": object " + inQuotes(at), "\"name\" must be a non-empty string");
    out.name = "?";
  } else {
    out.name = name->get<std::string>();
    // The slash separates names in a path. Template::find splits on it, so an object with a slash
    // in its name could never be reached by an override.
    if (out.name.find('/') != std::string::npos) {
      problem(file_ + ": object " + inQuotes(out.name), "a name may not contain '/'");
    }
  }
  // The name is never empty here, so neither is the path, and an empty parentPath can only mean
  // the top level.
  out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
  const std::string where = whereObject(file_, out.path);
  // Roots are at depth 0, so an object with 64 ancestors passes and one with 65 is refused.
  // Returning here leaves it uncounted and its children unvisited, which bounds the recursion.
  if (depth > kMaxDepth) {
    problem(where, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    return;
  }
  ++count;
  // Only the presence of the key decides. An entry whose "template" is, say, a number is still
  // treated as an instance, and parseInstance reports the wrong type.
  const bool instance = j.contains("template");
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (instance ? !known(it.key(), kInstanceKeys) : !known(it.key(), kObjectKeys)) {
      problem(where, "unknown key " + inQuotes(it.key()) + (instance ? " for a template instance" : ""));
    }
  }
  if (auto t = j.find("tag"); t != j.end()) {
    // Like setsLayer, setsActive and setsScale, this records that the key was written, whatever
    // became of its value, so an explicit value can be told from an absent key.
    out.setsTag = true;
    if (!t->is_string()) {
      problem(where, "\"tag\" must be a string, got " + detail::jsonKind(*t));
    } else if (!layers_.hasTag(t->get_ref<const std::string&>())) {
      problem(where, "unknown tag " + inQuotes(t->get<std::string>()) + " (tags are listed in project.json)");
    } else {
      out.tag = t->get<std::string>();
    }
  }
  if (auto l = j.find("layer"); l != j.end()) {
    out.setsLayer = true;
    if (!l->is_string()) {
      problem(where, "\"layer\" must be a layer name, got " + detail::jsonKind(*l));
    } else if (auto index = layers_.layerIndex(l->get_ref<const std::string&>())) {
      out.layer = *index;
    } else {
      problem(where, "unknown layer " + inQuotes(l->get<std::string>()) + " (layers are listed in project.json)");
    }
  }
  if (auto a = j.find("active"); a != j.end()) {
    out.setsActive = true;
    if (a->is_boolean()) out.active = a->get<bool>();
    else problem(where, "\"active\" must be true or false, got " + detail::jsonKind(*a));
  }
  // Position, rotation and scale each have their own try block, so a bad one does not hide a
  // problem in the next.
  try {
    if (auto p = j.find("position"); p != j.end()) out.position = boundedVec(*p, kMaxPosition, "a position");
  } catch (const FieldError& e) {
    problem(where + ": \"position\"", e.what());
  }
  try {
    // Written as three angles in degrees. Unlike position and scale, they have no limit on size.
    if (auto r = j.find("rotation"); r != j.end()) out.rotation = eulerDegrees(detail::readVec(*r, 3));
  } catch (const FieldError& e) {
    problem(where + ": \"rotation\"", e.what());
  }
  try {
    if (auto s = j.find("scale"); s != j.end()) {
      out.setsScale = true;
      out.scale = boundedVec(*s, kMaxScale, "a scale");
    }
  } catch (const FieldError& e) {
    problem(where + ": \"scale\"", e.what());
  }
  // Must come after the common keys, which an instance may set as well, and before components and
  // children, which it may not have.
  if (instance) {
    parseInstance(j, out, count);
    return;
  }
  if (auto c = j.find("components"); c != j.end()) parseComponents(*c, out);
  if (auto ch = j.find("children"); ch != j.end()) {
    if (!ch->is_array()) {
      problem(where, "\"children\" must be a list of objects, got " + detail::jsonKind(*ch));
      return;
    }
    // Sized before the recursion, so the reference each call fills stays valid while its whole
    // subtree is parsed.
    out.children.resize(ch->size());
    for (std::size_t i = 0; i < ch->size(); ++i) parseObject((*ch)[i], out.path, depth + 1, out.children[i], count);
  }
}

// Each entry is judged alone: one with a bad type, key or field is left out of out.components and
// the next is still checked.
void SceneParser::parseComponents(Json& j, ObjectDesc& out) {
  const std::string where = whereObject(file_, out.path);
  if (!j.is_array()) {
    problem(where, "\"components\" must be a list, got " + detail::jsonKind(j));
    return;
  }
  for (Json& c : j) {
    if (!c.is_object()) {
      problem(where, "a component entry must be a JSON object, got " + detail::jsonKind(c));
      continue;
    }
    const auto type = c.find("type");
    if (type == c.end() || !type->is_string()) {
      problem(where, "a component needs \"type\", the name of a registered component type");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const std::string cwhere = whereComponent(file_, out.path, typeName);
    const TypeInfo* info = types_.find(typeName);
    if (!info) {
      problem(cwhere, "unknown component type");
      continue;
    }
    // A type can be registered without a way to create it; such a type is known by name but
    // refused here.
    if (!info->create) {
      problem(cwhere, "this component type cannot be placed in a scene");
      continue;
    }
    ComponentDesc desc;
    desc.type = info;
    bool ok = true;
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (!known(it.key(), kComponentKeys)) {
        problem(cwhere, "unknown key " + inQuotes(it.key()) + " (field values go in \"fields\")");
        ok = false;
      }
    }
    if (auto e = c.find("enabled"); e != c.end()) {
      // A wrong value is reported without clearing `ok`, so the component stays in the description
      // with its default.
      if (e->is_boolean()) desc.enabled = e->get<bool>();
      else problem(cwhere, "\"enabled\" must be true or false");
    }
    if (auto f = c.find("fields"); f != c.end()) {
      // checkFields stands on the left so that it still runs when `ok` is already false; the other
      // way round, an unknown key would hide the problems in the fields.
      ok = checkFields(*info, *f, cwhere) && ok;
      // Moved, not copied: a big scene's field values are most of its document.
      if (f->is_object()) desc.fields = std::move(*f);
    }
    if (ok) out.components.push_back(std::move(desc));
  }
}

// Checks names only: each field must exist and not be read-only. Values are not looked at here;
// one of the wrong type shows up when a builder reads it, as in the template loader's trial copy.
bool SceneParser::checkFields(const TypeInfo& type, const Json& fields, const std::string& where) {
  if (!fields.is_object()) {
    problem(where, "\"fields\" must be a JSON object of field values, got " + detail::jsonKind(fields));
    return false;
  }
  bool ok = true;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* f = type.field(it.key());
    if (!f) {
      problem(where + ": field " + inQuotes(it.key()), "unknown field");
      ok = false;
    } else if (f->readOnly) {
      problem(where + ": field " + inQuotes(it.key()), "the component's own state, which a scene cannot set");
      ok = false;
    }
  }
  return ok;
}

// Loads the template through the library, then checks each override against the template's own
// description. If the template cannot be loaded, the overrides go unchecked, since there is
// nothing to compare them with.
void SceneParser::parseInstance(Json& j, ObjectDesc& out, std::size_t& count) {
  const std::string where = whereObject(file_, out.path);
  // parseObject has made sure the key exists; on a non-const document, [] would otherwise insert a
  // null.
  const Json& t = j["template"];
  if (!t.is_string()) {
    problem(where, "\"template\" must be the path of a template file");
    return;
  }
  if (!assets_) {
    problem(where, "templates cannot be loaded here");
    return;
  }
  try {
    // The cast is not checked at run time: it relies on the loader registered for this kind
    // returning a Template.
    out.instanceOf = std::static_pointer_cast<const Template>(assets_->load(Template::kAssetKind, t.get<std::string>()));
  } catch (const AssetError& e) {
    problem(where, std::string("template: ") + e.what());
    return;
  }
  // parseObject has already counted the instance itself, which stands for the template's root. A
  // template of 5 objects therefore adds 4, and one of a single object adds none.
  count += out.instanceOf->objectCount() - 1;
  auto ov = j.find("overrides");
  if (ov == j.end()) return;
  if (!ov->is_array()) {
    problem(where, "\"overrides\" must be a list, got " + detail::jsonKind(*ov));
    return;
  }
  for (Json& o : *ov) {
    if (!o.is_object() || !o.contains("type") || !o["type"].is_string()) {
      problem(where, "an override needs \"type\" (a component type) and \"fields\"");
      continue;
    }
    const std::string typeName = o["type"].get<std::string>();
    // Must come before value() below, which throws if the key holds something other than a string.
    if (o.contains("object") && !o["object"].is_string()) {
      problem(whereComponent(file_, out.path, typeName), "\"object\" must be a path below the instance, got " +
                                                            detail::jsonKind(o["object"]));
      continue;
    }
    OverrideDesc desc;
    // An empty path, also the result of leaving "object" out, means the root of the instance.
    desc.object = o.value("object", std::string());
    // For messages only: the instance "House/Lamp" with object "Bulb" is reported as
    // "House/Lamp/Bulb".
    const std::string target = desc.object.empty() ? out.path : out.path + "/" + desc.object;
    const std::string cwhere = whereComponent(file_, target, typeName);
    bool ok = true;
    for (auto it = o.begin(); it != o.end(); ++it) {
      if (!known(it.key(), kOverrideKeys)) {
        problem(cwhere, "unknown key " + inQuotes(it.key()) + " in an override");
        ok = false;
      }
    }
    // find steps through nested instances, so an override can reach an object that belongs to a
    // template inside this one.
    const ObjectDesc* inTemplate = out.instanceOf->find(desc.object);
    if (!inTemplate) {
      problem(cwhere, "the template " + inQuotes(out.instanceOf->path()) + " has no object " + inQuotes(desc.object));
      continue;
    }
    desc.type = types_.find(typeName);
    // Types are compared by the address of their TypeInfo, so the template must have been parsed
    // with the same registry as this file.
    const bool onObject = desc.type && std::any_of(inTemplate->components.begin(), inTemplate->components.end(),
                                                   [&](const ComponentDesc& c) { return c.type == desc.type; });
    if (!onObject) {
      problem(cwhere, desc.type ? "the template's object has no such component" : "unknown component type");
      continue;
    }
    if (auto f = o.find("fields"); f != o.end()) {
      // Called first for the same reason as in parseComponents: its messages must not depend on
      // `ok`.
      ok = checkFields(*desc.type, *f, cwhere) && ok;
      if (f->is_object()) desc.fields = std::move(*f);
    }
    if (ok) out.overrides.push_back(std::move(desc));
  }
}

}  // namespace tiptoe
