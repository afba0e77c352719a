/*
 * Builds the scenes and templates under the assets folder and records the labels and on-screen
 * buttons found in them. All the work happens in the constructor: a session supplies the types,
 * assets and layer names, each file is built into a world of its own, and the resulting roots go
 * to collect, which fills the lists. Those lists hold plain pointers into worlds owned by Impl, so
 * they are good only while the ShippedTexts object lives.
 */
#include "tests/content/ShippedTexts.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/app/GameSession.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectLayout.h"
#include "game/flow/TextTranslator.h"
#include "tests/game/support/LevelFixture.h"

namespace tiptoe::game::test {

namespace fs = std::filesystem;

// Members are destroyed in reverse order, so the worlds go before the session whose types and
// assets they were built with, and the session before its modules.
struct ShippedTexts::Impl {
  ModuleList modules;
  std::unique_ptr<GameSession> session;
  std::vector<std::unique_ptr<World>> worlds;
};

ShippedTexts::ShippedTexts() : impl_(std::make_unique<Impl>()) {
  const fs::path assets = fs::path(TIPTOE_SOURCE_DIR) / "assets";
  addGameModules(impl_->modules);
  impl_->session = std::make_unique<GameSession>(impl_->modules, SessionConfig{assets, {}, 0, true});
  GameSession& session = *impl_->session;
  // The worlds are held by pointer, so a reference handed out here stays valid when the vector
  // grows. Layer names are copied in before anything is built.
  auto scratch = [&]() -> World& {
    impl_->worlds.push_back(std::make_unique<World>(&session.types()));
    impl_->worlds.back()->layers() = session.world().layers();
    return *impl_->worlds.back();
  };

  // A set, so a scene both listed and found on disk is built once, while a listed name without a
  // file still reaches prepareScene.
  std::set<std::string> scenes(session.scenes().scenes().names().begin(), session.scenes().scenes().names().end());
  for (const auto& e : fs::directory_iterator(assets / "scenes")) {
    if (e.path().extension() == ".json") scenes.insert(e.path().stem().string());
  }
  for (const std::string& name : scenes) {
    PreparedScene prepared = prepareScene(name, session.assets(), session.types(), session.world().layers());
    problems_.insert(problems_.end(), prepared.problems.begin(), prepared.problems.end());
    // The problems are already stored by now, so a scene that can't be prepared adds its messages
    // but no labels.
    if (!prepared.ok()) continue;
    SceneBuilder builder(scratch(), &session.assets());
    const SceneBuilder::Result built = builder.buildScene(prepared.data, {});
    problems_.insert(problems_.end(), built.problems.begin(), built.problems.end());
    collect("scenes/" + name + ".json", built.roots);
  }

  std::vector<fs::path> templates;
  for (const auto& e : fs::recursive_directory_iterator(assets / "templates")) {
    if (e.is_regular_file() && e.path().extension() == ".json") templates.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting keeps the order of the recorded labels the
  // same from run to run.
  std::sort(templates.begin(), templates.end());
  for (const fs::path& file : templates) {
    const std::string path = fs::relative(file, assets).generic_string();
    const auto templ = session.assets().load<Template>(path);
    // A template alone lacks the scene its references and partners point into.
    SceneBuilder builder(scratch(), &session.assets());
    // Problems in this result are not added to problems_, unlike those of a scene.
    const SceneBuilder::Result built = builder.buildTemplate(*templ, nullptr, {false, false});
    collect(path, built.roots);
  }
}

ShippedTexts::~ShippedTexts() = default;

// Depth-first with an explicit stack, so the last root and the last child come out first; callers
// can't take the lists to be in file order.
void ShippedTexts::collect(const std::string& file, const std::vector<Object*>& roots) {
  std::vector<const Object*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    for (const Object* child : o->children()) stack.push_back(child);
    const std::string where = file + ": " + o->path();
    if (const Label* label = o->getComponent<Label>()) {
      labels_.push_back({where, label, o->getComponent<TextTranslator>(), o->getComponent<RectLayout>()});
    }
    if (o->getComponent<OnScreenButton>()) discs_.emplace_back(where, o);
  }
}

}  // namespace tiptoe::game::test
