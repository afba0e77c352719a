#include <iostream>

#include "tools/levelbuild/LevelBuild.h"

int main(int argc, char** argv) {
  return tiptoe::levelbuild::runLevelBuild(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
