/*
 * Seeds the preference store on a first start, with the stored flag deciding whether anything is
 * written and the kLanguages table turning the system's language code into an index.
 */
#include "game/flow/FirstStart.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/Languages.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

int languageIndexFor(std::string_view languageCode) {
  // English is index 0 like every language not listed, so it is never matched.
  for (const Language& l : kLanguages) {
    // The whole code must match, case included: "fr" gives 9, but "FR" or "fr-CA" falls through to
    // 0.
    if (l.index != 0 && languageCode == l.code) return l.index;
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
