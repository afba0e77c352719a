#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace tiptoe {

class Component;

/// The events of the mediation SDK's interstitials.
enum class InterstitialEvent { Loaded, LoadFailed, DisplayFailed, Hidden };
/// The events of its rewarded ads.
enum class RewardedEvent { Loaded, LoadFailed, Displayed, Clicked, RevenuePaid, Hidden, DisplayFailed, ReceivedReward };

/// What a mediation event carries: always the unit; failures an error code and
/// message; the received reward its label and amount.
struct MediationEvent {
  std::string unit;
  int errorCode = 0;
  std::string errorMessage;
  std::string rewardLabel;
  int rewardAmount = 0;
};

/// The mediation ad SDK, whose ads are named by ad unit identifier. Its events are
/// shared by all units: each event reaches every handler subscribed to it, given the
/// unit, and handlers compare the unit themselves if they care. Events come on the
/// main thread, inside a frame. A handler with an owner is dropped once the owner is
/// gone.
class MediationAds {
 public:
  using Handler = std::function<void(const MediationEvent&)>;
  using HandlerId = std::uint64_t;  ///< 0 is never an id

  virtual ~MediationAds() = default;

  virtual void setSdkKey(const std::string& key) = 0;
  /// No ad unit list; the initialized notification goes to every `onInitialized` handler.
  virtual void initialize() = 0;
  virtual HandlerId onInitialized(Component* owner, std::function<void()> handler) = 0;

  virtual void createBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void setBannerBackground(const std::string& unit, BannerColor colour) = 0;
  virtual void showBanner(const std::string& unit) = 0;
  virtual void hideBanner(const std::string& unit) = 0;

  virtual void loadInterstitial(const std::string& unit) = 0;
  virtual bool isInterstitialReady(const std::string& unit) const = 0;
  virtual void showInterstitial(const std::string& unit) = 0;
  virtual void loadRewarded(const std::string& unit) = 0;
  virtual bool isRewardedReady(const std::string& unit) const = 0;
  virtual void showRewarded(const std::string& unit) = 0;

  virtual HandlerId subscribe(InterstitialEvent event, Component* owner, Handler handler) = 0;
  virtual HandlerId subscribe(RewardedEvent event, Component* owner, Handler handler) = 0;
  /// Removes one handler; an unknown or removed id does nothing.
  virtual void unsubscribe(HandlerId id) = 0;
};

}  // namespace tiptoe
