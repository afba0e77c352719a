/*
 * Reads the simulated ads' settings from JSON and looks them up by id. parse builds the fallback
 * first and then each listed id on top of a copy of it, with parseAd checking every key and value.
 * Bad input throws, so no half-read configuration is returned.
 */
#include "engine/ads/SimulatedAdsConfig.h"

#include <cmath>
#include <stdexcept>

namespace tiptoe {

namespace {

struct NumberKey {
  const char* name;
  double SimulatedAd::*member;
  double max;
};

// The member pointers let one loop check and store every setting; a new numeric field needs a row
// here to be accepted.
constexpr NumberKey kKeys[] = {
    {"fillRate", &SimulatedAd::fillRate, 1.0},          {"loadSeconds", &SimulatedAd::loadSeconds, 600.0},
    {"completed", &SimulatedAd::completed, 1e6},        {"skipped", &SimulatedAd::skipped, 1e6},
    {"failed", &SimulatedAd::failed, 1e6},              {"lengthSeconds", &SimulatedAd::lengthSeconds, 600.0},
    {"closeAfterSeconds", &SimulatedAd::closeAfterSeconds, 600.0},
};

SimulatedAd parseAd(const std::string& id, const nlohmann::json& json, SimulatedAd ad) {
  if (!json.is_object()) throw std::invalid_argument("\"" + id + "\" is not an object");
  for (const auto& [key, value] : json.items()) {
    const NumberKey* known = nullptr;
    for (const NumberKey& k : kKeys) {
      if (key == k.name) known = &k;
    }
    if (!known) throw std::invalid_argument("\"" + id + "\": unknown key \"" + key + "\"");
    // A value that is not a number becomes -1 and so fails the same range check as a negative one.
    const double v = value.is_number() ? value.get<double>() : -1.0;
    if (!std::isfinite(v) || v < 0.0 || v > known->max) {
      throw std::invalid_argument("\"" + id + "\": \"" + key + "\" is not a number from 0 to " +
                                  std::to_string(static_cast<int>(known->max)));
    }
    ad.*known->member = v;
  }
  // Checked after merging: an id that sets completed to 0 is refused if skipped and failed are 0
  // in the fallback too.
  if (ad.completed + ad.skipped + ad.failed <= 0.0) {
    throw std::invalid_argument("\"" + id + "\": completed, skipped and failed are all 0");
  }
  return ad;
}

}  // namespace

const SimulatedAd& SimulatedAdsConfig::forId(const std::string& id) const {
  const auto it = byId.find(id);
  return it == byId.end() ? fallback : it->second;
}

SimulatedAdsConfig SimulatedAdsConfig::parse(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("is not an object");
  SimulatedAdsConfig config;
  if (const auto d = json.find("default"); d != json.end()) config.fallback = parseAd("default", *d, {});
  for (const auto& [id, value] : json.items()) {
    if (id == "default" || id == "//") continue;
    // With a default fillRate of 0.5, an entry giving only loadSeconds 3 keeps 0.5 and takes 3.
    config.byId[id] = parseAd(id, value, config.fallback);
  }
  return config;
}

}  // namespace tiptoe
