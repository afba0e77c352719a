/*
 * Parses a comma-separated list of names into items, then on each sample looks every item up again
 * in the world by path and prints the values that differ from the ones kept in `last`. Parsing
 * checks component types and fields against the registry, so sampling can use the field lookup
 * without a null test. Object paths are only checked for empty names, because an object may be
 * missing at one sample and present at the next.
 */
#include "engine/app/Trace.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace tiptoe {

namespace {
// Keeps empty pieces: "a,,b" gives "a", "", "b", and an empty string gives one empty piece. The
// result therefore has at least one element, which lets parse call back() on it.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const auto next = s.find(sep, at);
    out.push_back(s.substr(at, next == std::string::npos ? next : next - at));
    if (next == std::string::npos) return out;
    at = next + 1;
  }
}

// Adding 0.0 turns a negative zero into a plain one: -0.0004 rounds to -0.0 and would otherwise
// print with its sign.
double milli(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

std::string join(const std::vector<std::string>& parts, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += (i ? "/" : "") + parts[i];
  return out;
}
}  // namespace

Trace Trace::parse(const std::string& names, const TypeRegistry& types) {
  Trace trace;
  for (const std::string& entry : split(names, ',')) {
    if (entry.empty()) continue;
    const auto bad = [&](const std::string& why) {
      return std::invalid_argument("--trace \"" + entry + "\": " + why);
    };
    std::vector<std::string> parts = split(entry, '/');
    Item item;
    item.entry = entry;
    if (const auto dot = parts.back().find('.'); dot != std::string::npos) {
      // "Player/FirstPersonController.levelWon"
      const std::string last = parts.back();
      parts.back() = last.substr(0, dot);
      parts.push_back(last.substr(dot + 1));
    }
    const bool objectKey = parts.back() == "active" || parts.back() == "position" || parts.back() == "forward";
    // A registered type name before the key wins: "Player/Door/active" is a field of component
    // Door if such a type exists, else the flag of the object "Player/Door".
    if (parts.size() >= 2 && objectKey && !types.find(parts[parts.size() - 2])) {
      item.objectPath = join(parts, parts.size() - 1);
      item.field = parts.back();
    } else {
      if (parts.size() < 3) throw bad("expected OBJECT/Component/field, OBJECT/active, OBJECT/position or OBJECT/forward");
      item.component = parts[parts.size() - 2];
      item.field = parts.back();
      item.objectPath = join(parts, parts.size() - 2);
      const TypeInfo* type = types.find(item.component);
      if (!type) throw bad("no component type \"" + item.component + "\"");
      if (!type->field(item.field)) throw bad("component type \"" + item.component + "\" has no field \"" + item.field + "\"");
    }
    for (const std::string& p : split(item.objectPath, '/')) {
      if (p.empty()) throw bad("empty object name in the path");
    }
    trace.items_.push_back(std::move(item));
  }
  return trace;
}

void Trace::sample(World& world, std::ostream& out) {
  nlohmann::json changed = nlohmann::json::object();
  for (Item& item : items_) {
    nlohmann::json value;
    if (Object* o = world.findPath(item.objectPath)) {
      if (item.component.empty() && item.field == "position") {
        // Rounded to the millimetre: a route is read by eye, and a float's last digits
        // would print a line every frame for a player standing still.
        const Vec3 p = o->position();
        value = {milli(p.x), milli(p.y), milli(p.z)};
      } else if (item.component.empty() && item.field == "forward") {
        const Vec3 f = o->forward();
        value = {milli(f.x), milli(f.y), milli(f.z)};
      } else if (item.component.empty()) {
        value = o->activeSelf();
      } else {
        for (const auto& c : o->components()) {
          // The first live match is taken, so a second component of the same type on the object is
          // not traced.
          if (c->isDestroyRequested() || !c->typeInfo() || c->typeInfo()->name != item.component) continue;
          value = c->typeInfo()->field(item.field)->write(*c);
          break;
        }
      }
    }
    // A missing object gives null, which equals the initial `last`; `first_` is what gets it into
    // the first line.
    if (first_ || value != item.last) changed[item.entry] = value;
    item.last = std::move(value);
  }
  if (!first_ && changed.empty()) return;
  first_ = false;
  const Time& t = world.time();
  nlohmann::json line = {{"frame", t.frameCount}, {"time", t.gameTime}, {"values", std::move(changed)}};
  // With `replace`, a string holding invalid UTF-8 is printed with substitute characters; the
  // default handler would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace tiptoe
