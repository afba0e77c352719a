/*
 * Plays the primary ad network inside the process. Loads and banner loads go into the shared
 * slots, which settle them by time and by chance; a show uses up a loaded slot and puts an AdCover
 * over the game. Listeners are not called from inside the request: results wait in the slots'
 * queue until frameBegin delivers them. Component listeners are watched through a Ref, so a result
 * for one that is gone is dropped.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <memory>

#include "engine/ads/AdCover.h"
#include "engine/app/AppServices.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tiptoe {

namespace {
// A listener that is a component hears nothing once it is gone.
Component* ownerOf(void* listener, Component* asComponent) { return listener ? asComponent : nullptr; }
// The cast finds at run time whether the listener is also a Component. One that is not gives null
// and is posted unguarded, so it has to stay alive until its results are delivered.
template <class L>
Component* componentOf(L* listener) {
  return ownerOf(listener, dynamic_cast<Component*>(listener));
}
constexpr const char* kStripOwner = "primary banner";
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(World& world, AppServices* app, SimulatedAdsConfig config, std::uint64_t seed,
                                       bool headless)
    : world_(world), app_(app), slots_(std::move(config), seed), headless_(headless) {}

// Loads and deliveries must read the same clock, since a load's due time is compared with the time
// given at delivery.
double SimulatedAdNetwork::now() const { return world_.time().unscaledTime; }

void SimulatedAdNetwork::initialize(const std::string& gameId, bool, AdInitListener* listener) {
  const bool ok = !gameId.empty();
  // Takes effect at once, also with a null listener, so a load made right after this call is
  // accepted before the listener has heard anything.
  initialized_ = ok;
  if (!listener) return;
  slots_.post(componentOf(listener), [listener, ok] {
    if (ok) {
      listener->OnInitializationComplete();
    } else {
      listener->OnInitializationFailed(AdInitError::InvalidArgument, "no game id");
    }
  });
}

void SimulatedAdNetwork::load(const std::string& placement, AdLoadListener* listener) {
  Component* owner = componentOf(listener);
  if (!initialized_) {
    if (listener) {
      slots_.post(owner, [listener, placement] {
        listener->OnAdFailedToLoad(placement, AdLoadError::NotInitialized, "the network is not initialized");
      });
    }
    return;
  }
  Ref<Component> guard(owner);
  slots_.load(placement, now(), [listener, placement, guard, owner](bool filled) {
    // A null owner means the listener is no component and is called unguarded; a set owner with an
    // empty guard means the component is gone. The raw owner pointer is only compared with null,
    // never followed.
    if (!listener || (owner && !guard)) return;
    if (filled) {
      listener->OnAdLoaded(placement);
    } else {
      listener->OnAdFailedToLoad(placement, AdLoadError::NoFill, "no ad to show for " + placement + " right now");
    }
  });
}

void SimulatedAdNetwork::show(const std::string& placement, AdShowListener* listener) {
  Component* owner = componentOf(listener);
  auto fail = [&](AdShowError error, std::string message) {
    // The inner lambda copies what it needs, because it runs in a later delivery, when the
    // references held by fail are no longer valid.
    if (listener) slots_.post(owner, [=] { listener->OnShowFailure(placement, error, message); });
  };
  if (!slots_.ready(placement)) return fail(AdShowError::NotReady, "placement " + placement + " is not loaded");
  // Tested before take, so an ad refused because the game is already suspended stays loaded for a
  // later show.
  if (app_ && app_->suspended()) return fail(AdShowError::AlreadyShowing, "another ad is on screen");
  // From here the ad is used up, even if the outcome drawn next is a failure; showing again needs
  // a new load.
  slots_.take(placement);
  const SimulatedOutcome outcome = slots_.drawOutcome(placement);
  if (outcome == SimulatedOutcome::Failed) return fail(AdShowError::VideoPlayerError, "the video could not be played");

  const SimulatedAd& ad = slots_.ad(placement);
  AdCover::Plan plan;
  // The primary network tells rewarded placements by name ("Rewarded_Android",
  // "Android_rewardedVideo"); everything else shows as an interstitial.
  plan.kind = placement.find("ewarded") != std::string::npos ? AdCover::Kind::Rewarded : AdCover::Kind::Interstitial;
  plan.network = "primary network";
  plan.id = placement;
  plan.lengthSeconds = ad.lengthSeconds;
  plan.closeAfterSeconds = ad.closeAfterSeconds;
  plan.headless = headless_;
  plan.skipWhenHeadless = outcome == SimulatedOutcome::Skipped;
  Ref<Component> guard(owner);
  auto cover = std::make_shared<AdCover>(plan, [this, listener, placement, owner, guard](AdShowState state) {
    // The ad may end after the scene that asked for it is gone (a level left while it
    // played): then there is no one to tell.
    if (!listener || (owner && !guard)) return;
    // Posted with the owner once more, since the component can still go away between the cover's
    // closing and the delivery.
    slots_.post(owner, [listener, placement, state] { listener->OnShowComplete(placement, state); });
  });
  if (app_) app_->suspend(cover);
  if (listener) slots_.post(owner, [listener, placement] { listener->OnShowStart(placement); });
}

void SimulatedAdNetwork::loadBanner(const std::string& placement, Component* owner, std::function<void()> loaded,
                                    std::function<void(const std::string&)> error) {
  bannerPlacement_ = placement;
  Ref<Component> guard(owner);
  slots_.load(placement, now(), [this, owner, guard, loaded, error, placement](bool filled) {
    // Recorded before the owner check, because the banner's state belongs to the network and must
    // be right even when the one who asked is gone.
    bannerLoaded_ = filled;
    if (owner && !guard) return;
    if (filled && loaded) loaded();
    if (!filled && error) error("no banner to show for " + placement + " right now");
  });
}

void SimulatedAdNetwork::showBanner(const std::string& placement, Component* owner, BannerShowCallbacks callbacks) {
  bannerPlacement_ = placement;
  // One flag covers every banner placement. Without a loaded banner nothing is drawn and no
  // callback is queued.
  if (!bannerLoaded_) return;
  bannerShown_ = true;
  if (app_) app_->showStrip({kStripOwner, "Banner ad (primary network)"});
  if (callbacks.shown) slots_.post(owner, callbacks.shown);
}

void SimulatedAdNetwork::hideBanner(bool destroy) {
  bannerShown_ = false;
  // With destroy false the flag stays set, so showBanner works again without another load.
  if (destroy) bannerLoaded_ = false;
  if (app_) app_->hideStrip(kStripOwner);
}

void SimulatedAdNetwork::frameBegin(World&) { slots_.deliver(now()); }

}  // namespace tiptoe
