/*
 * Creates the objects and components a parsed scene or template describes, then fills and checks
 * them. The tree is built first, while field values are only queued in pending_ with the scope
 * their references resolve in; readFields() then reads them in queue order, and the checks add
 * what they find to the Result. pending_ points into the scene and template data, which must stay
 * alive and in place until the build returns. Nothing here empties pending_, built_ or
 * builtOrder_, so a second build on the same builder would go over the first one's entries again.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/core/MetaError.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneParser.h"
#include "engine/scene/Template.h"

namespace tiptoe {

namespace {
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// What counts as left empty for a required field. Numbers and booleans never do, so 0 and false
// are accepted.
bool isEmptyValue(const Json& j) {
  return j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty()) ||
         (j.is_array() && j.empty()) || (j.is_object() && j.empty());
}

bool hasType(const Object& o, std::string_view type) {
  return std::any_of(o.components().begin(), o.components().end(),
                     [&](const auto& c) { return c->typeInfo() && c->typeInfo()->name == type; });
}

bool hasTypeBelow(const Object& o, std::string_view type) {
  if (hasType(o, type)) return true;
  return std::any_of(o.children().begin(), o.children().end(), [&](const Object* c) { return hasTypeBelow(*c, type); });
}
}  // namespace

/// Object paths of one file (a scene, or one copy of a template) to the objects built.
struct SceneBuilder::Scope : LoadContext {
  std::string file;
  AssetLibrary* assets = nullptr;
  // Several objects may share a path, since siblings can have equal names. That is only an error
  // once a field refers to the path, so the list is kept and judged in resolveObject().
  std::unordered_map<std::string, std::vector<Object*>> byPath;

  // Null is a valid reference to no object; any other non-string is an error. The lookup is
  // complete only after the whole tree is built, hence the queue in pending_.
  Object* resolveObject(const Json& ref) override {
    if (ref.is_null()) return nullptr;
    if (!ref.is_string()) throw FieldError("expected the path of an object in " + file + ", got " + detail::jsonKind(ref));
    const auto& path = ref.get_ref<const std::string&>();
    auto it = byPath.find(path);
    if (it == byPath.end()) throw FieldError("refers to " + inQuotes(path) + ", which is not an object of " + file);
    if (it->second.size() > 1) {
      throw FieldError("refers to " + inQuotes(path) + ", which names " + std::to_string(it->second.size()) +
                       " objects; give them different names");
    }
    return it->second.front();
  }
  std::shared_ptr<Asset> loadAsset(std::string_view kind, const std::string& path) override {
    if (!assets) throw FieldError("assets cannot be loaded here");
    try {
      return assets->load(kind, path);
    } catch (const AssetError& e) {
      throw FieldError(e.what());
    }
  }
};

/// Field values waiting to be read into a component once every object exists.
struct SceneBuilder::Pending {
  Component* component;
  const Json* fields;
  Scope* scope;  ///< where the values' references resolve
  /// Messages name the object as builtOrder_[object] does, unless an override written
  /// in the file around a copy names it from there (`where`). Made only for a message:
  /// a level has thousands of components and, mostly, no problems.
  std::size_t object;
  std::string where;
};

// Turns to builtOrder_ only when p.where is empty, as overrides carry index 0 as a filler.
std::string SceneBuilder::whereOf(const Pending& p) const {
  const std::string& object = p.where.empty() ? builtOrder_[p.object].second : p.where;
  return object + ": component " + inQuotes(p.component->typeInfo()->name);
}

SceneBuilder::SceneBuilder(World& world, AssetLibrary* assets) : world_(world), assets_(assets) {}
SceneBuilder::~SceneBuilder() = default;

SceneBuilder::Scope& SceneBuilder::newScope(const std::string& file) {
  // Each Scope is allocated on its own, so the references held by callers and the pointers in
  // pending_ stay valid while scopes_ grows.
  scopes_.push_back(std::make_unique<Scope>());
  scopes_.back()->file = file;
  scopes_.back()->assets = assets_;
  return *scopes_.back();
}

std::string SceneBuilder::Shown::where() const {
  return whereObject(file, path) + note;
}

// Creates the object, queues its components' fields, then descends into the children. scopePath is
// the path references use within the file, and shown is the path messages print; the two part ways
// inside a template copy, where scopePath starts at the template's root name.
Object* SceneBuilder::buildObject(const ObjectDesc& desc, Object* parent, Scope& scope, const std::string& scopePath,
                                  const Shown& shown) {
  if (desc.instanceOf) return buildInstance(desc, parent, scope, scopePath, shown);
  Object& o = world_.createUnfinished(desc.name, parent);
  built_.insert(&o);
  const std::size_t index = builtOrder_.size();
  builtOrder_.emplace_back(&o, shown.where());
  o.setTag(desc.tag);
  o.setLayer(desc.layer);
  o.setActive(desc.active);
  o.setLocalPosition(desc.position);
  o.setLocalRotation(desc.rotation);
  o.setLocalScale(desc.scale);
  scope.byPath[scopePath].push_back(&o);
  for (const ComponentDesc& c : desc.components) {
    Component& made = o.addComponent(c.type->create(), c.type->hookMask);
    made.setEnabled(c.enabled);
    pending_.push_back({&made, &c.fields, &scope, index, {}});
  }
  for (const ObjectDesc& child : desc.children) {
    buildObject(child, &o, scope, scopePath + "/" + child.name, {shown.file, shown.path + "/" + child.name, shown.note});
  }
  return &o;
}

// Builds the template's tree in a scope of its own, so its internal references find this copy's
// objects, then lays the instance's own values over the root. Name, position and rotation are
// always replaced; tag, layer, active and scale only where the instance sets them.
Object* SceneBuilder::buildInstance(const ObjectDesc& desc, Object* parent, Scope& scope,
                                    const std::string& scopePath, const Shown& shown) {
  const Template& t = *desc.instanceOf;
  Scope& inner = newScope(t.file());
  // Problems inside a copy are shown where the scene placed it, naming the template.
  const Shown innerShown{shown.file, shown.path, shown.note.empty() ? " (template " + inQuotes(t.file()) + ")" : shown.note};
  Object* root = buildObject(t.root(), parent, inner, t.root().name, innerShown);
  root->setName(desc.name);
  if (desc.setsTag) root->setTag(desc.tag);
  if (desc.setsLayer) root->setLayer(desc.layer);
  if (desc.setsActive) root->setActive(desc.active);
  if (desc.setsScale) root->setLocalScale(desc.scale);
  root->setLocalPosition(desc.position);
  root->setLocalRotation(desc.rotation);
  // The copy's objects are reachable from the outer file under the instance's name.
  const std::size_t rootLen = t.root().name.size();
  for (const auto& [path, objects] : inner.byPath) {
    // Inner keys start with the template root's name, which is swapped for the instance's path.
    // With root "Crate" placed at "Yard/Box", "Crate/Lid" loses 5 characters and becomes
    // "Yard/Box/Lid". Nested copies have already been merged into inner by then, so their objects
    // come along too.
    auto& slot = scope.byPath[scopePath + path.substr(rootLen)];
    slot.insert(slot.end(), objects.begin(), objects.end());
  }
  for (const OverrideDesc& ov : desc.overrides) {
    Object* target = ov.object.empty() ? root : root->findDescendant(ov.object);
    Component* c = nullptr;
    if (target) {
      for (const auto& comp : target->components()) {
        if (comp->typeInfo() == ov.type) c = comp.get();
      }
    }
    // The parser checked the path and type against the template.
    if (!c) continue;
    const Shown at{shown.file, ov.object.empty() ? shown.path : shown.path + "/" + ov.object, shown.note};
    // Queued after the copy's own fields, so readFields() applies it last and the override wins.
    // It gets the outer scope because its references are written in the outer file.
    pending_.push_back({c, &ov.fields, &scope, 0, at.where()});
  }
  return root;
}

// Runs once the whole tree exists, so a reference may point to an object that comes later in the
// file. A field that fails is reported and the rest are still read.
void SceneBuilder::readFields(Result& result) {
  for (const Pending& p : pending_) {
    const TypeInfo& type = *p.component->typeInfo();
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      const FieldInfo* f = type.field(it.key());
      if (!f || !f->read) continue;  // reported by the parser
      try {
        f->read(*p.component, *it, *p.scope);
      } catch (const std::exception& e) {
        result.problems.push_back(whereOf(p) + ": field " + inQuotes(it.key()) + ": " + e.what());
      }
    }
  }
}

void SceneBuilder::checkRequired(Result& result) {
  // A field counts as set by the last value written for it (a scene's override can
  // fill what its template left empty).
  std::unordered_map<const Component*, std::unordered_map<std::string, const Json*>> set;
  // The first entry of a component comes from buildObject(), so the message names the object as
  // built and not an override; order keeps the reports in build order instead of hash order.
  std::unordered_map<const Component*, const Pending*> first;
  std::vector<const Component*> order;
  for (const Pending& p : pending_) {
    const auto& fields = p.component->typeInfo()->fields;
    if (std::none_of(fields.begin(), fields.end(), [](const FieldInfo& f) { return f.required; })) continue;
    if (first.emplace(p.component, &p).second) order.push_back(p.component);
    // Later entries overwrite earlier ones, so an override that writes "" over a template's value
    // makes the field count as empty.
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) set[p.component][it.key()] = &*it;
  }
  for (const Component* c : order) {
    for (const FieldInfo& f : c->typeInfo()->fields) {
      if (!f.required) continue;
      auto it = set[c].find(f.name);
      if (it == set[c].end() || isEmptyValue(*it->second)) {
        result.problems.push_back(whereOf(*first[c]) + ": field " + inQuotes(f.name) + ": required, but the scene leaves it empty");
      }
    }
  }
}

// Must follow readFields(), as the hooks are handed the filled component. The seen set keeps a
// component with overrides from being checked once per queue entry. validateInScene is skipped for
// a template build, which passes no scene.
void SceneBuilder::checkHooks(Result& result, const SceneData* scene) {
  std::unordered_set<const Component*> seen;
  for (const Pending& p : pending_) {
    if (!seen.insert(p.component).second) continue;
    const TypeInfo& type = *p.component->typeInfo();
    try {
      std::vector<std::string> problems;
      if (type.validate) problems = type.validate(*p.component);
      if (scene && type.validateInScene) {
        const auto more = type.validateInScene(*p.component, SceneCheckContext{scene->name});
        problems.insert(problems.end(), more.begin(), more.end());
      }
      for (const std::string& problem : problems) result.problems.push_back(whereOf(p) + ": " + problem);
    } catch (const std::exception& e) {
      result.problems.push_back(whereOf(p) + ": check failed: " + e.what());
    }
  }
}

// Climbs by each object's own flag through what this build made. At the first ancestor from before
// the build, that object's activeInHierarchy() settles the rest.
bool SceneBuilder::willBeActive(const Object& o) const {
  for (const Object* at = &o; at; at = at->parent()) {
    if (!built_.count(at)) return at->activeInHierarchy();
    if (!at->activeSelf()) return false;
  }
  return true;
}

void SceneBuilder::checkPartners(Result& result) {
  // Candidates: what this build makes active, and what survives from before
  // (persistent objects, or the parent a copy goes under).
  std::vector<const Object*> candidates;
  for (Object* o : world_.allObjects()) {
    if (built_.count(o) ? willBeActive(*o) : (o->activeInHierarchy() && o->root()->persistent())) {
      candidates.push_back(o);
    }
  }
  auto findActive = [&](auto pred) {
    return std::any_of(candidates.begin(), candidates.end(), [&](const Object* o) { return pred(*o); });
  };
  // Where no "Camera" type is registered, the tag alone satisfies the MainCamera partner.
  const bool haveCameraType = world_.types() && world_.types()->find("Camera");
  std::unordered_set<const Component*> seen;
  for (const Pending& p : pending_) {
    if (!seen.insert(p.component).second) continue;
    const Object& self = p.component->object();
    for (const PartnerInfo& partner : p.component->typeInfo()->partners) {
      std::string missing;
      switch (partner.kind) {
        case PartnerInfo::Kind::ObjectNamed:
          if (!findActive([&](const Object& o) { return o.name() == partner.name; }))
            missing = "an active object named " + inQuotes(partner.name);
          break;
        case PartnerInfo::Kind::ObjectTagged:
          if (!findActive([&](const Object& o) { return o.tag() == partner.name; }))
            missing = "an active object tagged " + inQuotes(partner.name);
          break;
        case PartnerInfo::Kind::ComponentOnSelf:
          if (!hasType(self, partner.name)) missing = "a " + inQuotes(partner.name) + " component on its own object";
          break;
        case PartnerInfo::Kind::ComponentInChildren:
          if (!hasTypeBelow(self, partner.name))
            missing = "a " + inQuotes(partner.name) + " component on its object or below it";
          break;
        case PartnerInfo::Kind::ComponentOnNamed:
          if (!findActive([&](const Object& o) { return o.name() == partner.name && hasType(o, partner.component); }))
            missing = "an active object named " + inQuotes(partner.name) + " with a " + inQuotes(partner.component) +
                      " component";
          break;
        case PartnerInfo::Kind::MainCamera:
          if (!findActive([&](const Object& o) {
                return o.tag() == "MainCamera" && (!haveCameraType || hasType(o, "Camera"));
              }))
            missing = "an active camera tagged \"MainCamera\"";
          break;
      }
      if (!missing.empty()) result.problems.push_back(whereOf(p) + ": needs " + missing + ", and the scene has none");
    }
  }
}

// Runs the registry's checks over each built object, including those without components, which the
// pending_ loops never meet. Fresh findings per object keep each message under the right path.
void SceneBuilder::checkObjects(Result& result) {
  const TypeRegistry* types = world_.types();
  if (!types || types->objectChecks().empty()) return;
  for (const auto& [object, where] : builtOrder_) {
    ObjectFindings found;
    for (const ObjectCheck& check : types->objectChecks()) check(*object, found);
    for (const std::string& p : found.problems) result.problems.push_back(where + ": " + p);
    for (const std::string& w : found.warnings) result.warnings.push_back(where + ": " + w);
  }
}

SceneBuilder::Result SceneBuilder::buildScene(const SceneData& scene, Options options) {
  Result result;
  Scope& scope = newScope(scene.file);
  for (const ObjectDesc& root : scene.roots) {
    result.roots.push_back(buildObject(root, nullptr, scope, root.name, {scene.file, root.name, ""}));
  }
  readFields(result);
  if (options.checkRequired) checkRequired(result);
  checkHooks(result, &scene);
  if (options.checkPartners) checkPartners(result);
  checkObjects(result);
  return result;
}

// Like buildScene(), but for one root placed under parent, which may be null. References resolve
// inside the template's file, and hooks that need a scene are not run.
SceneBuilder::Result SceneBuilder::buildTemplate(const Template& templ, Object* parent, Options options) {
  Result result;
  Scope& scope = newScope(templ.file());
  result.roots.push_back(
      buildObject(templ.root(), parent, scope, templ.root().name, {templ.file(), templ.root().name, ""}));
  readFields(result);
  if (options.checkRequired) checkRequired(result);
  checkHooks(result, nullptr);
  if (options.checkPartners) checkPartners(result);
  checkObjects(result);
  return result;
}

}  // namespace tiptoe
