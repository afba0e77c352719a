/*
 * Drives the loading screen with one coroutine that advances the bar at random intervals and
 * triggers the other steps from its fill. Waking resets the state and starts it; past half the bar
 * it asks for the ad, and later it requests the level in the background. Failures found while the
 * bar fills or after it is full both end in backToMenu.
 */
#include "game/flow/LevelLoading.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/TypeBuilder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Label.h"
#include "game/ads/ADManage.h"
#include "game/flow/GeneralMenu.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

void LevelLoading::wake() {
  showBanner();
  musicSource = getComponent<AudioSource>();
  musicSource->setVolume(world().services().get<PreferenceStore>().getFloat(prefkeys::kMusicVolume));
  ShowHint();
  commercialShown = false;
  levelLoadFailed = false;
  levelLoad_.reset();
  progressBar->setFillAmount(0.0f);
  // Started last, because the sequence reads the bar, the flags and the load handle reset above.
  startSequence(LoadingSequence());
}

void LevelLoading::ShowHint() {
  for (const Ref<Object>& hint : hints) hint->setActive(false);
  // The list must not be empty, as the result is used directly as an index; the validation below
  // asks for at least one hint.
  hintIndex = random().below(static_cast<int>(hints.size()));
  hints[static_cast<std::size_t>(hintIndex)]->setActive(true);
}

void LevelLoading::ShowCommercial() {
  commercialShown = true;
  requestInterstitial();
}

Sequence LevelLoading::LoadingSequence() {
  // Steps of 0.15 to 0.22 fill the bar in five to seven rounds. With steps of 0.2, the ad comes at
  // 0.6, the level request at 0.8, and the loop ends at 1.0.
  while (progressBar->fillAmount() < 0.99f) {
    co_await wait(random().range(0.9f, 2.9f));
    progressBar->setFillAmount(progressBar->fillAmount() + random().range(0.15f, 0.22f));
    if (!commercialShown) {
      if (progressBar->fillAmount() < 0.5f) continue;
      ShowCommercial();
    }
    if (progressBar->fillAmount() >= 0.7f) requestLevel();
    // backToMenu has already asked for another scene, so the sequence stops before touching the
    // bar again.
    if (levelLoadFailed) co_return;
  }
  // A full bar with the level still loading waits for it; a level that cannot be loaded
  // would leave the player on this screen for ever.
  while (levelLoad_ && !levelLoad_->isDone()) co_await nextFrame();
  // Once the bar is full requestLevel is no longer called, so a load that fails during the wait is
  // caught here.
  if (levelLoad_ && levelLoad_->failed()) backToMenu();
}

void LevelLoading::requestLevel() {
  hideBanner();
  // A finished, failed load is not requested again; it leads back to the menu.
  if (levelLoad_ && levelLoad_->isDone() && levelLoad_->failed()) {
    backToMenu();
    return;
  }
  // Asking again for the level already loading changes nothing, so every later step
  // may repeat this while a slow load is still going.
  levelLoad_ = world().services().get<SceneManager>().loadSceneAsync(std::to_string(GeneralMenu::selectedLevel));
  // No operation at all counts as a failed load too.
  if (!levelLoad_) backToMenu();
}

void LevelLoading::backToMenu() {
  // The flag is what makes LoadingSequence end after requestLevel returns.
  levelLoadFailed = true;
  log().write("loading: level " + std::to_string(GeneralMenu::selectedLevel) +
              " could not be loaded (see above); back to the main menu");
  world().services().get<SceneManager>().loadScene("MainMenu");
}

// Without the ad manager (a designer's --scene Loading) the screen shows no ads.

void LevelLoading::showBanner() {
  if (ADManage::instance) ADManage::instance->ShowBanner();
}

void LevelLoading::hideBanner() {
  if (ADManage::instance) ADManage::instance->HideBanner();
}

void LevelLoading::requestInterstitial() {
  if (ADManage::instance && !ADManage::adsSwitchedOff) ADManage::instance->ShowSimpleAd();
}

void registerLevelLoading(TypeRegistry& registry) {
  registerType<LevelLoading>(registry, "LevelLoading", [](TypeBuilder<LevelLoading>& t) {
    using L = LevelLoading;
    t.state("hintIndex", &L::hintIndex);
    t.state("commercialShown", &L::commercialShown);
    t.state("levelLoadFailed", &L::levelLoadFailed);
    t.field("progressBar", &L::progressBar, FieldFlag::Required);
    t.state("musicSource", &L::musicSource);
    t.field("hints", &L::hints, FieldFlag::Required);
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "AudioSource");
    t.op("ShowHint", &L::ShowHint);
    t.op("ShowCommercial", &L::ShowCommercial);
    t.validate([](const L& l) {
      std::vector<std::string> problems;
      if (l.hints.empty()) problems.push_back("hints: needs at least one hint");
      for (std::size_t i = 0; i < l.hints.size(); ++i) {
        if (!l.hints[i]) problems.push_back("hints: item " + std::to_string(i) + " is empty");
      }
      return problems;
    });
  });
}

}  // namespace tiptoe::game
