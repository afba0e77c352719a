// The remote switch's body goes to the log: whatever it holds, the line written is one
// line of printable text.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "game/ads/ADManage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line = tiptoe::game::ADManage::escapeForLog(std::string(tiptoe::fuzz::textOf(data, size)));
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  }
  return 0;
}
