#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/MediationAds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class TypeRegistry;
}

namespace tiptoe::game {

struct GameSettings;

/// The game's one advertising component. It lives on an object that survives scene
/// changes, keeps an interstitial and a rewarded ad loaded on both networks, shows
/// the banner at the bottom left and gives the menus and the gameplay screen their
/// few calls. The primary network serves first; the mediation SDK is the fallback.
/// At wake it fetches the remote switch document: "off" switches banners and the
/// callers' interstitials off for the run. "AdsRemoved" suppresses everything.
///
/// Without valid settings or ad networks it still exists, so callers find
/// `instance`, but it initializes nothing and shows nothing for the whole run.
class ADManage : public Component, public AdInitListener, public AdLoadListener, public AdShowListener {
 public:
  // One copy for the whole run.
  /// The surviving ad manager; everything else calls it through this.
  static inline Ref<ADManage> instance;
  static inline std::string remoteSwitchAddress;
  /// Set by the remote switch; callers test it before `ShowSimpleAd`.
  static inline bool adsSwitchedOff = false;
  static inline std::string interstitialPlacement = "Interstitial_Android";
  static inline std::string rewardedPlacement = "Rewarded_Android";
  static inline std::string bannerPlacement = "Banner_Android";
  static inline std::string mediationRewardedUnit;
  static inline std::string mediationInterstitialUnit;
  static inline std::string mediationBannerUnit;

  /// A new run: no instance, ads on, and the addresses and units of `settings`.
  static void beginRun(const GameSettings& settings);

  /// 1 after `HideBanner`, 0 after `ShowBanner`.
  int bannerHidden = 0;
  /// The primary network's game id; empty in the scene takes the settings' one.
  std::string gameId;
  BannerPosition _bannerPosition = BannerPosition::BottomLeft;
  /// Load failures since the last success, per ad.
  int mediationInterRetryCount = 0;
  int mediationRewardRetryCount = 0;
  int interRetryCount = 0;
  int rewardRetryCount = 0;

  void wake() override;
  void start() override;
  void onDestroy() override;

  // What the game calls.
  void ShowSimpleAd();
  void ShowAd();
  void ShowBanner();
  void HideBanner();
  void ShowRewardedVideo();
  void ShowRewardAd();

  // Loads and shows of its own; the loads are scheduled by these names.
  void LoadVundaInterAd();
  void LoadVundaRewardAd();
  void LoadVundaBanner();
  void ShowVundaBannerAd();
  void ShowMedloInter();
  void LoadMediationInterstitial();
  void LoadMediationRewarded();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  Sequence CheckRemoteAdSwitch();

  // The primary network's listeners.
  void OnInitializationComplete() override;
  void OnInitializationFailed(AdInitError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) override;
  void OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, AdShowState state) override;
  void OnVundaBannerLoaded();
  void OnVundaBannerError(const std::string& message);

  /// Whether it runs with settings and both networks (false: it shows nothing).
  bool configured() const { return primary_ && mediation_; }

  /// The delay before the next load after `failures` failures in a row: 2^min(6, n) s.
  static double retryDelay(int failures);
  /// `text` with control characters and backslashes escaped, so a remote body stays
  /// one log line.
  static std::string escapeForLog(const std::string& text);

 private:
  bool adsRemoved() const;
  void subscribeMediation();

  AdNetwork* primary_ = nullptr;
  MediationAds* mediation_ = nullptr;
  std::string sdkKey_;
  MediationAds::HandlerId rewardReceivedHandler_ = 0;
  double switchConnectSeconds_ = 10.0;
  double switchTotalSeconds_ = 20.0;
};

void registerADManage(TypeRegistry& registry);

}  // namespace tiptoe::game
