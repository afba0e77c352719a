#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdTypes.h"

namespace tiptoe {

class Component;

/// Told how the network's initialization went.
class AdInitListener {
 public:
  virtual ~AdInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdInitError error, const std::string& message) = 0;
};

/// Told how a placement's load went.
class AdLoadListener {
 public:
  virtual ~AdLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placement) = 0;
  virtual void OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) = 0;
};

/// Told how a show went: a failure, or start (and perhaps clicks) and then complete.
class AdShowListener {
 public:
  virtual ~AdShowListener() = default;
  virtual void OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placement) = 0;
  virtual void OnShowClick(const std::string& placement) = 0;
  virtual void OnShowComplete(const std::string& placement, AdShowState state) = 0;
};

/// The callbacks of a banner show; any may be empty.
struct BannerShowCallbacks {
  std::function<void()> shown;
  std::function<void()> hidden;
  std::function<void()> clicked;
};

/// The primary ad network, whose ads are named by placement. Every result comes
/// back later, on the main thread, inside a frame; the game never waits on a call.
/// A listener or callback owner that is a component hears nothing once that
/// component is gone.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void initialize(const std::string& gameId, bool testMode, AdInitListener* listener) = 0;
  virtual void load(const std::string& placement, AdLoadListener* listener) = 0;
  /// Shows a loaded placement; with a null listener nothing is reported back.
  virtual void show(const std::string& placement, AdShowListener* listener) = 0;

  virtual void setBannerPosition(BannerPosition position) = 0;
  /// Exactly one of the two callbacks is called, unless `owner` is gone by then.
  virtual void loadBanner(const std::string& placement, Component* owner, std::function<void()> loaded,
                          std::function<void(const std::string& message)> error) = 0;
  virtual void showBanner(const std::string& placement, Component* owner, BannerShowCallbacks callbacks) = 0;
  /// Takes the banner off the screen; with `destroy` false it stays loaded for the next show.
  virtual void hideBanner(bool destroy) = 0;
  virtual bool isBannerLoaded() const = 0;
};

}  // namespace tiptoe
