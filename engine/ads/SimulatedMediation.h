#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/MediationAds.h"
#include "engine/ads/SimulatedAdSlots.h"
#include "engine/core/WorldSystem.h"

namespace tiptoe {

class AppServices;
class World;

/// The mediation SDK without the network, like SimulatedAdNetwork: per unit fill,
/// latency and show outcome from the settings; shows cover the game; banners are
/// strips in the bottom-left corner. Every event goes to every handler subscribed to
/// it, in the order they subscribed, each given the unit.
class SimulatedMediation : public MediationAds, public WorldSystem {
 public:
  SimulatedMediation(World& world, AppServices* app, SimulatedAdsConfig config, std::uint64_t seed, bool headless);

  void setSdkKey(const std::string& key) override { sdkKey_ = key; }
  void initialize() override;
  HandlerId onInitialized(Component* owner, std::function<void()> handler) override;

  void createBanner(const std::string& unit, BannerPosition position) override;
  void setBannerBackground(const std::string& unit, BannerColor colour) override;
  void showBanner(const std::string& unit) override;
  void hideBanner(const std::string& unit) override;

  void loadInterstitial(const std::string& unit) override { load(unit, false); }
  bool isInterstitialReady(const std::string& unit) const override { return slots_.ready(unit); }
  void showInterstitial(const std::string& unit) override { show(unit, false); }
  void loadRewarded(const std::string& unit) override { load(unit, true); }
  bool isRewardedReady(const std::string& unit) const override { return slots_.ready(unit); }
  void showRewarded(const std::string& unit) override { show(unit, true); }

  HandlerId subscribe(InterstitialEvent event, Component* owner, Handler handler) override;
  HandlerId subscribe(RewardedEvent event, Component* owner, Handler handler) override;
  void unsubscribe(HandlerId id) override;

  void frameBegin(World& world) override;

  bool initialized() const { return initialized_; }
  bool bannerShown(const std::string& unit) const { return shownBanners_.count(unit) != 0; }
  /// Handlers still subscribed (those of owners that are gone do not count).
  std::size_t handlerCount() const;
  /// How often a load of `unit` was asked for, interstitial or rewarded.
  int loadsAskedFor(const std::string& unit) const;

 private:
  struct Subscription {
    HandlerId id;
    int event;  ///< InterstitialEvent, or 100 + RewardedEvent
    bool guarded;
    Ref<Component> owner;
    Handler handler;
  };
  static int key(InterstitialEvent e) { return static_cast<int>(e); }
  static int key(RewardedEvent e) { return 100 + static_cast<int>(e); }
  HandlerId add(int event, Component* owner, Handler handler);
  void load(const std::string& unit, bool rewarded);
  void show(const std::string& unit, bool rewarded);
  /// Queues the event for every handler subscribed to it when it goes out.
  void raise(int event, MediationEvent e);

  World& world_;
  AppServices* app_;
  SimulatedAdSlots slots_;
  bool headless_;
  std::string sdkKey_;
  bool initialized_ = false;
  std::vector<Subscription> subscriptions_;
  HandlerId nextId_ = 1;
  std::set<std::string> createdBanners_;
  std::set<std::string> shownBanners_;
  std::map<std::string, int> loadsAskedFor_;
};

}  // namespace tiptoe
