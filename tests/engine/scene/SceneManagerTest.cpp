// The scene manager: loads replace the running scene at the end of the frame, the
// unloaded notification comes first, persistent roots survive, and a background load
// lets the running scene go on until the new one activates, once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneFixture.h"

namespace tiptoe::test {
namespace {

const char* kLogo = R"({"objects": [{"name": "Splash", "components": [{"type": "Probe"}]}]})";
// Two roots with one child each, four objects in all. The Keeper component marks its root
// persistent on waking, so that half survives a later load and the Ordinary half doesn't.
const char* kLevel = R"({"objects": [
  {"name": "Keeper", "components": [{"type": "Keeper"}], "children": [{"name": "Hat"}]},
  {"name": "Ordinary", "components": [{"type": "Probe"}], "children": [{"name": "Child"}]}]})";

// Runs a real SceneManager over two scene files. The list order sets the indices: "Logo" is 0 and
// "1" is 1. Loads requested with loadScene or loadSceneAsync take effect through runFrame, because
// the manager is added to the world as a system.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    applyFixtureProject(world);
    assets.write("scenes/Logo.json", kLogo);
    assets.write("scenes/1.json", kLevel);
    lib = fixtureLibrary(assets.root(), world);
    scenes = std::make_unique<SceneManager>(world, *lib, SceneList({"Logo", "1"}));
    world.addSystem(*scenes);
  }
  // The members are destroyed in reverse order, the manager before the world. Removing it here
  // keeps the world from holding a system that no longer exists.
  void TearDown() override { world.removeSystem(*scenes); }
  // Compares whole entries, so "wake Ordinary" would not count an event of "Ordinary/Child".
  int countEvents(const std::string& e) { return static_cast<int>(std::count(events().begin(), events().end(), e)); }

  TempAssets assets{"manager"};
  World world{&fixtureTypes()};
  std::unique_ptr<AssetLibrary> lib;
  std::unique_ptr<SceneManager> scenes;
};

TEST_F(Scenes, LoadingTwiceKeepsExactlyThePersistentObjects) {
  scenes->loadNow("1");
  std::vector<std::pair<std::string, Ref<Object>>> first;
  // The path is saved beside the reference because a destroyed object can't be asked for it. The
  // reference turns false once its object is gone.
  for (Object* o : world.allObjects()) first.emplace_back(o->path(), Ref<Object>(o));
  ASSERT_EQ(first.size(), 4u);

  // Of the first four objects, Ordinary and its child go while Keeper and its child stay. Four new
  // ones arrive, so the world ends with 2 + 4 = 6.
  scenes->loadScene("1");
  world.runFrame(0.02);
  std::vector<std::string> survivors;
  for (auto& [path, ref] : first) {
    if (ref) survivors.push_back(path);
  }
  EXPECT_EQ(survivors, (std::vector<std::string>{"Keeper", "Keeper/Hat"}));
  // The second load brought its own copies of both.
  EXPECT_EQ(world.objectCount(), 6u);
  EXPECT_EQ(scenes->activeSceneName(), "1");
  EXPECT_EQ(scenes->activeSceneIndex(), 1);
}

TEST_F(Scenes, TheUnloadedNotificationComesWithTheOldIndexWhileItsObjectsStillExist) {
  scenes->loadNow("Logo");
  EXPECT_EQ(scenes->activeSceneIndex(), 0);
  Ref<Object> splash(world.findPath("Splash"));
  // What the listener saw is recorded during the call, since by the time runFrame returns the
  // splash object is gone and the order could no longer be told.
  struct Heard {
    int index;
    bool splashAlive;
    bool splashDestroyed;
  };
  std::vector<Heard> heard;
  scenes->addUnloadedListener([&](int index) {
    heard.push_back({index, bool(splash), countEvents("destroy Splash") > 0});
  });
  int ownedCalls = 0;
  // This listener is tied to the splash's component. It still hears the unload that destroys its
  // owner, which makes the one call expected at the end, but not the next unload.
  scenes->addUnloadedListener(*splash->getComponent<Probe>(), [&](int) { ++ownedCalls; });

  scenes->loadScene(1);
  EXPECT_EQ(scenes->activeSceneName(), "Logo");  // not before the end of the frame
  world.runFrame(0.02);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].index, 0);
  EXPECT_TRUE(heard[0].splashAlive);
  EXPECT_FALSE(heard[0].splashDestroyed);
  EXPECT_FALSE(splash);
  EXPECT_EQ(countEvents("destroy Splash"), 1);
  EXPECT_EQ(scenes->activeSceneName(), "1");

  // A listener whose component has gone hears nothing more.
  scenes->loadScene("Logo");
  world.runFrame(0.02);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].index, 1);
  EXPECT_EQ(ownedCalls, 1);
}

/// Waits for a background load in a timed sequence, from an object that survives it.
struct Waiter : Component {
  bool sawDone = false;
  // Starts at -1, a value no progress has, so a sequence that never resumed can't pass for one
  // that saw 0.
  float progressSeen = -1.0f;
  // The pointer is taken by value, so the suspended sequence holds its own share of the operation
  // while it waits.
  Sequence waitFor(std::shared_ptr<AsyncOperation> op) {
    co_await until(op);
    sawDone = true;
    progressSeen = op->progress();
  }
};

// Holds the preparation of "1" inside a hook, checks ten frames of the old scene meanwhile, then
// lets the load go and counts how often each stage ran.
TEST_F(Scenes, ABackgroundLoadLetsTheRunningSceneGoOnAndActivatesOnce) {
  scenes->loadNow("Logo");
  auto* running = world.findPath("Splash")->getComponent<Probe>();
  // Atomic because the hook waits on another thread while this one goes on running frames and
  // later sets the flag.
  std::atomic<bool> release{false};
  std::atomic<int> prepared{0};
  int built = 0;
  std::size_t builtObjects = 0;
  scenes->addPreparedHook([&](const SceneData& data) {
    if (data.name != "1") return;
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++prepared;
  });
  // The hook gets the roots without their children, so the level's four objects are reported as 2.
  scenes->addBuiltHook([&](World&, const SceneData&, const std::vector<Object*>& roots) {
    ++built;
    builtObjects = roots.size();
  });
  Object& waiterObject = world.create("Waiter");
  // Without this the waiter would be destroyed together with the old scene on activation, and its
  // sequence would never reach the line after the wait.
  waiterObject.setPersistent(true);
  auto& waiter = waiterObject.addComponent<Waiter>();

  auto op = scenes->loadSceneAsync("1");
  ASSERT_NE(op, nullptr);
  waiter.startSequence(waiter.waitFor(op));
  for (int frame = 0; frame < 10; ++frame) {
    // The count must rise by exactly one per frame: the old scene neither pauses nor updates twice
    // while the load is held.
    const int before = running->updates;
    world.runFrame(0.02);
    EXPECT_EQ(running->updates, before + 1);
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_FALSE(op->isDone());
    // Asking again while it loads changes nothing.
    EXPECT_EQ(scenes->loadSceneAsync("1"), op);
  }
  EXPECT_EQ(scenes->activeSceneName(), "Logo");
  release = true;
  // The preparation finishes in real time, not in frames, so the loop sleeps a little between
  // tries. The limit turns a load that never ends into a failed assertion instead of a hang.
  for (int frame = 0; frame < 5000 && !op->isDone(); ++frame) {
    world.runFrame(0.02);
    if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(scenes->activeSceneName(), "1");
  // Extra frames give a second activation the chance to show up in the counts below, and let
  // Ordinary start and the waiter resume.
  for (int frame = 0; frame < 5; ++frame) world.runFrame(0.02);
  EXPECT_EQ(prepared.load(), 1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(builtObjects, 2u);
  EXPECT_EQ(countEvents("wake Ordinary"), 1);
  EXPECT_EQ(countEvents("start Ordinary"), 1);
  EXPECT_TRUE(waiter.sawDone);
  EXPECT_EQ(waiter.progressSeen, 1.0f);
}

// The desktop holds a ready load back until the new scene's pictures and sounds are in
// place; a gate that never opens holds it only so long.
TEST_F(Scenes, AnActivationGateHoldsAReadyLoadUntilItOpensOrItsFramesRunOut) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "the gate opens" : "the gate stays shut");
    scenes->loadNow("Logo");
    bool open = false;
    int asked = 0;
    // The gate is asked once a load is ready, and 30 is the number of frames a shut gate can hold
    // it. The lambda refers to variables of this loop pass.
    scenes->setActivationGate([&] { ++asked; return open; }, 30);
    auto op = scenes->loadSceneAsync("1");
    ASSERT_NE(op, nullptr);
    int frames = 0;
    // Stops after the first frame in which the gate was asked, so the held frames can be counted
    // from a known point: this one is the first.
    for (; frames < 5000 && asked == 0; ++frames) {
      world.runFrame(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(asked, 0) << "the load became ready";
    for (int i = 0; i < 10; ++i) world.runFrame(0.02);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes->activeSceneName(), "Logo");
    open = opens;
    // Held 11 frames so far: 15 more are within the 30 of a shut gate.
    for (int i = 0; i < 15; ++i) world.runFrame(0.02);
    // After 11 + 15 = 26 held frames the limit isn't reached, so the load is done only in the pass
    // where the gate opened.
    EXPECT_EQ(op->isDone(), opens);
    // Ten more make 36, past the limit of 30, so the shut gate no longer counts.
    for (int i = 0; i < 10; ++i) world.runFrame(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes->activeSceneName(), "1");
    // Clears the gate before the variables it refers to go out of scope.
    scenes->setActivationGate({});
  }
}

TEST_F(Scenes, HeadlessBackgroundLoadsFinishAtTheEndOfTheNextFrame) {
  // In this mode one frame is enough, with no sleeping or retrying as in the tests above.
  scenes->setDeterministic(true);
  scenes->loadNow("Logo");
  auto op = scenes->loadSceneAsync(1);
  world.runFrame(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(scenes->activeSceneName(), "1");
  // The scene activates at the end of the frame, so no time has yet been added to its clock.
  EXPECT_EQ(world.time().sinceLevelLoad(), 0.0);
}

TEST_F(Scenes, ScenesOutsideTheListAreRefused) {
  // Set up before the refused calls so that their messages are caught.
  LogCapture log(world.log());
  scenes->loadNow("Logo");
  scenes->loadScene("Elsewhere");
  scenes->loadScene(7);
  // The asynchronous call shows its refusal by a null operation, so a caller has to check before
  // waiting on it. The other two refusals show in the log alone.
  EXPECT_EQ(scenes->loadSceneAsync("Elsewhere"), nullptr);
  world.runFrame(0.02);
  EXPECT_EQ(scenes->activeSceneName(), "Logo");
  EXPECT_TRUE(log.contains("scene \"Elsewhere\" is not in the build's scene list"));
  EXPECT_TRUE(log.contains("no scene has build index 7"));
}

}  // namespace
}  // namespace tiptoe::test
