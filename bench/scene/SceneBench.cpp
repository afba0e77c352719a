// Scene loading and preference store costs.
//   build/test/bench/scene/scene_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/Template.h"

namespace tiptoe {
namespace {

// One field each of a whole number, a float, a text, a vector and an object reference, so a load
// goes through all five kinds.
struct Crate : Component {
  int id = 0;
  float weight = 1.0f;
  std::string label;
  Vec3 offset{0.0f};
  Ref<Object> next;
};

const TypeRegistry& benchTypes() {
  // Made on the first call and never deleted, so the worlds and libraries that refer to it can
  // rely on it until the process ends.
  static TypeRegistry* r = [] {
    auto* t = new TypeRegistry();
    registerType<Crate>(*t, "Crate", [](TypeBuilder<Crate>& b) {
      b.field("id", &Crate::id);
      b.field("weight", &Crate::weight);
      b.field("label", &Crate::label);
      b.field("offset", &Crate::offset);
      b.field("next", &Crate::next);
    });
    return t;
  }();
  return *r;
}

// The process id keeps two runs at the same time apart. The folder is left to the caller, and each
// benchmark removes its own at the end.
std::filesystem::path tempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string("tiptoe-bench-") + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

/// 500 rooms of 10 objects (a room and 9 crates), each with a component whose fields
/// include a reference to another object of the room: 5,000 objects.
void writeBigScene(const std::filesystem::path& assets) {
  nlohmann::json objects = nlohmann::json::array();
  for (int room = 0; room < 500; ++room) {
    const std::string name = "Room" + std::to_string(room);
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) {
      // The crates of a room refer to each other in a ring: in Room3, Crate8 has id 38 and points
      // to Room3/Crate0. Crates 0 to 7 name one that comes later in the file. The path starts with
      // the room because crate names repeat in every room.
      children.push_back({{"name", "Crate" + std::to_string(i)},
                          {"position", {i, 0.5, room}},
                          {"rotation", {0, i * 10, 0}},
                          {"components",
                           {{{"type", "Crate"},
                             {"fields",
                              {{"id", room * 10 + i},
                               {"weight", 2.5},
                               {"label", "crate"},
                               {"offset", {0, 1, 0}},
                               {"next", name + "/Crate" + std::to_string((i + 1) % 9)}}}}}}});
    }
    objects.push_back({{"name", name}, {"position", {0, 0, room * 4}}, {"children", children},
                       {"components", {{{"type", "Crate"}, {"fields", {{"id", room}, {"next", name + "/Crate0"}}}}}}});
  }
  std::filesystem::create_directories(assets / "scenes");
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before a benchmark reads it. dump(1) puts line breaks and one-space indents in, which the
  // parser then has to read past.
  std::ofstream(assets / "scenes" / "Big.json") << nlohmann::json{{"objects", objects}}.dump(1);
}

void BM_LoadScene5000Objects(benchmark::State& state) {
  const auto assets = tempDir("scene");
  writeBigScene(assets);
  World world(&benchTypes());
  AssetLibrary lib(assets);
  registerTemplateLoader(lib, benchTypes(), world.layers());
  for (auto _ : state) {
    // Read, parse, build, check and wake, as a scene load does.
    PreparedScene prepared = prepareScene("Big", lib, benchTypes(), world.layers());
    SceneBuilder builder(world, &lib);
    auto built = builder.buildScene(prepared.data, {});
    // Reports the first problem alone; any others are dropped.
    if (!built.problems.empty()) state.SkipWithError(built.problems.front().c_str());
    // Runs after the whole scene is built, so no object is finished while others are still to be
    // created.
    for (Object* r : built.roots) world.finishConstruction(*r);
    benchmark::DoNotOptimize(world.objectCount());
    // Emptying the world is kept out of the time, but it has to happen: otherwise each iteration
    // would load on top of the last one's 5,000 objects.
    state.PauseTiming();
    world.clear();
    state.ResumeTiming();
  }
  // 500 rooms of 10, written as a constant because the world has been cleared by now.
  state.counters["objects"] = 5000;
  std::filesystem::remove_all(assets);
}
BENCHMARK(BM_LoadScene5000Objects)->Unit(benchmark::kMillisecond);

// Stops at the prepared scene and puts nothing in the world. The load benchmark's time less this
// one is roughly the cost of building and waking the objects.
void BM_ParseScene5000Objects(benchmark::State& state) {
  const auto assets = tempDir("parse");
  writeBigScene(assets);
  World world(&benchTypes());
  AssetLibrary lib(assets);
  for (auto _ : state) benchmark::DoNotOptimize(prepareScene("Big", lib, benchTypes(), world.layers()));
  std::filesystem::remove_all(assets);
}
BENCHMARK(BM_ParseScene5000Objects)->Unit(benchmark::kMillisecond);

// The write benchmark picks from these with % 7, so that number has to change along with the list.
const char* const kKeys[] = {"1stTimeInGame", "Sensitivity", "Language", "Volume", "MusicVolume", "CompletedLevels",
                             "AdsRemoved"};

void BM_PreferenceWrite(benchmark::State& state) {
  const auto dir = tempDir("prefs-write");
  PreferenceStore store(dir / "preferences.json");
  int i = 0;
  for (auto _ : state) {
    // Goes round the keys with a rising value: i = 9 writes 9.0 to Language. There is no flush
    // call in the loop, unlike in the benchmark below.
    store.setFloat(kKeys[i % 7], static_cast<float>(i));
    ++i;
  }
  benchmark::DoNotOptimize(store.getFloat("Volume"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceWrite);

void BM_PreferenceFlush(benchmark::State& state) {
  const auto dir = tempDir("prefs-flush");
  PreferenceStore store(dir / "preferences.json");
  // Fills in all the keys first, so the flushes write a store with seven entries and not just the
  // one that changes.
  for (const char* k : kKeys) store.setInt(k, 1);
  int i = 0;
  for (auto _ : state) {
    // A new number each time gives every flush a change to write.
    store.setInt("CompletedLevels", ++i);
    // New file, fsync, rename, fsync of the folder.
    if (!store.flush()) state.SkipWithError("flush failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
