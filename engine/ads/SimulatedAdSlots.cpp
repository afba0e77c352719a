/*
 * Keeps one slot per ad id and the queue of calls waiting for the next frame. load sets a due
 * time, deliver settles the loads that are due and queues their results, then runs the queue in
 * order. A filled slot stays ready until take empties it.
 */
#include "engine/ads/SimulatedAdSlots.h"

#include "engine/core/Component.h"

namespace tiptoe {

SimulatedAdSlots::SimulatedAdSlots(SimulatedAdsConfig config, std::uint64_t seed)
    : config_(std::move(config)), random_(seed) {}

void SimulatedAdSlots::load(const std::string& id, double now, std::function<void(bool)> done) {
  Slot& slot = slots_[id];
  if (slot.loaded) {
    // Already there: the network answers at once, as a real one does.
    post(nullptr, [done] { done(true); });
    return;
  }
  if (slot.loading) return;
  slot.loading = true;
  slot.due = now + ad(id).loadSeconds;
  slot.done = std::move(done);
}

bool SimulatedAdSlots::ready(const std::string& id) const {
  const auto it = slots_.find(id);
  return it != slots_.end() && it->second.loaded;
}

bool SimulatedAdSlots::take(const std::string& id) {
  const auto it = slots_.find(id);
  if (it == slots_.end() || !it->second.loaded) return false;
  it->second.loaded = false;
  return true;
}

SimulatedOutcome SimulatedAdSlots::drawOutcome(const std::string& id) {
  const SimulatedAd& a = ad(id);
  const float total = static_cast<float>(a.completed + a.skipped + a.failed);
  const float pick = random_.range(0.0f, total);
  // With weights 1, 0.5 and 0.5 a pick of 1.2 out of 2 passes completed and falls below 1.5, so it
  // is skipped. The weight tests after each "or" keep a pick equal to the total from choosing an
  // outcome of weight 0.
  if (pick < static_cast<float>(a.completed) || a.skipped + a.failed <= 0.0) return SimulatedOutcome::Completed;
  if (pick < static_cast<float>(a.completed + a.skipped) || a.failed <= 0.0) return SimulatedOutcome::Skipped;
  return SimulatedOutcome::Failed;
}

void SimulatedAdSlots::post(Component* owner, std::function<void()> fn) {
  queue_.push_back({owner != nullptr, Ref<Component>(owner), std::move(fn)});
}

void SimulatedAdSlots::deliver(double now) {
  // The map is walked in id order, so loads due together draw from the random stream in a
  // repeatable order.
  for (auto& [id, slot] : slots_) {
    if (!slot.loading || slot.due > now) continue;
    slot.loading = false;
    const double fill = ad(id).fillRate;
    // A fill rate of 1 never draws, so a fully filled ad costs the stream nothing.
    slot.loaded = fill >= 1.0 || (fill > 0.0 && random_.range(0.0f, 1.0f) < static_cast<float>(fill));
    post(nullptr, [done = std::move(slot.done), filled = slot.loaded] { done(filled); });
    slot.done = nullptr;
  }
  // Swapped out first because the calls may post again, which would otherwise grow the vector
  // being walked.
  std::vector<Posted> now_due;
  now_due.swap(queue_);
  for (Posted& p : now_due) {
    if (p.guarded && !p.owner) continue;
    p.fn();
  }
}

}  // namespace tiptoe
