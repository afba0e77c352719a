#pragma once
#include <string_view>

namespace tiptoe {
class PreferenceStore;
}

namespace tiptoe::game {

/// The interface language index for a system language code ("ru", "zh", ...):
/// Russian 1, Spanish 2, German 3, Italian 4, Chinese 5, Japanese 6, Arabic 7,
/// Korean 8, French 9, anything else 0.
int languageIndexFor(std::string_view languageCode);

/// Writes the first-start defaults once: when "1stTimeInGame" reads 0, marks it 1 and
/// writes the look sensitivity, both volumes and the language from `languageCode`.
/// Returns whether it wrote them. A later start touches nothing the player changed.
bool applyFirstStartDefaults(PreferenceStore& prefs, std::string_view languageCode);

}  // namespace tiptoe::game
