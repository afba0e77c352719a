#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/LayerNames.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneLoading.h"

namespace tiptoe {

class AssetLibrary;
class Component;
class Object;
class World;

/// A background scene load. Progress stays strictly between 0 and 1 until the new
/// scene has been activated on the main thread; then it is done (progress 1). A load
/// whose scene has errors is done too, with `failed()` set, and the old scene stays.
class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string scene) : scene_(std::move(scene)) {}
  bool isDone() const override { return done_.load(std::memory_order_acquire); }
  float progress() const override;
  bool failed() const { return failed_.load(std::memory_order_acquire); }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  void setProgress(float p) { progress_.store(p, std::memory_order_release); }
  std::string scene_;
  std::atomic<float> progress_{0.05f};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
};

/// Loads scenes by name or build index and keeps track of the active one.
///
/// A load replaces the running scene at the end of the frame: the new scene is built
/// (nothing wakes yet) and checked; if it has problems they go to the log and the old
/// scene keeps running. Otherwise the scene-unloaded listeners hear the old scene's
/// build index while its objects still exist, the old objects are destroyed (all
/// but persistent roots), the built hooks run, and the new scene wakes.
class SceneManager : public WorldSystem {
 public:
  /// Runs on the loader's thread with the parsed scene (navigation mesh building, say).
  using PreparedHook = std::function<void(const SceneData&)>;
  /// Runs on the main thread once the new objects exist, before they wake.
  using BuiltHook = std::function<void(World&, const SceneData&, const std::vector<Object*>& roots)>;
  using UnloadedListener = std::function<void(int buildIndex)>;

  SceneManager(World& world, AssetLibrary& assets, SceneList scenes);
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Replaces the running scene at the end of this frame. A scene not in the list is
  /// refused with a log line.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  /// Loads in the background while the running scene keeps going; a request for the
  /// scene already loading returns that load and changes nothing. Null (after a log
  /// line) for a scene not in the list.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
  /// Builds and wakes `name` at once (start-up, tests); throws SceneError.
  void loadNow(std::string_view name);

  /// Empty and -1 before the first load.
  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return activeIndex_; }
  const SceneList& scenes() const { return scenes_; }
  bool isLoadingInBackground() const { return pending_ != nullptr; }

  int addUnloadedListener(UnloadedListener listener);
  /// A listener that dies with `owner`.
  int addUnloadedListener(Component& owner, UnloadedListener listener);
  void removeUnloadedListener(int id);
  void addPreparedHook(PreparedHook hook);
  void addBuiltHook(BuiltHook hook);

  /// Headless runs: a background load completes at the end of the frame after the
  /// request, waiting for the loader if need be, so a seeded run repeats exactly.
  void setDeterministic(bool on) { deterministic_ = on; }
  /// A background load that is ready swaps in only once `ready` says so (the desktop
  /// puts the new scene's pictures and sounds in place first), or after `maxFrames`
  /// frames of waiting. Deterministic runs do not wait.
  void setActivationGate(std::function<bool()> ready, int maxFrames = 120) {
    gate_ = std::move(ready);
    gateMaxFrames_ = maxFrames;
  }

  void lateUpdate(World& world) override;

 private:
  struct Listener {
    int id;
    bool owned;
    Ref<Component> owner;
    UnloadedListener call;
  };
  struct Background;

  std::optional<std::string> nameOf(std::string_view name, const char* what) const;
  void startBackground(std::string name, std::shared_ptr<SceneLoadOperation> op);
  void finishBackground();
  /// Builds the prepared scene and swaps it in; false (problems logged or thrown).
  bool activate(PreparedScene& prepared, bool throwOnProblems);
  void notifyUnloaded(int index);

  World& world_;
  AssetLibrary& assets_;
  SceneList scenes_;
  std::string activeName_;
  int activeIndex_ = -1;
  bool hasScene_ = false;
  bool deterministic_ = false;
  std::function<bool()> gate_;
  int gateMaxFrames_ = 0;

  std::optional<std::string> queuedLoad_;
  std::unique_ptr<Background> pending_;
  std::deque<std::pair<std::string, std::shared_ptr<SceneLoadOperation>>> waiting_;

  std::vector<Listener> listeners_;
  int nextListener_ = 1;
  std::vector<PreparedHook> preparedHooks_;
  std::vector<BuiltHook> builtHooks_;
};

}  // namespace tiptoe
