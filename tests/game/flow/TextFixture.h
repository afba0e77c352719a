#pragma once
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"

namespace tiptoe::game::test {

/// A bare world with a preference store and one label object, stepped at 60 fps.
struct TextFixture {
  static constexpr double kFrame = 1.0 / 60.0;

  TextFixture() {
    world.services().provide(prefs.get());
    label = &text.addComponent<Label>();
  }
  ~TextFixture() {
    world.services().remove<PreferenceStore>();
    prefs.reset();
    std::filesystem::remove(file);
  }
  /// Whole frames for `seconds`; the first frame runs at once.
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world.runFrame(kFrame);
  }

  static inline int made = 0;
  std::filesystem::path file = std::filesystem::temp_directory_path() /
                               ("tiptoe-text-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + ".json");
  std::unique_ptr<PreferenceStore> prefs = std::make_unique<PreferenceStore>(file);
  World world;
  Object& text = world.create("Text");
  Label* label = nullptr;
};

}  // namespace tiptoe::game::test
