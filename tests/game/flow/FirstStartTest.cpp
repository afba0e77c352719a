/*
 * Checks that the first start fills a preference store with defaults and picks the language from a
 * language code, and that a later start leaves the store alone. The store is backed by a temporary
 * file that is removed after each test, so a test begins without saved values.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/FirstStart.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game::test {
namespace {

namespace keys = prefkeys;

struct FirstStartTest : ::testing::Test {
  // The process id keeps test programs running at the same time off each other's file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tiptoe-firststart-" + std::to_string(::getpid()) + ".json");
  void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(FirstStartTest, AFreshStoreGetsTheDefaultsAndTheLanguageOnce) {
  PreferenceStore prefs(file);
  EXPECT_TRUE(applyFirstStartDefaults(prefs, "ru"));
  EXPECT_EQ(prefs.getInt(keys::kFirstTimeInGame), 1);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSensitivity), 4.9f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kVolume), 1.0f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kMusicVolume), 1.0f);
  EXPECT_EQ(prefs.getInt(keys::kLanguage), 1);
  EXPECT_EQ(prefs.getInt(keys::kCompletedLevels), 0);
  EXPECT_EQ(prefs.getInt(keys::kAdsRemoved), 0);

  prefs.setFloat(keys::kSensitivity, 12.0f);
  prefs.setFloat(keys::kVolume, 0.3f);
  // "de" would give language 3, so finding 1 below shows that the language was not chosen again.
  EXPECT_FALSE(applyFirstStartDefaults(prefs, "de")) << "a second start leaves what the player changed";
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kSensitivity), 12.0f);
  EXPECT_FLOAT_EQ(prefs.getFloat(keys::kVolume), 0.3f);
  EXPECT_EQ(prefs.getInt(keys::kLanguage), 1);
}

TEST(LanguageIndex, EachListedLanguageHasItsIndexAndEverythingElseIsZero) {
  const std::pair<const char*, int> cases[] = {{"ru", 1}, {"es", 2}, {"de", 3}, {"it", 4}, {"zh", 5}, {"ja", 6},
                                               {"ar", 7}, {"ko", 8}, {"fr", 9}, {"en", 0}, {"pt", 0}, {"", 0}};
  // Zero is the fallback that unlisted codes share; "en" gets it in the same way as "pt".
  for (auto [code, index] : cases) EXPECT_EQ(languageIndexFor(code), index) << code;
}

}  // namespace
}  // namespace tiptoe::game::test
