/*
 * Plays the mediation SDK inside the process, with events broadcast to subscribers. Loads and
 * shows work on the shared slots, and their results go through raise, which queues the event and
 * picks the handlers only when it goes out. frameBegin drives all of it: it drops the handlers of
 * owners that are gone, then delivers. Initialization is an event like the others, under a number
 * of its own.
 */
#include "engine/ads/SimulatedMediation.h"

#include <algorithm>
#include <memory>

#include "engine/ads/AdCover.h"
#include "engine/app/AppServices.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tiptoe {

namespace {
// raise matches handlers by number alone, so no ad event's key may equal this one.
constexpr int kInitialized = -1;
std::string stripOwner(const std::string& unit) { return "mediation banner " + unit; }
}  // namespace

SimulatedMediation::SimulatedMediation(World& world, AppServices* app, SimulatedAdsConfig config, std::uint64_t seed,
                                       bool headless)
    : world_(world), app_(app), slots_(std::move(config), seed), headless_(headless) {}

void SimulatedMediation::initialize() {
  initialized_ = !sdkKey_.empty();
  // Handlers are looked up at delivery, so one added after this call but before the next frame's
  // delivery still hears it. Without a key no event is raised.
  if (initialized_) raise(kInitialized, {});
}

SimulatedMediation::HandlerId SimulatedMediation::onInitialized(Component* owner, std::function<void()> handler) {
  return add(kInitialized, owner, [handler](const MediationEvent&) {
    if (handler) handler();
  });
}

void SimulatedMediation::createBanner(const std::string& unit, BannerPosition) { createdBanners_.insert(unit); }
void SimulatedMediation::setBannerBackground(const std::string&, BannerColor) {}

// The strip is named after the unit, so hiding one unit's banner leaves the others' strips alone.
// Hiding does not forget the creation, and the unit can be shown again.
void SimulatedMediation::showBanner(const std::string& unit) {
  // The SDK fills its banner by itself; one that was never created shows nothing.
  if (!initialized_ || !createdBanners_.count(unit)) return;
  shownBanners_.insert(unit);
  if (app_) app_->showStrip({stripOwner(unit), "Banner ad (mediation)"});
}

void SimulatedMediation::hideBanner(const std::string& unit) {
  shownBanners_.erase(unit);
  if (app_) app_->hideStrip(stripOwner(unit));
}

void SimulatedMediation::load(const std::string& unit, bool rewarded) {
  // Counts requests, not results: a load refused before initialization, or one made while another
  // is running, is counted too.
  ++loadsAskedFor_[unit];
  const int loaded = rewarded ? key(RewardedEvent::Loaded) : key(InterstitialEvent::Loaded);
  const int failed = rewarded ? key(RewardedEvent::LoadFailed) : key(InterstitialEvent::LoadFailed);
  if (!initialized_) {
    raise(failed, {unit, -1, "the SDK is not initialized"});
    return;
  }
  // The slot's callback runs during a delivery and raise queues again, so the event reaches
  // handlers one delivery after the load settles.
  slots_.load(unit, world_.time().unscaledTime, [this, unit, loaded, failed](bool filled) {
    if (filled) {
      raise(loaded, {unit});
    } else {
      raise(failed, {unit, 204, "no fill"});
    }
  });
}

void SimulatedMediation::show(const std::string& unit, bool rewarded) {
  const int displayFailed = rewarded ? key(RewardedEvent::DisplayFailed) : key(InterstitialEvent::DisplayFailed);
  const int hidden = rewarded ? key(RewardedEvent::Hidden) : key(InterstitialEvent::Hidden);
  // take both tests and uses up the ad, so a show that then fails to display still needs a new
  // load.
  if (!slots_.take(unit)) return raise(displayFailed, {unit, -23, "the ad is not ready"});
  const SimulatedOutcome outcome = slots_.drawOutcome(unit);
  if (outcome == SimulatedOutcome::Failed || (app_ && app_->suspended())) {
    return raise(displayFailed, {unit, -5001, "the ad could not be displayed"});
  }
  const SimulatedAd& ad = slots_.ad(unit);
  // The values follow the field order of Plan; the two times are both doubles, and swapping them
  // would compile without complaint.
  AdCover::Plan plan{rewarded ? AdCover::Kind::Rewarded : AdCover::Kind::Interstitial, "mediation", unit,
                     ad.lengthSeconds, ad.closeAfterSeconds, headless_, outcome == SimulatedOutcome::Skipped};
  auto cover = std::make_shared<AdCover>(plan, [this, unit, rewarded, hidden](AdShowState state) {
    // Queued before Hidden, so handlers learn of the reward first. A rewarded ad closed early
    // raises Hidden alone.
    if (rewarded && state == AdShowState::Completed) raise(key(RewardedEvent::ReceivedReward), {unit, 0, "", "coins", 1});
    raise(hidden, {unit});
  });
  if (app_) app_->suspend(cover);
  // Interstitials have no Displayed event; for them a successful show is first reported by Hidden.
  if (rewarded) raise(key(RewardedEvent::Displayed), {unit});
}

SimulatedMediation::HandlerId SimulatedMediation::subscribe(InterstitialEvent event, Component* owner, Handler handler) {
  return add(key(event), owner, std::move(handler));
}

SimulatedMediation::HandlerId SimulatedMediation::subscribe(RewardedEvent event, Component* owner, Handler handler) {
  return add(key(event), owner, std::move(handler));
}

SimulatedMediation::HandlerId SimulatedMediation::add(int event, Component* owner, Handler handler) {
  const HandlerId id = nextId_++;
  subscriptions_.push_back({id, event, owner != nullptr, Ref<Component>(owner), std::move(handler)});
  return id;
}

void SimulatedMediation::unsubscribe(HandlerId id) {
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

// Leaves out handlers whose owner is gone even before the next frameBegin removes them.
std::size_t SimulatedMediation::handlerCount() const {
  return static_cast<std::size_t>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                                [](const Subscription& s) { return !s.guarded || s.owner; }));
}

int SimulatedMediation::loadsAskedFor(const std::string& unit) const {
  const auto it = loadsAskedFor_.find(unit);
  return it == loadsAskedFor_.end() ? 0 : it->second;
}

void SimulatedMediation::raise(int event, MediationEvent e) {
  slots_.post(nullptr, [this, event, e] {
    // The handlers as they stand when the event goes out; one may remove itself or
    // others while it runs, and a removed one is not called.
    std::vector<HandlerId> ids;
    for (const Subscription& s : subscriptions_) {
      if (s.event == event) ids.push_back(s.id);
    }
    for (HandlerId id : ids) {
      // Looked up afresh by id for each call, since a handler may subscribe or unsubscribe and so
      // move the stored entries.
      const auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                                   [id](const Subscription& s) { return s.id == id; });
      if (it == subscriptions_.end() || (it->guarded && !it->owner)) continue;
      // The copy keeps the function alive while it runs, even if it removes its own subscription.
      Handler handler = it->handler;
      handler(e);
    }
  });
}

void SimulatedMediation::frameBegin(World&) {
  // Done before delivery, when this method has no handler running.
  std::erase_if(subscriptions_, [](const Subscription& s) { return s.guarded && !s.owner; });
  slots_.deliver(world_.time().unscaledTime);
}

}  // namespace tiptoe
