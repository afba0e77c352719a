/*
 * Loads the sound files found under the source tree and holds each to limits on length, sample
 * rate and channel count, then checks that a fixed list of names is present. Both tests list the
 * folder through one helper, so the first covers a newly added file without a change here. The
 * second needs a new entry by hand when another name has to exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tiptoe::test {
namespace {

// The sounds scripts/make-sounds.sh writes; templates and levels refer to them by name.
const std::filesystem::path kSoundsDir = std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets" / "sounds";

std::vector<std::filesystem::path> shippedSounds() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kSoundsDir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory iteration has no defined order; sorting makes failures come out in the same order on
  // each machine.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ShippedSoundsTest, EveryFileLoadsAsAShortMonoClip) {
  // Iterating a folder that does not exist throws, so this stops the test first, with the path in
  // the message.
  ASSERT_TRUE(std::filesystem::is_directory(kSoundsDir)) << kSoundsDir;
  const auto files = shippedSounds();
  ASSERT_FALSE(files.empty()) << "no sounds in " << kSoundsDir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::shared_ptr<AudioClip> clip;
    try {
      clip = loadAudioClip(file);
    } catch (const std::runtime_error& e) {
      // Recorded and skipped, so that one unreadable file does not hide the files after it.
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_GE(clip->length(), 0.05);
    EXPECT_LE(clip->length(), 15.0);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
  }
}

TEST(ShippedSoundsTest, TheNamedSetIsThereAndLoopsStayShort) {
  std::set<std::string> present;
  for (const auto& file : shippedSounds()) present.insert(file.filename().string());
  for (const char* name :
       {"step1.ogg", "step2.ogg", "step3.ogg", "step4.ogg", "guard_step1.ogg", "guard_step2.ogg", "door_open.ogg",
        "door_close.ogg", "lock_open.ogg", "glass_break.ogg", "throw.ogg", "pick_up.ogg", "eat.ogg", "trap_snap.ogg",
        "jump.ogg", "land.ogg", "win.ogg", "game_over.ogg", "click.ogg", "music_level.ogg", "music_chase.ogg",
        "music_menu.ogg", "music_loading.ogg"})
    EXPECT_TRUE(present.count(name)) << name << " missing from " << kSoundsDir;

  // Loops are kept to a few bars so a level carries little music data.
  for (const char* loop : {"music_level.ogg", "music_chase.ogg", "music_menu.ogg", "music_loading.ogg"}) {
    // Its absence was already reported above.
    if (!present.count(loop)) continue;
    const auto clip = loadAudioClip(kSoundsDir / loop);
    EXPECT_LT(clip->length(), 12.0) << loop;
  }
}

}  // namespace
}  // namespace tiptoe::test
