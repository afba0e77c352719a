// The preference store: ints and floats by key, 0 for what was never written, a
// file people can read and edit, delayed writes, and unreadable files set aside.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"

namespace tiptoe::test {
namespace {

TEST(Preferences, KeysNeverWrittenReadZeroAndValuesComeBackAfterARestart) {
  PrefsDir dir("roundtrip");
  {
    PreferenceStore store(dir.file());
    EXPECT_EQ(store.getInt("CompletedLevels"), 0);
    EXPECT_EQ(store.getFloat("Sensitivity"), 0.0f);
    store.setInt("1stTimeInGame", 1);
    store.setFloat("Sensitivity", 4.9f);
    store.setFloat("Volume", 1.0f);
    store.setInt("Language", 1);
    store.setInt("Language", 3);  // the last write counts
    store.setInt("weird \"key\"\n", -7);
    // A key holds one type: read as the other it is 0, as if never written.
    EXPECT_EQ(store.getFloat("Language"), 0.0f);
    EXPECT_EQ(store.getInt("Sensitivity"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file()));  // nothing written yet
  }  // closing writes
  PreferenceStore again(dir.file());
  EXPECT_EQ(again.getInt("1stTimeInGame"), 1);
  EXPECT_EQ(again.getFloat("Sensitivity"), 4.9f);
  EXPECT_EQ(again.getFloat("Volume"), 1.0f);
  EXPECT_EQ(again.getInt("Language"), 3);
  EXPECT_EQ(again.getInt("weird \"key\"\n"), -7);
  EXPECT_EQ(again.getInt("AdsRemoved"), 0);
  EXPECT_FALSE(again.setAside());
  // Written the way a person would write it.
  const std::string text = PrefsDir::read(dir.file());
  EXPECT_NE(text.find("\"Sensitivity\": 4.9,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Volume\": 1.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Language\": 3"), std::string::npos) << text;
}

TEST(Preferences, AHandWrittenFileIsRead) {
  PrefsDir dir("hand");
  PrefsDir::write(dir.file(), R"({"ints": {"CompletedLevels": 15, "AdsRemoved": 1}, "floats": {"MusicVolume": 0.3, "Volume": 1}})");
  PreferenceStore store(dir.file());
  EXPECT_EQ(store.getInt("CompletedLevels"), 15);
  EXPECT_EQ(store.getInt("AdsRemoved"), 1);
  EXPECT_EQ(store.getFloat("MusicVolume"), 0.3f);
  EXPECT_EQ(store.getFloat("Volume"), 1.0f);
}

TEST(Preferences, WritesReachTheFileAfterTheDelayNotBefore) {
  PrefsDir dir("delay");
  PreferenceStore store(dir.file());
  store.setFlushDelay(0.5);
  store.setInt("CompletedLevels", 2);
  store.tick(10.0);
  store.tick(10.4);
  EXPECT_FALSE(std::filesystem::exists(dir.file()));
  store.tick(10.5);
  ASSERT_TRUE(std::filesystem::exists(dir.file()));
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(PreferenceStore(dir.file()).getInt("CompletedLevels"), 2);
  // The delay counts from the first change after the last write.
  store.setInt("CompletedLevels", 3);
  store.tick(20.0);
  store.setInt("CompletedLevels", 4);
  store.tick(20.49);
  EXPECT_TRUE(store.dirty());
  store.tick(20.5);
  EXPECT_FALSE(store.dirty());
  // Writing what a key already holds is no change (a menu writes its slider every
  // frame); a new key, the other type or another value is.
  store.setInt("CompletedLevels", 4);
  store.setFloat("MusicVolume", 0.5f);
  EXPECT_TRUE(store.dirty()) << "a new key";
  store.flush();
  store.setFloat("MusicVolume", 0.5f);
  store.setInt("CompletedLevels", 4);
  EXPECT_FALSE(store.dirty());
  store.setFloat("CompletedLevels", 4.0f);
  EXPECT_TRUE(store.dirty()) << "the same number as a float";
  store.flush();
  store.setFloat("MusicVolume", 0.25f);
  EXPECT_TRUE(store.dirty());
}

TEST(Preferences, DefaultFileFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/data/here", 1);
  EXPECT_EQ(PreferenceStore::defaultFile(), std::filesystem::path("/data/here/tiptoe/preferences.json"));
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
  EXPECT_EQ(PreferenceStore::defaultFile(),
            std::filesystem::path(std::getenv("HOME")) / ".local/share/tiptoe/preferences.json");
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

TEST(Preferences, AnUnreadableFileIsSetAsideAndTheGameStartsEmpty) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"truncated", "{\"ints\": {\"CompletedLevels\": 1"},
      {"garbage", "\x7f" "ELF\x02\x01\x01 binary junk"},
      {"invalid utf-8", "{\"ints\": {\"Lev\xff\": 1}}"},
      {"not an object", "[1, 2, 3]"},
      {"float in ints", R"({"ints": {"CompletedLevels": 1.5}})"},
      {"string value", R"({"floats": {"Volume": "loud"}})"},
      {"too big for an int", R"({"ints": {"CompletedLevels": 4294967296}})"},
      {"number overflow", R"({"floats": {"Volume": 1e999}})"},
      {"beyond the float range", R"({"floats": {"Volume": 1e39}})"},
      {"same key twice", R"({"ints": {"Volume": 1}, "floats": {"Volume": 1}})"},
      {"key repeated in a section", R"({"ints": {"CompletedLevels": 3, "CompletedLevels": 0}})"},
      {"nested 50,000 deep", R"({"ints": )" + std::string(50000, '[') + std::string(50000, ']') + "}"},
      {"unknown section", R"({"ints": {}, "strings": {"a": "b"}})"},
      {"other program's file", R"({"format": "something else", "ints": {}})"},
      {"huge", std::string(2 << 20, ' ')},
  };
  for (const auto& [label, text] : cases) {
    SCOPED_TRACE(label);
    PrefsDir dir("aside");
    PrefsDir::write(dir.file(), text);
    Log log;
    LogCapture lines(log);
    PreferenceStore store(dir.file(), &log);
    EXPECT_EQ(store.getInt("CompletedLevels"), 0);
    EXPECT_EQ(store.getFloat("Volume"), 0.0f);
    ASSERT_TRUE(store.setAside());
    // The bad file is kept byte for byte, and the log says where.
    EXPECT_EQ(PrefsDir::read(*store.setAside()), text);
    EXPECT_FALSE(std::filesystem::exists(dir.file()));
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_NE(lines.lines()[0].find("could not be read"), std::string::npos);
    EXPECT_NE(lines.lines()[0].find(store.setAside()->string()), std::string::npos);
    // The run goes on and saves normally.
    store.setInt("CompletedLevels", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(dir.file()).getInt("CompletedLevels"), 4);
    EXPECT_EQ(PrefsDir::read(*store.setAside()), text);
  }
}

TEST(Preferences, AFailedWriteKeepsTheValuesAndSaysSo) {
  PrefsDir dir("nowrite");
  // The store's folder is a file: nothing can be written under it.
  PrefsDir::write(dir.root() / "tiptoe", "in the way");
  Log log;
  LogCapture lines(log);
  PreferenceStore store(dir.file(), &log);
  store.setInt("CompletedLevels", 5);
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.getInt("CompletedLevels"), 5);
  EXPECT_TRUE(lines.contains("preferences: could not write"));
}

}  // namespace
}  // namespace tiptoe::test
