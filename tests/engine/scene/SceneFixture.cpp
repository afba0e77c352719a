/*
 * Supplies the scene tests with registered component types, a shared log of their hooks, a
 * temporary assets folder and a library that reads from it. The log and the type registry are made
 * on first use and then shared by the whole process, so a test clears the log before it counts on
 * its contents. The library's loaders run when a test asks for an asset, reading what TempAssets
 * has written under the same root.
 */
#include "tests/engine/scene/SceneFixture.h"

#include <fstream>
#include <unistd.h>

#include "engine/scene/SceneError.h"
#include "engine/scene/Template.h"
#include "engine/scene/TextFile.h"

namespace tiptoe::test {

std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}

// Stores the path as text at the moment of the call, so the entry can still be compared after the
// object is gone.
void Probe::wake() { events().push_back("wake " + object().path()); }
void Probe::start() { events().push_back("start " + object().path()); }
void Probe::onDestroy() { events().push_back("destroy " + object().path()); }

const TypeRegistry& fixtureTypes() {
  // Built once by the lambda and never deleted, so a world that keeps the registry's address can't
  // outlive it, even while statics are destroyed at exit.
  static TypeRegistry* types = [] {
    auto* r = new TypeRegistry();
    registerType<Probe>(*r, "Probe", [](TypeBuilder<Probe>& t) {
      t.field("count", &Probe::count);
      t.field("speed", &Probe::speed);
      t.field("label", &Probe::label);
      t.field("flag", &Probe::flag);
      t.field("offset", &Probe::offset);
      t.field("turn", &Probe::turn);
      t.field("target", &Probe::target);
      t.field("buddy", &Probe::buddy);
      t.field("list", &Probe::list);
      t.state("updates", &Probe::updates);
    });
    registerType<Needy>(*r, "Needy", [](TypeBuilder<Needy>& t) {
      t.field("must", &Needy::must, FieldFlag::Required);
      t.partner(PartnerInfo::Kind::ObjectNamed, "Canvas");
      t.partner(PartnerInfo::Kind::ComponentInChildren, "Probe");
    });
    registerType<Ranged>(*r, "Ranged", [](TypeBuilder<Ranged>& t) {
      t.field("low", &Ranged::low);
      t.field("high", &Ranged::high);
      // An empty result means no complaint. Equal bounds pass: low 1 and high 1 give nothing, low
      // 2 and high 1 give one message.
      t.validate([](const Ranged& c) {
        std::vector<std::string> out;
        if (c.low > c.high) out.push_back("low is above high");
        return out;
      });
    });
    registerType<Keeper>(*r, "Keeper");
    registerType<Speaker>(*r, "Speaker", [](TypeBuilder<Speaker>& t) { t.field("clip", &Speaker::clip); });
    return r;
  }();
  return *types;
}

TempAssets::TempAssets(const std::string& name) {
  // The process id keeps test processes running side by side apart. Within one process the name
  // must differ, because a second folder of the same name would wipe the first.
  root_ = std::filesystem::temp_directory_path() / ("tiptoe-scene-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() {
  // With an error code the removal reports failure instead of throwing, which would end the
  // program from a destructor. A folder that can't be removed is left behind.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

void TempAssets::write(const std::string& path, const std::string& text) const {
  const auto file = root_ / path;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk when write
  // returns. Binary mode keeps line ends as given.
  std::ofstream(file, std::ios::binary) << text;
}

void applyFixtureProject(World& world) {
  world.layers().setLayer(5, "UI");
  world.layers().setLayer(11, "PlayerLayer");
  world.layers().addTag("Player");
  world.layers().addTag("Enemy");
}

std::unique_ptr<AssetLibrary> fixtureLibrary(const std::filesystem::path& root, const World& world) {
  auto lib = std::make_unique<AssetLibrary>(root);
  registerTemplateLoader(*lib, fixtureTypes(), world.layers());
  lib->registerLoader(FakeSound::kAssetKind, [](const std::filesystem::path& file, const std::string&) {
    std::string error;
    auto text = readTextFile(file, error);
    // A failed read becomes an exception that carries the reader's reason, so no half-filled sound
    // is returned.
    if (!text) throw AssetError("sound file " + error);
    auto s = std::make_shared<FakeSound>();
    s->text = *text;
    return std::static_pointer_cast<Asset>(s);
  });
  return lib;
}

}  // namespace tiptoe::test
