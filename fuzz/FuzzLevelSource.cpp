// A level source, compiled to its scene as levelbuild does, with the shared include and
// the shipped templates at hand.
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "tools/levelbuild/LevelBuild.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Beside the shipped include, so `include common.inc` finds it.
  static const auto levels = [] {
    const auto folder = tiptoe::fuzz::scratchFolder() / "levels";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(TIPTOE_SOURCE_DIR) / "levels/common.inc", folder / "common.inc",
                               std::filesystem::copy_options::overwrite_existing);
    return folder;
  }();
  const auto file = tiptoe::fuzz::writeScratch("levels/fuzz.level", tiptoe::fuzz::textOf(data, size));
  tiptoe::levelbuild::CompileOptions options;
  options.assets = std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets";
  std::string sceneText, level;
  tiptoe::levelbuild::CompiledLevel compiled;
  std::vector<std::string> messages;
  tiptoe::levelbuild::buildLevelFile(file, "levels/fuzz.level", options, sceneText, level, compiled, messages);
  (void)levels;
  return 0;
}
