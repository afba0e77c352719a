#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace tiptoe {
class AudioSource;
class FillImage;
class Object;
class SceneLoadOperation;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// The loading screen before every level: one random hint, the screen's music, the
/// banner, a bar that fills in random steps, one interstitial half-way, and from 0.7
/// of the bar the level named by `GeneralMenu::selectedLevel` loading in the
/// background while the screen keeps drawing.
class LevelLoading : public Component {
 public:
  int hintIndex = 0;
  bool commercialShown = false;
  Ref<FillImage> progressBar;  ///< its fill is the only progress there is
  Ref<AudioSource> musicSource;  ///< the source on the screen's own object
  std::vector<Ref<Object>> hints;  ///< at least one
  bool levelLoadFailed = false;  ///< the level could not be loaded: back to the menu

  void wake() override;
  void ShowHint();
  void ShowCommercial();
  Sequence LoadingSequence();

 private:
  void requestLevel();
  void showBanner();
  void hideBanner();
  void requestInterstitial();
  void backToMenu();

  std::shared_ptr<SceneLoadOperation> levelLoad_;
};

void registerLevelLoading(TypeRegistry& registry);

}  // namespace tiptoe::game
