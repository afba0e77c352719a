// tiptoe's host with the fixture module, for the command-line tests run by CTest.
#include "engine/app/HeadlessHost.h"
#include "tests/engine/app/FixtureModule.h"

int main(int argc, char** argv) {
  tiptoe::ModuleList modules;
  modules.add<tiptoe::test::FixtureModule>();
  return tiptoe::runHost(argc, argv, modules);
}
