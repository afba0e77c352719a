#pragma once
// The keys of the preference store, spelled once. Every read passes no default, so
// a key never written reads 0.

namespace tiptoe::game::prefkeys {

inline constexpr const char* kFirstTimeInGame = "1stTimeInGame";  ///< int: 1 once first-start defaults exist
inline constexpr const char* kSensitivity = "Sensitivity";        ///< float 0..40, look sensitivity
inline constexpr const char* kLanguage = "Language";              ///< int 0..9, interface language
inline constexpr const char* kVolume = "Volume";                  ///< float 0..1, sound effects
inline constexpr const char* kMusicVolume = "MusicVolume";        ///< float 0..1, music
inline constexpr const char* kCompletedLevels = "CompletedLevels";  ///< int 0..15, highest level won
inline constexpr const char* kAdsRemoved = "AdsRemoved";          ///< int, non-zero: no ads

}  // namespace tiptoe::game::prefkeys
