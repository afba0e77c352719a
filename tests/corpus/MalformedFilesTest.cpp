// The committed corpus of malformed files (tests/corpus/KIND/FILE): each is read the way the
// game or its tools read that kind of file, and must be refused with the message listed for
// it in tests/corpus/messages.txt, which names the file and what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>

#include "engine/anim/AnimationController.h"
#include "engine/app/GameSession.h"
#include "engine/app/InputScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoading.h"
#include "engine/visual/ModelAsset.h"
#include "game/config/GameSettings.h"
#include "tests/game/support/LevelFixture.h"
#include "tools/levelbuild/LevelBuild.h"

namespace tiptoe::test {
namespace {

namespace fs = std::filesystem;
// Must stay above kCorpus, which is initialised from it; within one source file such constants are
// set up in order.
const fs::path kSource = TIPTOE_SOURCE_DIR;
const fs::path kCorpus = kSource / "tests/corpus";

// No newline is added at the end, and an empty list gives an empty string, which callers read as
// "nothing was reported".
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

/// A scratch folder holding the shipped assets through links, with room for the file.
class Scratch {
 public:
  // The process id keeps parallel runs apart, and anything left in a folder of the same name is
  // cleared first.
  Scratch() : root_(fs::temp_directory_path() / ("tiptoe-corpus-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets/scenes");
    // Everything is linked except scenes, which stays a real folder: a file placed through a link
    // would land in the shipped assets.
    for (const auto& e : fs::directory_iterator(kSource / "assets")) {
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), root_ / "assets" / e.path().filename());
    }
  }
  // remove_all deletes links without following them, so the shipped assets stay. The error_code
  // overload keeps the destructor from throwing.
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  // Copies a corpus file in, so the reader works on the copy and never on the committed file. `as`
  // must be relative, since an absolute path would replace root_ when joined. Overwriting is
  // needed because callers reuse names such as Bad.json.
  fs::path place(const fs::path& file, const fs::path& as) const {
    fs::create_directories((root_ / as).parent_path());
    fs::copy_file(file, root_ / as, fs::copy_options::overwrite_existing);
    return root_ / as;
  }

 private:
  fs::path root_;
};

// Scenes are looked up by name within an assets folder, hence the fixed name Bad. The session is
// there for its types, assets and layers; no scene is started.
std::string sceneMessage(const Scratch& scratch, const fs::path& file) {
  scratch.place(file, "assets/scenes/Bad.json");
  ModuleList modules;
  game::test::addGameModules(modules);
  GameSession session(modules, {scratch.root() / "assets", {}, 0, true});
  return joined(checkScene("Bad", session.assets(), session.types(), session.world().layers()));
}

std::string preferencesMessage(const Scratch& scratch, const fs::path& file) {
  const fs::path prefs = scratch.place(file, "prefs/preferences.json");
  Log log;
  // The capture has to exist before the store, which reads the file and logs while it is being
  // constructed.
  LogCapture capture(log);
  PreferenceStore store(prefs, &log);
  return store.setAside() ? joined(capture.lines()) : std::string();
}

std::string levelMessage(const Scratch& scratch, const fs::path& file) {
  // Placed beside the level under test, in the same levels folder layout as the source tree.
  scratch.place(kSource / "levels/common.inc", "levels/common.inc");
  const fs::path source = scratch.place(file, "levels" / file.filename());
  levelbuild::CompileOptions options;
  options.assets = kSource / "assets";
  std::string text, level;
  levelbuild::CompiledLevel compiled;
  std::vector<std::string> messages;
  // Only the messages matter here; the compiled outputs are thrown away.
  levelbuild::buildLevelFile(source, "levels/" + file.filename().string(), options, text, level, compiled, messages);
  return joined(messages);
}

/// What reading `file` as a file of `kind` reports; empty when it is taken.
std::string messageFor(const Scratch& scratch, const std::string& kind, const fs::path& file) {
  // Some readers return their message and others throw it; both end up as one string. A loader
  // that accepts its file falls through to the empty result, as does a kind with no branch here.
  try {
    if (kind == "scene") return sceneMessage(scratch, file);
    if (kind == "preferences") return preferencesMessage(scratch, file);
    if (kind == "level") return levelMessage(scratch, file);
    if (kind == "controller") loadAnimationController(file);
    if (kind == "input") InputScript::load(file.string());
    // The bad files get folders of their own, because the shipped ones beside them are links into
    // the source tree.
    if (kind == "sound") loadAudioClip(scratch.place(file, "assets/sounds-bad" / file.filename()));
    if (kind == "model") loadModel(scratch.place(file, "assets/models-bad" / file.filename()), scratch.root() / "assets");
    if (kind == "settings") return game::GameSettings::load(file).problem;
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

/// "kind/file: fragment" lines; blank lines and # comments skipped.
std::map<std::string, std::string> expectedMessages() {
  std::map<std::string, std::string> out;
  std::ifstream in(kCorpus / "messages.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(": ");
    if (colon != std::string::npos) out[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return out;
}

TEST(MalformedFiles, EachIsRefusedWithItsMessage) {
  const auto expected = expectedMessages();
  const Scratch scratch;
  std::size_t seen = 0;
  for (const auto& kindDir : fs::directory_iterator(kCorpus)) {
    // Skips plain files beside the kind folders, messages.txt among them.
    if (!kindDir.is_directory()) continue;
    const std::string kind = kindDir.path().filename().string();
    for (const auto& e : fs::directory_iterator(kindDir.path())) {
      const std::string key = kind + "/" + e.path().filename().string();
      SCOPED_TRACE(key);
      ++seen;
      const auto it = expected.find(key);
      // Read before the lookup result is tested, so that a file with no listed line still shows
      // the message it gives.
      const std::string message = messageFor(scratch, kind, e.path());
      if (it == expected.end()) {
        ADD_FAILURE() << "no line for it in tests/corpus/messages.txt; it gives:\n" << message;
        continue;
      }
      // The listed text need only be a part of the message, so paths that differ from run to run
      // can be left out of it.
      EXPECT_NE(message.find(it->second), std::string::npos) << "got:\n" << message;
    }
  }
  // Unlisted files have already failed above, so when each file has its line, a difference here
  // means a listed file that is gone.
  EXPECT_EQ(seen, expected.size()) << "messages.txt lists files the corpus does not hold";
}

}  // namespace
}  // namespace tiptoe::test
