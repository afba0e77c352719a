// A headless input script: anything but a clear refusal is a fault.
#include "engine/app/InputScript.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    tiptoe::InputScript::parse(tiptoe::fuzz::textOf(data, size), "fuzz.txt");
  } catch (const tiptoe::InputScriptError&) {
  }
  return 0;
}
