/*
 * Loads assets through the loader registered for their kind and keeps one shared copy per kind and
 * path. A load checks the cache, runs the loader unlocked, then stores the result; preloading runs
 * that same load() from several threads, so its results arrive through the cache. One mutex guards
 * the loader table and the cache. A Preload holds a plain pointer to its library, so the library
 * must outlive it.
 */
#include "engine/scene/AssetLibrary.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "engine/scene/SceneError.h"

namespace tiptoe {

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {}

void AssetLibrary::registerLoader(std::string kind, Loader loader) {
  std::lock_guard lock(mutex_);
  loaders_[std::move(kind)] = std::move(loader);
}

bool AssetLibrary::hasLoader(std::string_view kind) const {
  std::lock_guard lock(mutex_);
  return loaders_.count(std::string(kind)) != 0;
}

// Works on the text alone and does not look at the disk. Whole path parts are compared, so
// "a/../b" is refused although it stays inside, while "a..b" passes.
std::filesystem::path AssetLibrary::resolve(const std::string& path) const {
  if (path.empty()) throw AssetError("empty asset path");
  const std::filesystem::path rel(path);
  if (rel.is_absolute()) throw AssetError("asset path \"" + path + "\" must be relative to the assets folder");
  for (const auto& part : rel) {
    if (part == "..") throw AssetError("asset path \"" + path + "\" leaves the assets folder");
  }
  return root_ / rel;
}

std::shared_ptr<Asset> AssetLibrary::load(std::string_view kind, const std::string& path) {
  const auto key = std::make_pair(std::string(kind), path);
  Loader loader;
  {
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto l = loaders_.find(key.first);
    if (l == loaders_.end()) throw AssetError("no loader for assets of kind \"" + key.first + "\" (\"" + path + "\")");
    // Copied so that it can be called after the lock is released, even if registerLoader()
    // replaces the entry meanwhile.
    loader = l->second;
  }
  // Loading runs unlocked: a template loads the templates and sounds it uses.
  std::shared_ptr<Asset> asset;
  try {
    asset = loader(resolve(path), path);
  } catch (const SceneError& e) {
    throw AssetError(e.what());
  } catch (const AssetError& e) {
    // Say which asset, unless the loader already did (templates name their file).
    const std::string what = e.what();
    if (what.rfind(path, 0) == 0) throw;
    throw AssetError(key.first + " \"" + path + "\": " + what);
  }
  if (!asset) throw AssetError(key.first + " \"" + path + "\" could not be loaded");
  asset->setPath(path);
  std::lock_guard lock(mutex_);
  // Two threads may both miss the cache and load the same asset. emplace() keeps the first one
  // stored, and the later caller gets that one and drops its own.
  auto [it, inserted] = cache_.emplace(key, asset);
  return it->second;
}

namespace {
// The cores this process may run on (taskset pins benchmarks to a few), at most four:
// beyond that a level's assets are too few to share out.
std::size_t preloadThreads() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  return static_cast<std::size_t>(std::clamp(usable, 1, 4));
}
}  // namespace

struct AssetLibrary::Preload::Work {
  AssetLibrary* library;
  std::string kind;
  std::vector<std::string> paths;
  std::atomic<std::size_t> next{0};

  void run() {
    // next++ hands each index to one thread: with three paths, the threads share out 0, 1 and 2,
    // and whoever draws 3 or more stops.
    for (std::size_t i = next++; i < paths.size(); i = next++) {
      try {
        library->load(kind, paths[i]);
      } catch (...) {
        // load() says what is wrong once the asset's user asks for it.
      }
    }
  }
};

AssetLibrary::Preload::Preload(std::shared_ptr<Work> work, std::size_t helpers) : work_(std::move(work)) {
  for (std::size_t t = 0; t < helpers && t < work_->paths.size(); ++t) {
    try {
      helpers_.emplace_back([work = work_] { work->run(); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: finish() does what is left
    }
  }
}

void AssetLibrary::Preload::finish() {
  if (!work_) return;
  // The caller works through the remaining paths before joining; with no helpers it does them all.
  // After this work_ is null, so a second call, or the destructor, returns at once.
  work_->run();
  helpers_.clear();  // joins
  work_.reset();
}

AssetLibrary::Preload AssetLibrary::startPreload(std::string_view kind, std::vector<std::string> paths) {
  auto work = std::make_shared<Preload::Work>();
  work->library = this;
  work->kind = std::string(kind);
  work->paths = std::move(paths);
  return Preload(std::move(work), preloadThreads() - 1);
}

void AssetLibrary::preload(std::string_view kind, const std::vector<std::string>& paths) {
  auto work = std::make_shared<Preload::Work>();
  work->library = this;
  work->kind = std::string(kind);
  work->paths = paths;
  Preload(std::move(work), preloadThreads() - 1).finish();
}

std::vector<std::shared_ptr<Asset>> AssetLibrary::cached(std::string_view kind) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::shared_ptr<Asset>> out;
  // The map sorts by kind, then path, which gives the promised path order.
  for (const auto& [key, asset] : cache_) {
    if (key.first == kind) out.push_back(asset);
  }
  return out;
}

void AssetLibrary::clearCache() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

}  // namespace tiptoe
