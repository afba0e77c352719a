/*
 * Turns the project's "physics" section into gravity and a table of which layer pairs collide.
 * Reading starts from the defaults and replaces what parses, so a bad entry costs a log line and
 * leaves the rest in force. Layer names become indices during the call, so renaming layers later
 * means reading the section again.
 */
#include "engine/physics/PhysicsSettings.h"

#include <string>

#include "engine/core/LayerNames.h"
#include "engine/core/Log.h"

namespace tiptoe {

void PhysicsSettings::setLayersCollide(int a, int b, bool on) {
  // Masking keeps index and shift within 0 to 31, so 33 lands on layer 1. Both rows are written to
  // keep the table symmetric: switching off 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
  const auto ia = static_cast<std::size_t>(a & 31);
  const auto ib = static_cast<std::size_t>(b & 31);
  if (on) {
    collides[ia] |= 1u << ib;
    collides[ib] |= 1u << ia;
  } else {
    collides[ia] &= ~(1u << ib);
    collides[ib] &= ~(1u << ia);
  }
}

namespace {

bool readGravity(const nlohmann::json& g, Vec3& out) {
  if (!g.is_array() || g.size() != 3) return false;
  Vec3 v;
  for (int i = 0; i < 3; ++i) {
    if (!g[static_cast<std::size_t>(i)].is_number()) return false;
    v[i] = g[static_cast<std::size_t>(i)].get<float>();
  }
  if (!isFinite(v)) return false;
  // Written only once all three numbers pass, so a failed read leaves the caller's default
  // gravity.
  out = v;
  return true;
}

}  // namespace

PhysicsSettings PhysicsSettings::fromJson(const nlohmann::json& section, const LayerNames& layers, Log& log) {
  PhysicsSettings s;
  if (section.is_null()) return s;
  if (!section.is_object()) {
    log.write("project settings: \"physics\" must be an object; using the default physics settings");
    return s;
  }
  if (auto g = section.find("gravity"); g != section.end() && !readGravity(*g, s.gravity)) {
    log.write("project settings: physics.gravity must be three finite numbers; using [0, -9.81, 0]");
  }
  auto pairs = section.find("ignoreLayerPairs");
  if (pairs == section.end()) return s;
  if (!pairs->is_array()) {
    log.write("project settings: physics.ignoreLayerPairs must be a list of [layer, layer] pairs");
    return s;
  }
  for (std::size_t i = 0; i < pairs->size(); ++i) {
    const auto& p = (*pairs)[i];
    const std::string where = "project settings: physics.ignoreLayerPairs[" + std::to_string(i) + "]";
    if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
      log.write(where + " must be two layer names");
      continue;
    }
    const auto a = layers.layerIndex(p[0].get<std::string>());
    const auto b = layers.layerIndex(p[1].get<std::string>());
    if (!a || !b) {
      // With both names unknown, only the first is reported.
      log.write(where + ": unknown layer \"" + (a ? p[1] : p[0]).get<std::string>() + "\"");
      continue;
    }
    s.setLayersCollide(*a, *b, false);
  }
  return s;
}

}  // namespace tiptoe
