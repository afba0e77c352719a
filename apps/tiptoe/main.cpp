#include "engine/app/HeadlessHost.h"

// The engine modules the game runs with, in install order; each module is one line.
int main(int argc, char** argv) {
  tiptoe::ModuleList modules;
  return tiptoe::runHost(argc, argv, modules);
}
