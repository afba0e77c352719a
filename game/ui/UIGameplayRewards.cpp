// The gameplay screen's two rewarded offers: the reward window and ghost mode. The
// screen shows its own rewarded video on the primary network and falls back to the
// mediation SDK when that cannot show; the ad manager's rewarded video grants nothing.
#include "engine/ads/AdNetwork.h"
#include "engine/ads/MediationAds.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/ADManage.h"
#include "game/flow/PreferenceKeys.h"
#include "game/player/FirstPersonController.h"
#include "game/ui/UIGameplayScript.h"

namespace tiptoe::game {

bool UIGameplayScript::adsRemoved() const {
  const PreferenceStore* prefs = world().services().find<PreferenceStore>();
  return prefs && prefs->getInt(prefkeys::kAdsRemoved) != 0;
}

void UIGameplayScript::WatchRewardVideo() {
  if (adsRemoved()) {
    GrantRewardWindow();
    return;
  }
  rewardKind = 0;
  ShowRewardAd();
}

void UIGameplayScript::WatchRewardGhostMode() {
  if (player->ghostMode) return;
  if (adsRemoved()) {
    GrantGhostMode();
    return;
  }
  rewardKind = 1;
  ShowRewardAd();
}

void UIGameplayScript::ShowRewardAd() {
  if (AdNetwork* primary = world().services().find<AdNetwork>()) primary->show(rewardVideoPlacement, this);
}

void UIGameplayScript::LoadRewardVundaAd() {
  log().write("Loading Ad: " + rewardVideoPlacement);
  if (AdNetwork* primary = world().services().find<AdNetwork>()) primary->load(rewardVideoPlacement, this);
}

void UIGameplayScript::GrantRewardWindow() {
  rewardedWindow->setActive(true);
  rewardCamera->setActive(true);
}

void UIGameplayScript::GrantGhostMode() {
  player->ghostMode = true;
  if (ghostOfferObject1) ghostOfferObject1->setActive(false);
  if (ghostOfferObject2) ghostOfferObject2->setActive(false);
  if (ghostModeNote) ghostModeNote->setActive(true);
}

// The primary network's answers to the screen's own loads and shows.

void UIGameplayScript::OnAdLoaded(const std::string&) { rewardRetryCount = 0; }

void UIGameplayScript::OnAdFailedToLoad(const std::string& placement, AdLoadError, const std::string&) {
  if (placement != rewardVideoPlacement) return;
  ++rewardRetryCount;
  schedule("LoadRewardVundaAd", ADManage::retryDelay(rewardRetryCount));
}

void UIGameplayScript::OnShowFailure(const std::string&, AdShowError, const std::string&) {
  MediationAds* mediation = world().services().find<MediationAds>();
  if (!mediation) return;
  const std::string& unit = rewardKind != 0 ? ghostRewardUnit : windowRewardUnit;
  // Not ready: nothing happens, and no reward.
  if (mediation->isRewardedReady(unit)) mediation->showRewarded(unit);
}

void UIGameplayScript::OnShowStart(const std::string&) {}
void UIGameplayScript::OnShowClick(const std::string&) {}

void UIGameplayScript::OnShowComplete(const std::string& placement, AdShowState state) {
  // A skipped or unfinished video grants nothing and loads nothing.
  if (placement != rewardVideoPlacement || state != AdShowState::Completed) return;
  log().write("Vunda Ads Rewarded Ad Completed");
  if (rewardKind != 0) {
    GrantGhostMode();
  } else {
    GrantRewardWindow();
  }
  if (AdNetwork* primary = world().services().find<AdNetwork>()) primary->load(rewardVideoPlacement, this);
}

// The mediation SDK. Its rewarded events are shared by every unit, so each of the two
// set-ups hears every event; only the received-reward handlers look at the unit.
// Every handler belongs to this screen and is dropped with it.

void UIGameplayScript::InitializeRewardedAds1() { initializeMediationUnit(windowRewardUnit, false); }
void UIGameplayScript::InitializeRewardedAds2() { initializeMediationUnit(ghostRewardUnit, true); }

void UIGameplayScript::initializeMediationUnit(const std::string& unit, bool ghost) {
  MediationAds* mediation = world().services().find<MediationAds>();
  if (!mediation) return;
  const std::string op = ghost ? "LoadGhostRewardAd" : "LoadWindowRewardAd";
  auto load = [this, ghost] { ghost ? LoadGhostRewardAd() : LoadWindowRewardAd(); };
  mediation->subscribe(RewardedEvent::Loaded, this, [this](const MediationEvent&) { mediationRetryCount = 0; });
  mediation->subscribe(RewardedEvent::LoadFailed, this, [this, op](const MediationEvent&) {
    ++mediationRetryCount;
    schedule(op, ADManage::retryDelay(mediationRetryCount));
  });
  for (RewardedEvent nothing : {RewardedEvent::Displayed, RewardedEvent::Clicked, RewardedEvent::RevenuePaid}) {
    mediation->subscribe(nothing, this, [](const MediationEvent&) {});
  }
  mediation->subscribe(RewardedEvent::Hidden, this, [load](const MediationEvent&) { load(); });
  mediation->subscribe(RewardedEvent::DisplayFailed, this, [load](const MediationEvent&) { load(); });
  const MediationAds::HandlerId reward =
      mediation->subscribe(RewardedEvent::ReceivedReward, this, [this, unit, ghost](const MediationEvent& e) {
        if (e.unit != unit) return;
        if (ghost) {
          GrantGhostMode();
        } else {
          GrantRewardWindow();
        }
      });
  load();
  if (auto* scenes = world().services().find<SceneManager>()) {
    scenes->addUnloadedListener(*this, [mediation, reward](int buildIndex) {
      if (buildIndex != 0) mediation->unsubscribe(reward);
    });
  }
}

void UIGameplayScript::LoadWindowRewardAd() {
  if (MediationAds* mediation = world().services().find<MediationAds>()) mediation->loadRewarded(windowRewardUnit);
}

void UIGameplayScript::LoadGhostRewardAd() {
  if (MediationAds* mediation = world().services().find<MediationAds>()) mediation->loadRewarded(ghostRewardUnit);
}

}  // namespace tiptoe::game
