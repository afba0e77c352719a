/*
 * Passes the arguments after the program name to the soak command.
 */
#include <iostream>

#include "tools/soak/Soak.h"

int main(int argc, char** argv) {
  return tiptoe::soak::runSoakCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
