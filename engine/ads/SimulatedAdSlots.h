#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdsConfig.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace tiptoe {

class Component;

/// How a simulated show is to end, drawn from the ad's outcome weights.
enum class SimulatedOutcome { Completed, Skipped, Failed };

/// What both simulated networks share: per id, a load that fills or not after its
/// latency, one loaded ad that a show uses up, and outcome draws; plus the queue
/// through which every result reaches the game inside a later frame. Draws come from
/// a stream of their own, so ads never shift what the game's seeded stream gives.
class SimulatedAdSlots {
 public:
  SimulatedAdSlots(SimulatedAdsConfig config, std::uint64_t seed);

  /// Starts a load of `id` at `now`; `done(filled)` is queued once it is due. A load
  /// while one is running or an ad is ready changes nothing and reports nothing new.
  void load(const std::string& id, double now, std::function<void(bool filled)> done);
  bool ready(const std::string& id) const;
  /// Uses up the loaded ad of `id`; false when none was ready.
  bool take(const std::string& id);
  SimulatedOutcome drawOutcome(const std::string& id);
  const SimulatedAd& ad(const std::string& id) const { return config_.forId(id); }

  /// Queues `fn` for the next delivery; it is dropped if `owner` is gone by then.
  void post(Component* owner, std::function<void()> fn);
  /// Finishes the loads due at `now`, then runs everything queued (and whatever
  /// those calls queue in turn goes out at the next delivery).
  void deliver(double now);

 private:
  struct Slot {
    bool loading = false;
    bool loaded = false;
    double due = 0.0;
    std::function<void(bool)> done;
  };
  struct Posted {
    bool guarded;
    Ref<Component> owner;
    std::function<void()> fn;
  };

  SimulatedAdsConfig config_;
  Random random_;
  std::map<std::string, Slot> slots_;
  std::vector<Posted> queue_;
};

}  // namespace tiptoe
