/*
 * Runs the level build on the command line's arguments, giving it a callback that bakes navigation
 * through one NavBaker, which loads the project at the first bake.
 */
#include <iostream>

#include "tools/levelbuild/LevelBuild.h"
#include "tools/levelbuild/NavBaker.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path assets = "assets";
  // Picks out the assets folder only; runLevelBuild still gets all the arguments. The last
  // --assets wins, and one with no value after it is passed over here.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--assets") assets = args[i + 1];
  }
  tiptoe::levelbuild::NavBaker baker(assets);
  return tiptoe::levelbuild::runLevelBuild(
      args, std::cout, std::cerr,
      [&baker](const std::string& text, const std::string& file, std::vector<unsigned char>& bytes, std::string& message) {
        return baker.bake(text, file, bytes, message);
      });
}
