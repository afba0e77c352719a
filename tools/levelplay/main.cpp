/*
 * Runs runLevelPlay on the arguments and exits with its result.
 */
#include <iostream>

#include "tools/levelplay/LevelPlay.h"

int main(int argc, char** argv) {
  return tiptoe::levelplay::runLevelPlay(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
