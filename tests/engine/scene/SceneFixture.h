#pragma once
// Small component types and a throw-away assets folder for the scene tests.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneList.h"

namespace tiptoe::test {

/// Every hook the fixture components see, in order ("wake Probe@A/B").
std::vector<std::string>& events();

struct Probe : Component {
  int count = 0;
  float speed = 1.5f;
  std::string label;
  bool flag = false;
  Vec3 offset{0.0f};
  Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  Ref<Object> target;
  Ref<Probe> buddy;
  std::vector<Ref<Object>> list;
  int updates = 0;

  void wake() override;
  void start() override;
  void update() override { ++updates; }
  void onDestroy() override;
};

/// Needs a "Canvas" object and a Probe below it, and a required reference.
struct Needy : Component {
  Ref<Object> must;
};

/// Checks its own range.
struct Ranged : Component {
  float low = 0.0f;
  float high = 1.0f;
};

/// Makes its object's root survive scene loads.
struct Keeper : Component {
  void wake() override { object().root()->setPersistent(true); }
};

struct FakeSound : Asset {
  static constexpr const char* kAssetKind = "fakesound";
  std::string text;
};

struct Speaker : Component {
  std::shared_ptr<FakeSound> clip;
};

/// A registry with the fixture types.
const TypeRegistry& fixtureTypes();

/// A fresh folder under the test temp dir with project.json and given files.
class TempAssets {
 public:
  explicit TempAssets(const std::string& name);
  ~TempAssets();
  void write(const std::string& path, const std::string& text) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

/// A world with the fixture types and the project's tags and layers
/// ("Player" and "Enemy" tags; layers "Default", "UI", "PlayerLayer").
void applyFixtureProject(World& world);
/// An asset library over `root` with templates and fake sounds.
std::unique_ptr<AssetLibrary> fixtureLibrary(const std::filesystem::path& root, const World& world);

}  // namespace tiptoe::test
