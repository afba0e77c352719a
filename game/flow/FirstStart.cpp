#include "game/flow/FirstStart.h"

#include <array>

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

int languageIndexFor(std::string_view languageCode) {
  // Tested in this order; the first match wins.
  static constexpr std::array<std::pair<std::string_view, int>, 9> kLanguages{{
      {"ru", 1}, {"es", 2}, {"de", 3}, {"it", 4}, {"zh", 5}, {"ja", 6}, {"ar", 7}, {"ko", 8}, {"fr", 9}}};
  for (const auto& [code, index] : kLanguages) {
    if (languageCode == code) return index;
  }
  return 0;
}

bool applyFirstStartDefaults(PreferenceStore& prefs, std::string_view languageCode) {
  if (prefs.getInt(prefkeys::kFirstTimeInGame) != 0) return false;
  prefs.setInt(prefkeys::kFirstTimeInGame, 1);
  prefs.setFloat(prefkeys::kSensitivity, 4.9f);
  prefs.setInt(prefkeys::kLanguage, 0);
  prefs.setFloat(prefkeys::kVolume, 1.0f);
  prefs.setFloat(prefkeys::kMusicVolume, 1.0f);
  prefs.setInt(prefkeys::kLanguage, languageIndexFor(languageCode));
  return true;
}

}  // namespace tiptoe::game
