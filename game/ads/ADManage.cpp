/*
 * Serves interstitials, rewarded videos and a banner from a primary network, with a mediation SDK
 * behind it. beginRun fills the run-wide statics; wake then picks up both networks, starts the
 * remote switch request and settles which copy is `instance`; start initializes the networks and
 * issues the first loads. After that, callbacks drive it: a failed load is scheduled again after a
 * growing delay, and a primary interstitial or banner that fails gives way to mediation. Banner
 * callbacks test bannerHidden and adsSwitchedOff again, because both can change while a load is
 * under way.
 */
#include "game/ads/ADManage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/TypeBuilder.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/view/NamedEnum.h"
#include "game/config/GameSettings.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe {

// Stores a banner position by name, not by number. The 4 is the number of entries in kNames, so a
// new position changes both. It has to stand ahead of registerADManage, whose _bannerPosition
// field needs it.
template <>
struct FieldCodec<BannerPosition> : NamedEnumCodec<BannerPosition, 4> {
  static constexpr Names kNames{{{BannerPosition::BottomLeft, "BottomLeft"},
                                 {BannerPosition::BottomCenter, "BottomCenter"},
                                 {BannerPosition::TopLeft, "TopLeft"},
                                 {BannerPosition::TopCenter, "TopCenter"}}};
  static std::string typeName() { return "enum:BannerPosition"; }
  static void read(const Json& j, BannerPosition& out, LoadContext&) { NamedEnumCodec::read(kNames, j, out); }
  static Json write(BannerPosition v) { return NamedEnumCodec::write(kNames, v); }
};

}  // namespace tiptoe

namespace tiptoe::game {

namespace {
// The mediation banner sits on a clear background, so only the ad itself shows.
constexpr BannerColor kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
// The remote switch is one short word; anything far longer is not it.
constexpr std::size_t kRemoteSwitchMaxBytes = 64 * 1024;
}  // namespace

// Has to run before a manager wakes, since CheckRemoteAdSwitch reads the address and the loads
// read the units from these statics. They outlive a world, so a second run in the same process
// would otherwise begin with the last run's instance and switch. The three placement names are not
// reset.
void ADManage::beginRun(const GameSettings& settings) {
  instance.reset();
  adsSwitchedOff = false;
  remoteSwitchAddress = settings.remoteSwitchAddress;
  mediationRewardedUnit = settings.mediationRewardedUnit;
  mediationInterstitialUnit = settings.mediationInterstitialUnit;
  mediationBannerUnit = settings.mediationBannerUnit;
}

// The capped exponent stops the wait from growing: 1 failure gives 2 s, 3 give 8 s, 6 or more give
// 64 s.
double ADManage::retryDelay(int failures) { return std::pow(2.0, std::min(6, failures)); }

std::string ADManage::escapeForLog(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Read as unsigned char, so bytes from 0x80 up, such as parts of a UTF-8 letter, go through
  // unchanged; as signed char they would be negative and fall under the test for less than 0x20.
  for (unsigned char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

void ADManage::wake() {
  Services& services = world().services();
  const GameSettings* settings = services.find<GameSettings>();
  if (settings && settings->valid) {
    primary_ = services.find<AdNetwork>();
    mediation_ = services.find<MediationAds>();
    sdkKey_ = settings->mediationSdkKey;
    switchConnectSeconds_ = settings->remoteSwitchConnectSeconds;
    switchTotalSeconds_ = settings->remoteSwitchTotalSeconds;
    if (gameId.empty()) gameId = settings->gameId;
  }
  // One network alone is dropped as well, so a single configured() test covers the use of either
  // pointer.
  if (!configured()) {
    primary_ = nullptr;
    mediation_ = nullptr;
  }
  startSequence(CheckRemoteAdSwitch());
  // A later copy, such as one from a reloaded scene, removes itself and leaves `instance` with the
  // first.
  if (instance && instance.get() != this) {
    world().destroy(*this);
    return;
  }
  instance = this;
}

void ADManage::start() {
  object().root()->setPersistent(true);
  if (!configured()) return;
  // The two loads that follow do not wait for OnInitializationComplete, which only logs; a load
  // reported as failed this early is tried again through OnAdFailedToLoad.
  primary_->initialize(gameId, false, this);
  LoadVundaInterAd();
  LoadVundaRewardAd();
  primary_->setBannerPosition(_bannerPosition);
  mediation_->onInitialized(this, [] {});
  mediation_->setSdkKey(sdkKey_);
  mediation_->initialize();
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
  // LoadVundaBanner checks the hidden flag and the remote switch when it runs, so a change within
  // this half second still counts.
  schedule("LoadVundaBanner", 0.5);
}

void ADManage::onDestroy() {
  // A surplus copy destroyed by wake must not clear the reference to the one that stays.
  if (instance.get() == this) instance.reset();
}

// Runs as a coroutine: it suspends at co_await until the request is done, then sets the static
// switch. Leaving early or meeting an unusable answer keeps adsSwitchedOff as it was, while a
// connection error sets it to false, so an unreachable server leaves ads on.
Sequence ADManage::CheckRemoteAdSwitch() {
  WebClient* web = world().services().find<WebClient>();
  if (!configured() || !web || remoteSwitchAddress.empty()) co_return;
  const WebRequestOptions options{switchConnectSeconds_, switchTotalSeconds_, kRemoteSwitchMaxBytes, 5};
  std::shared_ptr<WebRequest> request = web->get(remoteSwitchAddress, options);
  co_await until(request);
  if (request->connectionError()) {
    log().write(request->error());
    adsSwitchedOff = false;
    co_return;
  }
  const std::string& body = request->body();
  log().write(escapeForLog(body));
  // An HTML page, such as an error page served in place of the document, is no answer to the
  // switch. Only these two spellings of the marker are looked for.
  if (body.empty() || body.find("!DOCTYPE") != std::string::npos || body.find("!doctype") != std::string::npos) {
    log().write("Break");
    co_return;
  }
  // The whole body has to match: "off" gives true, while "Off", "on" or "off" followed by a line
  // break gives false.
  adsSwitchedOff = body == "off";
}

bool ADManage::adsRemoved() const {
  const PreferenceStore* prefs = world().services().find<PreferenceStore>();
  return prefs && prefs->getInt(prefkeys::kAdsRemoved) != 0;
}

// What the game calls.

void ADManage::ShowSimpleAd() {
  // Neither this nor ShowAd looks at adsSwitchedOff, so a caller that skips that test can still
  // get an ad.
  if (!adsRemoved()) ShowAd();
}

void ADManage::ShowAd() {
  if (!configured()) return;
  log().write("Showing Ad: " + interstitialPlacement);
  primary_->show(interstitialPlacement, this);
}

// Clears bannerHidden before the remaining checks, so a banner load still under way may show
// itself when it finishes. Once adsSwitchedOff is set, nothing changes here, not even the flag.
// Until the primary banner has loaded, the mediation banner stands in.
void ADManage::ShowBanner() {
  if (adsSwitchedOff) return;
  bannerHidden = 0;
  if (adsRemoved() || !configured()) return;
  if (primary_->isBannerLoaded()) {
    ShowVundaBannerAd();
  } else {
    mediation_->showBanner(mediationBannerUnit);
  }
}

// Hides both banners, because either network may be the one showing. The flag is set even when
// unconfigured, and it also keeps a later LoadVundaBanner and the callbacks of a load under way
// from showing anything.
void ADManage::HideBanner() {
  if (configured()) {
    primary_->hideBanner(false);
    mediation_->hideBanner(mediationBannerUnit);
  }
  bannerHidden = 1;
}

void ADManage::ShowRewardedVideo() {
  if (!adsRemoved()) ShowRewardAd();
}

void ADManage::ShowRewardAd() {
  // No listener: this video grants nothing and reloads nothing.
  if (configured()) primary_->show(rewardedPlacement, nullptr);
}

// The primary network.

void ADManage::LoadVundaInterAd() {
  if (!configured()) return;
  log().write("Loading Ad: " + interstitialPlacement);
  primary_->load(interstitialPlacement, this);
}

void ADManage::LoadVundaRewardAd() {
  if (!configured()) return;
  log().write("Loading Ad: " + rewardedPlacement);
  primary_->load(rewardedPlacement, this);
}

void ADManage::OnInitializationComplete() { log().write("Vunda Ads initialization complete."); }

void ADManage::OnInitializationFailed(AdInitError error, const std::string& message) {
  log().write("Vunda Ads Initialization Failed: " + std::string(adErrorName(error)) + " - " + message);
}

void ADManage::OnAdLoaded(const std::string& placement) {
  if (placement == interstitialPlacement) interRetryCount = 0;
  if (placement == rewardedPlacement) rewardRetryCount = 0;
}

void ADManage::OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) {
  log().write("Error loading Ad Unit: " + placement + " - " + std::string(adErrorName(error)) + " - " + message);
  if (placement == interstitialPlacement) {
    // Counted before the delay is worked out, so the first failure waits 2 s and the second 4 s. A
    // successful load resets the count in OnAdLoaded; failures of other placements are only
    // logged.
    ++interRetryCount;
    schedule("LoadVundaInterAd", retryDelay(interRetryCount));
  } else if (placement == rewardedPlacement) {
    ++rewardRetryCount;
    schedule("LoadVundaRewardAd", retryDelay(rewardRetryCount));
  }
}

void ADManage::OnShowFailure(const std::string& placement, AdShowError error, const std::string& message) {
  log().write("Error showing Ad Unit " + placement + ": " + std::string(adErrorName(error)) + " - " + message);
  if (placement == interstitialPlacement) {
    ShowMedloInter();
  } else if (placement == rewardedPlacement) {
    if (mediation_->isRewardedReady(mediationRewardedUnit)) {
      mediation_->showRewarded(mediationRewardedUnit);
    } else {
      ShowAd();
    }
  }
}

// If mediation has none ready either, nothing is shown and no later attempt is queued.
void ADManage::ShowMedloInter() {
  if (configured() && mediation_->isInterstitialReady(mediationInterstitialUnit)) {
    mediation_->showInterstitial(mediationInterstitialUnit);
  }
}

void ADManage::OnShowStart(const std::string&) {}
void ADManage::OnShowClick(const std::string&) {}

void ADManage::OnShowComplete(const std::string& placement, AdShowState state) {
  if (placement == rewardedPlacement && state == AdShowState::Completed) {
    log().write("Vunda Ads Rewarded Ad Completed");
    LoadVundaRewardAd();
  } else {
    LoadVundaInterAd();
  }
}

// The banner.

void ADManage::LoadVundaBanner() {
  if (bannerHidden != 0 || adsSwitchedOff || !configured()) return;
  Ref<ADManage> self(this);
  primary_->loadBanner(
      bannerPlacement, this, [self] { self->OnVundaBannerLoaded(); },
      [self](const std::string& message) { self->OnVundaBannerError(message); });
}

void ADManage::OnVundaBannerLoaded() {
  // HideBanner may have been called while the load was under way.
  if (bannerHidden != 0) return;
  if (!adsSwitchedOff && !adsRemoved()) ShowVundaBannerAd();
  log().write("Banner loaded");
}

void ADManage::OnVundaBannerError(const std::string& message) {
  log().write("Banner Error: " + message);
  if (bannerHidden == 0 && !adsSwitchedOff && !adsRemoved()) mediation_->showBanner(mediationBannerUnit);
}

void ADManage::ShowVundaBannerAd() {
  if (adsSwitchedOff || !configured()) return;
  primary_->showBanner(bannerPlacement, this, {});
}

// The mediation SDK.

void ADManage::InitializeBannerAds() {
  mediation_->createBanner(mediationBannerUnit, BannerPosition::BottomLeft);
  mediation_->setBannerBackground(mediationBannerUnit, kClearWhite);
}

// Subscribes before the first load, so the outcome of that load is already handled. Failed loads
// come back after retryDelay; an interstitial that was closed or could not be displayed is
// replaced at once, without a delay.
void ADManage::InitializeInterstitialAds() {
  mediation_->subscribe(InterstitialEvent::Loaded, this, [this](const MediationEvent&) { mediationInterRetryCount = 0; });
  mediation_->subscribe(InterstitialEvent::LoadFailed, this, [this](const MediationEvent&) {
    ++mediationInterRetryCount;
    schedule("LoadMediationInterstitial", retryDelay(mediationInterRetryCount));
  });
  mediation_->subscribe(InterstitialEvent::DisplayFailed, this,
                        [this](const MediationEvent&) { LoadMediationInterstitial(); });
  mediation_->subscribe(InterstitialEvent::Hidden, this, [this](const MediationEvent&) { LoadMediationInterstitial(); });
  LoadMediationInterstitial();
}

void ADManage::InitializeRewardedAds() {
  mediation_->subscribe(RewardedEvent::Loaded, this, [this](const MediationEvent&) { mediationRewardRetryCount = 0; });
  mediation_->subscribe(RewardedEvent::LoadFailed, this, [this](const MediationEvent&) {
    ++mediationRewardRetryCount;
    schedule("LoadMediationRewarded", retryDelay(mediationRewardRetryCount));
  });
  for (RewardedEvent nothing : {RewardedEvent::Displayed, RewardedEvent::Clicked, RewardedEvent::RevenuePaid}) {
    mediation_->subscribe(nothing, this, [](const MediationEvent&) {});
  }
  mediation_->subscribe(RewardedEvent::Hidden, this, [this](const MediationEvent&) { LoadMediationRewarded(); });
  mediation_->subscribe(RewardedEvent::DisplayFailed, this, [this](const MediationEvent&) { LoadMediationRewarded(); });
  // The ad manager grants nothing; the gameplay screen listens for its own rewards.
  rewardReceivedHandler_ = mediation_->subscribe(RewardedEvent::ReceivedReward, this, [this](const MediationEvent& e) {
    if (e.unit == mediationRewardedUnit) mediation_->unsubscribe(rewardReceivedHandler_);
  });
  LoadMediationRewarded();
}

void ADManage::LoadMediationInterstitial() {
  if (configured()) mediation_->loadInterstitial(mediationInterstitialUnit);
}

void ADManage::LoadMediationRewarded() {
  if (configured()) mediation_->loadRewarded(mediationRewardedUnit);
}

// The loads that are scheduled by name, such as LoadVundaInterAd, are among the ops below; a
// rename has to change both spellings.
void registerADManage(TypeRegistry& registry) {
  registerType<ADManage>(registry, "ADManage", [](TypeBuilder<ADManage>& t) {
    t.field("bannerHidden", &ADManage::bannerHidden);
    t.field("gameId", &ADManage::gameId);
    t.field("_bannerPosition", &ADManage::_bannerPosition);
    t.field("mediationInterRetryCount", &ADManage::mediationInterRetryCount);
    t.field("mediationRewardRetryCount", &ADManage::mediationRewardRetryCount);
    t.field("interRetryCount", &ADManage::interRetryCount);
    t.field("rewardRetryCount", &ADManage::rewardRetryCount);
    // One copy for the run, read by traces like fields; none of them is a secret.
    t.state<Ref<ADManage>>("instance", [](const ADManage&) { return ADManage::instance; });
    t.state<std::string>("remoteSwitchAddress", [](const ADManage&) { return ADManage::remoteSwitchAddress; });
    t.state<bool>("adsSwitchedOff", [](const ADManage&) { return ADManage::adsSwitchedOff; });
    t.state<std::string>("interstitialPlacement", [](const ADManage&) { return ADManage::interstitialPlacement; });
    t.state<std::string>("rewardedPlacement", [](const ADManage&) { return ADManage::rewardedPlacement; });
    t.state<std::string>("bannerPlacement", [](const ADManage&) { return ADManage::bannerPlacement; });
    t.state<std::string>("mediationRewardedUnit", [](const ADManage&) { return ADManage::mediationRewardedUnit; });
    t.state<std::string>("mediationInterstitialUnit",
                         [](const ADManage&) { return ADManage::mediationInterstitialUnit; });
    t.state<std::string>("mediationBannerUnit", [](const ADManage&) { return ADManage::mediationBannerUnit; });
    t.state<bool>("configured", [](const ADManage& a) { return a.configured(); });
    t.op("ShowSimpleAd", &ADManage::ShowSimpleAd);
    t.op("ShowAd", &ADManage::ShowAd);
    t.op("ShowBanner", &ADManage::ShowBanner);
    t.op("HideBanner", &ADManage::HideBanner);
    t.op("ShowRewardedVideo", &ADManage::ShowRewardedVideo);
    t.op("ShowRewardAd", &ADManage::ShowRewardAd);
    t.op("LoadVundaInterAd", &ADManage::LoadVundaInterAd);
    t.op("LoadVundaRewardAd", &ADManage::LoadVundaRewardAd);
    t.op("LoadVundaBanner", &ADManage::LoadVundaBanner);
    t.op("ShowVundaBannerAd", &ADManage::ShowVundaBannerAd);
    t.op("ShowMedloInter", &ADManage::ShowMedloInter);
    t.op("LoadMediationInterstitial", &ADManage::LoadMediationInterstitial);
    t.op("LoadMediationRewarded", &ADManage::LoadMediationRewarded);
    t.op("CheckRemoteAdSwitch", &ADManage::CheckRemoteAdSwitch);
  });
}

}  // namespace tiptoe::game
