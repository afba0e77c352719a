// The asset library's preload: a level's assets read side by side into the cache, and a
// broken one left for its user to hear about.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/AssetLibrary.h"

namespace tiptoe::test {
namespace {

// Drives the library's preload with loaders that count their calls, sleep briefly and return a
// bare Note. One test preloads a list in a single call and then inspects counts, threads, cache
// and the one failure; the other uses the handle from startPreload, finished or simply dropped.
// Loaders can run on several threads at once, so what they record sits behind a mutex or in an
// atomic.
struct Note : Asset {
  static constexpr const char* kAssetKind = "note";
};

TEST(AssetPreload, LoadsEachAssetOnceSideBySideAndLeavesAFailureForItsUser) {
  AssetLibrary library("unused");
  std::mutex mutex;
  std::map<std::string, int> calls;
  std::set<std::thread::id> threads;
  library.registerLoader(Note::kAssetKind, [&](const std::filesystem::path&, const std::string& path) {
    {
      // The sleep below stays outside this lock; held across it, the lock would make the loads run
      // one after another.
      std::lock_guard lock(mutex);
      ++calls[path];
      threads.insert(std::this_thread::get_id());
    }
    // As long as a small model takes, so every helper gets some of the work.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (path == "notes/torn") throw AssetError("torn in half");
    return std::make_shared<Note>();
  });
  const std::vector<std::string> paths = {"notes/a", "notes/b", "notes/torn", "notes/c", "notes/d",
                                          "notes/e", "notes/f", "notes/g"};
  library.preload(Note::kAssetKind, paths);

  for (const std::string& path : paths) EXPECT_EQ(calls[path], 1) << path;
  // Eight paths less the torn one leave seven in the cache.
  EXPECT_EQ(library.cached(Note::kAssetKind).size(), paths.size() - 1);
  EXPECT_EQ(library.load<Note>("notes/c")->path(), "notes/c");
  EXPECT_EQ(calls["notes/c"], 1) << "taken from the cache";
  // The failure that preload kept quiet about surfaces here, with kind and path put before the
  // loader's own text.
  try {
    library.load<Note>("notes/torn");
    ADD_FAILURE() << "a broken asset came from the cache";
  } catch (const AssetError& e) {
    EXPECT_EQ(std::string(e.what()), "note \"notes/torn\": torn in half");
  }
  cpu_set_t cores;
  CPU_ZERO(&cores);
  // Threads are compared only where more than one core may be used.
  if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1) {
    EXPECT_GT(threads.size(), 1u) << "read one after another";
  }
}

TEST(AssetPreload, ABackgroundPreloadIsInTheCacheOnceFinishedOrDropped) {
  AssetLibrary library("unused");
  std::atomic<int> calls{0};
  library.registerLoader(Note::kAssetKind, [&](const std::filesystem::path&, const std::string&) {
    ++calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return std::make_shared<Note>();
  });
  {
    AssetLibrary::Preload early = library.startPreload(Note::kAssetKind, {"notes/a", "notes/b", "notes/c"});
    early.finish();
    EXPECT_EQ(library.cached(Note::kAssetKind).size(), 3u);
  }
  { AssetLibrary::Preload dropped = library.startPreload(Note::kAssetKind, {"notes/d", "notes/e"}); }
  // Dropping the handle must wait for its loads: 3 from before plus 2 make 5.
  EXPECT_EQ(library.cached(Note::kAssetKind).size(), 5u);
  library.preload(Note::kAssetKind, {"notes/a", "notes/e", "notes/f"});
  // 3 + 2 + 1 reads: of the last list only notes/f was new.
  EXPECT_EQ(calls, 6) << "what is cached is not read again";
}

}  // namespace
}  // namespace tiptoe::test
