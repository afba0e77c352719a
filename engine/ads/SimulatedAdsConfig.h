#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace tiptoe {

/// How one simulated ad behaves: whether a load fills, how long it takes, and how a
/// show ends. The outcome weights need not add up to 1.
struct SimulatedAd {
  double fillRate = 1.0;       ///< 0..1, the share of loads that fill
  double loadSeconds = 1.0;    ///< from the load call to its result
  double completed = 1.0;      ///< weight of a show watched to the end
  double skipped = 0.0;        ///< weight of a show closed early (headless: at half length)
  double failed = 0.0;         ///< weight of a show that fails to start
  double lengthSeconds = 5.0;  ///< how long the ad runs
  double closeAfterSeconds = 5.0;  ///< interstitials: when the close button appears
};

/// The simulated networks' behaviour per placement or ad unit, with a fallback for
/// every id not listed.
struct SimulatedAdsConfig {
  SimulatedAd fallback;
  std::map<std::string, SimulatedAd> byId;

  const SimulatedAd& forId(const std::string& id) const;

  /// Reads `{"default": {...}, "<id>": {...}}` with the keys of SimulatedAd; throws
  /// std::invalid_argument naming the id and the key.
  static SimulatedAdsConfig parse(const nlohmann::json& json);
};

}  // namespace tiptoe
