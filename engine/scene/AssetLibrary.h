#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <string_view>
#include <unordered_map>

#include "engine/core/Asset.h"

namespace tiptoe {

/// An asset that cannot be loaded; the message names the path and why.
class AssetError : public std::runtime_error {
 public:
  explicit AssetError(const std::string& what) : std::runtime_error(what) {}
};

/// Assets by kind and path under the assets folder, each loaded once and shared.
/// Modules register one loader per kind (the scene module "template", audio "sound",
/// animation "controller"). Safe to use from the background scene loader's thread.
class AssetLibrary {
 public:
  /// Makes the asset from its file; throws AssetError (or SceneError) when it cannot.
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& path)>;

  explicit AssetLibrary(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  void registerLoader(std::string kind, Loader loader);
  bool hasLoader(std::string_view kind) const;

  /// The asset at `path` (relative to the assets folder, '/' separated), loaded now
  /// or taken from the cache. Throws AssetError naming the path.
  std::shared_ptr<Asset> load(std::string_view kind, const std::string& path);
  template <class T>
  std::shared_ptr<T> load(const std::string& path) {
    return std::static_pointer_cast<T>(load(T::kAssetKind, path));
  }
  /// Loads the assets at `paths` on a few threads side by side (a level's templates with
  /// their models, say), into the cache. One that fails is skipped: load() reports it when
  /// its user asks for it.
  void preload(std::string_view kind, const std::vector<std::string>& paths);

  /// The same begun on helper threads while the caller goes on with other work (parsing
  /// the scene that names them, say); finish() lends the calling thread to what is left
  /// and waits. The destructor does the same.
  class Preload {
   public:
    Preload(Preload&&) = default;
    Preload& operator=(Preload&&) = delete;
    ~Preload() { finish(); }
    void finish();

   private:
    friend class AssetLibrary;
    struct Work;
    Preload(std::shared_ptr<Work> work, std::size_t helpers);
    std::shared_ptr<Work> work_;
    std::vector<std::jthread> helpers_;
  };
  /// Keeps one thread's worth of cores for the caller.
  Preload startPreload(std::string_view kind, std::vector<std::string> paths);
  /// The file for an asset path; throws AssetError for paths that leave the folder.
  std::filesystem::path resolve(const std::string& path) const;
  /// Every asset of `kind` loaded so far (on any thread), in path order.
  std::vector<std::shared_ptr<Asset>> cached(std::string_view kind) const;
  /// Forgets cached assets (their users keep theirs).
  void clearCache();

 private:
  std::filesystem::path root_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Loader> loaders_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache_;
};

}  // namespace tiptoe
