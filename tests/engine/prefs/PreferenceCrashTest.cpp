// A crash never costs the preference file: whatever moment the process dies at, the
// next start reads a whole file holding the old or the new values.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestDir.h"

namespace tiptoe::test {
namespace {

using Stage = PreferenceStore::WriteStage;

TEST(PreferenceCrash, DyingAtEachPointOfAWriteLeavesTheOldOrTheNewFile) {
  const std::vector<std::pair<Stage, bool>> cases = {
      {Stage::Written, false}, {Stage::Synced, false}, {Stage::Renamed, true}};
  for (const auto& [stage, expectNew] : cases) {
    SCOPED_TRACE(static_cast<int>(stage));
    PrefsDir dir("crash");
    {
      PreferenceStore old(dir.file());
      old.setInt("CompletedLevels", 3);
      old.setFloat("Volume", 0.5f);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      PreferenceStore store(dir.file());
      store.setInt("CompletedLevels", 9);
      store.setFloat("Volume", 0.75f);
      store.setWriteHook([stop = stage](Stage s) {
        if (s == stop) _exit(42);  // no destructors, no flush: as abrupt as a crash
      });
      store.flush();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42);

    Log log;
    LogCapture lines(log);
    PreferenceStore after(dir.file(), &log);
    EXPECT_FALSE(after.setAside());
    EXPECT_TRUE(lines.lines().empty());
    EXPECT_EQ(after.getInt("CompletedLevels"), expectNew ? 9 : 3);
    EXPECT_EQ(after.getFloat("Volume"), expectNew ? 0.75f : 0.5f);
    // The half-done new file of a write that never got renamed is cleared away.
    EXPECT_FALSE(std::filesystem::exists(dir.file().string() + ".new"));
  }
}

TEST(PreferenceCrash, KilledAtRandomMomentsDuringManyWritesTheFileIsAlwaysWhole) {
  PrefsDir dir("kill");
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> waitMicros(0, 20000);
  int last = 0;
  const int rounds = 40;
  for (int round = 0; round < rounds; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(started[0]);
      PreferenceStore store(dir.file());
      // Three keys that must always agree, carried on from the last run.
      for (int i = store.getInt("counter") + 1;; ++i) {
        store.setInt("counter", i);
        store.setFloat("mirror", static_cast<float>(i));
        store.setInt("check", i * 7);
        store.flush();
        if (started[1] >= 0) {
          // The first write is done: from here on every kill lands in real work,
          // however slow a busy machine makes the start of the child.
          (void)!write(started[1], "x", 1);
          close(started[1]);
          started[1] = -1;
        }
      }
    }
    close(started[1]);
    char byte = 0;
    ASSERT_EQ(read(started[0], &byte, 1), 1);
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log log;
    LogCapture lines(log);
    PreferenceStore after(dir.file(), &log);
    ASSERT_FALSE(after.setAside()) << "round " << round << ": " << lines.lines().front();
    const int counter = after.getInt("counter");
    EXPECT_EQ(after.getFloat("mirror"), static_cast<float>(counter));
    EXPECT_EQ(after.getInt("check"), counter * 7);
    EXPECT_GE(counter, last) << "a write was lost";
    last = counter;
  }
  // Every round wrote at least once before its kill.
  EXPECT_GE(last, rounds);
}

}  // namespace
}  // namespace tiptoe::test
