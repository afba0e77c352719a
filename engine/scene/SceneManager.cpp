/*
 * Replaces the running scene with another, either at the end of the frame, after a background
 * load, or at once through loadNow. All three prepare the data, run the prepared hooks and meet in
 * activate, which builds the new scene beside the old one and swaps them only if there are no
 * problems. One background load runs at a time, held in pending_, and further requests queue in
 * waiting_. The loader thread touches only its Background, the asset library and its own copies;
 * the world is changed outside that thread, when the load is finished.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"

namespace tiptoe {

float SceneLoadOperation::progress() const {
  if (isDone()) return 1.0f;
  // Clamped so that a load in progress shows neither 0 nor 1; the full 1 is kept for a finished
  // one.
  return std::clamp(progress_.load(std::memory_order_acquire), 0.01f, 0.99f);
}

/// One background load: the loader thread fills `prepared`, then sets `ready`.
struct SceneManager::Background {
  std::string name;
  std::shared_ptr<SceneLoadOperation> op;
  std::uint64_t requestFrame = 0;
  std::thread worker;
  std::atomic<bool> ready{false};
  bool activationQueued = false;
  int heldFrames = 0;  ///< frames ready but held back by the activation gate
  PreparedScene prepared;
};

SceneManager::SceneManager(World& world, AssetLibrary& assets, SceneList scenes)
    : world_(world), assets_(assets), scenes_(std::move(scenes)) {}

SceneManager::~SceneManager() {
  // The loader thread uses the Background and the asset library by reference, and destroying a
  // std::thread that is still joinable ends the program.
  if (pending_ && pending_->worker.joinable()) pending_->worker.join();
}

std::optional<std::string> SceneManager::nameOf(std::string_view name, const char* what) const {
  if (scenes_.indexOf(name) >= 0) return std::string(name);
  world_.log().write(std::string(what) + ": scene \"" + std::string(name) + "\" is not in the build's scene list");
  return std::nullopt;
}

void SceneManager::loadScene(std::string_view name) {
  auto known = nameOf(name, "load scene");
  if (!known) return;
  const bool alreadyQueued = queuedLoad_.has_value();
  queuedLoad_ = *known;  // a later request in the same frame wins
  // The callback already queued reads queuedLoad_ when it runs, so requests for "1" and then "2"
  // in one frame load only "2".
  if (alreadyQueued) return;
  world_.atEndOfFrame([this] {
    const std::string target = *queuedLoad_;
    // Cleared before the load starts, so a request made during it queues a callback of its own.
    queuedLoad_.reset();
    PreparedScene prepared = prepareScene(target, assets_, *world_.types(), world_.layers());
    for (const PreparedHook& hook : preparedHooks_) {
      if (prepared.ok()) hook(prepared.data);
    }
    activate(prepared, false);
  });
}

void SceneManager::loadScene(int buildIndex) {
  if (auto name = scenes_.nameAt(buildIndex)) return loadScene(*name);
  world_.log().write("load scene: no scene has build index " + std::to_string(buildIndex));
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name) {
  auto known = nameOf(name, "load scene in background");
  if (!known) return nullptr;
  // A repeated request for a scene that is loading or waiting shares its operation instead of
  // loading it twice.
  if (pending_ && pending_->name == *known) return pending_->op;
  for (const auto& [waitingName, op] : waiting_) {
    if (waitingName == *known) return op;
  }
  auto op = std::make_shared<SceneLoadOperation>(*known);
  if (pending_) {
    waiting_.emplace_back(*known, op);
  } else {
    startBackground(*known, op);
  }
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex) {
  if (auto name = scenes_.nameAt(buildIndex)) return loadSceneAsync(*name);
  world_.log().write("load scene in background: no scene has build index " + std::to_string(buildIndex));
  return nullptr;
}

void SceneManager::startBackground(std::string name, std::shared_ptr<SceneLoadOperation> op) {
  pending_ = std::make_unique<Background>();
  // The thread keeps this reference. It stays good when pending_ is moved, because moving the
  // unique_ptr leaves the Background where it is.
  Background& bg = *pending_;
  bg.name = std::move(name);
  bg.op = std::move(op);
  bg.requestFrame = world_.time().frameCount;
  // The loader gets its own copies of what the main thread may change meanwhile.
  bg.worker = std::thread([&bg, &assets = assets_, types = world_.types(), layers = world_.layers(),
                           hooks = preparedHooks_] {
    // An exception that left the thread function would end the program, so it becomes a problem
    // line and the load fails in the usual way.
    try {
      bg.op->setProgress(0.1f);
      bg.prepared = prepareScene(bg.name, assets, *types, layers);
      bg.op->setProgress(0.7f);
      if (bg.prepared.ok()) {
        for (const PreparedHook& hook : hooks) hook(bg.prepared.data);
      }
    } catch (const std::exception& e) {
      bg.prepared.problems.push_back(SceneList::fileOf(bg.name) + ": loading failed: " + e.what());
    }
    bg.op->setProgress(0.9f);
    // The release store pairs with the acquire load in lateUpdate: once ready is seen as true,
    // everything written to prepared is visible too.
    bg.ready.store(true, std::memory_order_release);
  });
}

void SceneManager::lateUpdate(World&) {
  if (!pending_ || pending_->activationQueued) return;
  // In deterministic mode the load is due on the first later frame whether or not the thread is
  // done: requested in frame 10, it is due in frame 11, and the join in finishBackground waits for
  // the rest.
  const bool due = pending_->ready.load(std::memory_order_acquire) ||
                   (deterministic_ && world_.time().frameCount > pending_->requestFrame);
  if (!due) return;
  // The gate can delay a load for at most gateMaxFrames_ frames. With a limit of 3 it may refuse
  // three times; the fourth time it is not asked.
  if (!deterministic_ && gate_ && pending_->heldFrames < gateMaxFrames_ && !gate_()) {
    ++pending_->heldFrames;
    return;
  }
  // Keeps a further lateUpdate from queueing finishBackground a second time for the same load.
  pending_->activationQueued = true;
  world_.atEndOfFrame([this] { finishBackground(); });
}

void SceneManager::finishBackground() {
  std::unique_ptr<Background> bg = std::move(pending_);
  // Must come before prepared is read, as in deterministic mode the thread may still be filling
  // it.
  bg->worker.join();
  const bool ok = activate(bg->prepared, false);
  // The result is stored before done_, so the operation is not marked done while its outcome is
  // still unset.
  bg->op->failed_.store(!ok, std::memory_order_release);
  bg->op->done_.store(true, std::memory_order_release);
  if (!waiting_.empty()) {
    auto [name, op] = std::move(waiting_.front());
    waiting_.pop_front();
    startBackground(std::move(name), std::move(op));
  }
}

// Unlike loadScene, this swaps scenes before it returns and throws SceneError for an unknown name
// or a scene with problems.
void SceneManager::loadNow(std::string_view name) {
  if (scenes_.indexOf(name) < 0) {
    throw SceneError("scene \"" + std::string(name) + "\" is not in the build's scene list (scenes.json)");
  }
  PreparedScene prepared = prepareScene(std::string(name), assets_, *world_.types(), world_.layers());
  for (const PreparedHook& hook : preparedHooks_) {
    if (prepared.ok()) hook(prepared.data);
  }
  activate(prepared, true);
}

bool SceneManager::activate(PreparedScene& prepared, bool throwOnProblems) {
  std::vector<std::string> problems = prepared.problems;
  std::vector<Object*> roots;
  if (problems.empty()) {
    SceneBuilder builder(world_, &assets_);
    SceneBuilder::Result built = builder.buildScene(prepared.data, {});
    roots = std::move(built.roots);
    problems = std::move(built.problems);
    if (problems.empty()) {
      for (const std::string& w : built.warnings) world_.log().write("scene \"" + prepared.data.name + "\": warning: " + w);
    }
  }
  if (!problems.empty()) {
    // Only the new, unfinished roots are destroyed; the old scene has not been touched yet and
    // keeps running.
    for (Object* r : roots) world_.destroy(*r);
    if (throwOnProblems) throw SceneError(problems);
    for (const std::string& p : problems) world_.log().write("scene \"" + prepared.data.name + "\" not loaded: " + p);
    return false;
  }
  // Runs before the old objects are destroyed and before activeIndex_ changes, so listeners get
  // the index of the scene that is leaving.
  if (hasScene_) notifyUnloaded(activeIndex_);
  // Loops over a copy because destroying objects may change the world's own list. Persistent roots
  // and the ones just built are kept.
  for (Object* r : std::vector<Object*>(world_.roots())) {
    if (!r->persistent() && std::find(roots.begin(), roots.end(), r) == roots.end()) world_.destroy(*r);
  }
  world_.processDestroys();
  // Built hooks see the new roots before they wake. The active name and index are set next, so
  // code that runs as the roots are finished already finds the new scene active.
  for (const BuiltHook& hook : builtHooks_) hook(world_, prepared.data, roots);
  activeName_ = prepared.data.name;
  activeIndex_ = scenes_.indexOf(activeName_);
  hasScene_ = true;
  world_.markLevelLoaded();
  for (Object* r : roots) world_.finishConstruction(*r);
  return true;
}

void SceneManager::notifyUnloaded(int index) {
  std::erase_if(listeners_, [](const Listener& l) { return l.owned && !l.owner; });
  // Listeners may add or remove others while being called, so the round runs over a copy. One
  // added during the round is first called at the next unload.
  const std::vector<Listener> now = listeners_;
  for (const Listener& l : now) {
    // A listener removed (or whose owner died) earlier in this round hears nothing.
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; });
    if (!stillThere || (l.owned && !l.owner)) continue;
    l.call(index);
  }
}

int SceneManager::addUnloadedListener(UnloadedListener listener) {
  listeners_.push_back({nextListener_, false, {}, std::move(listener)});
  // Returns the id just stored and then advances: with nextListener_ at 5, the listener gets 5 and
  // the next one 6.
  return nextListener_++;
}

int SceneManager::addUnloadedListener(Component& owner, UnloadedListener listener) {
  // Tied to its owner: once the component is gone, the listener is no longer called and is erased
  // at the next unload.
  listeners_.push_back({nextListener_, true, Ref<Component>(&owner), std::move(listener)});
  return nextListener_++;
}

void SceneManager::removeUnloadedListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// These hooks run on the loader thread for background loads, and on the calling side otherwise. A
// load already started keeps the list it copied, so a hook added now applies from the next one.
void SceneManager::addPreparedHook(PreparedHook hook) { preparedHooks_.push_back(std::move(hook)); }
void SceneManager::addBuiltHook(BuiltHook hook) { builtHooks_.push_back(std::move(hook)); }

}  // namespace tiptoe
