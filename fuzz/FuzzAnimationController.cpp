// An animation controller file: JSON first, then its states, parameters and moves.
#include <stdexcept>

#include "engine/anim/AnimationController.h"
#include "engine/core/StrictJson.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  try {
    doc = tiptoe::parseStrictJson(tiptoe::fuzz::textOf(data, size));
  } catch (const nlohmann::json::parse_error&) {
    return 0;
  }
  try {
    tiptoe::parseAnimationController(doc, "controllers/Fuzz.json");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
