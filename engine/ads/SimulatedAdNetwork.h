#pragma once
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/SimulatedAdSlots.h"
#include "engine/core/WorldSystem.h"

namespace tiptoe {

class AppServices;
class World;

/// The primary network without the network: loads fill and take their time as the
/// settings say, shows cover the game with an AdCover, the banner is a strip in the
/// bottom-left corner. Results go out at the start of a frame, in unscaled time.
class SimulatedAdNetwork : public AdNetwork, public WorldSystem {
 public:
  SimulatedAdNetwork(World& world, AppServices* app, SimulatedAdsConfig config, std::uint64_t seed, bool headless);

  void initialize(const std::string& gameId, bool testMode, AdInitListener* listener) override;
  void load(const std::string& placement, AdLoadListener* listener) override;
  void show(const std::string& placement, AdShowListener* listener) override;
  void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void loadBanner(const std::string& placement, Component* owner, std::function<void()> loaded,
                  std::function<void(const std::string& message)> error) override;
  void showBanner(const std::string& placement, Component* owner, BannerShowCallbacks callbacks) override;
  void hideBanner(bool destroy) override;
  bool isBannerLoaded() const override { return bannerLoaded_; }

  void frameBegin(World& world) override;

  bool initialized() const { return initialized_; }
  bool bannerShown() const { return bannerShown_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }

 private:
  double now() const;

  World& world_;
  AppServices* app_;
  SimulatedAdSlots slots_;
  bool headless_;
  bool initialized_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomLeft;
  std::string bannerPlacement_;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
};

}  // namespace tiptoe
