// A sound file, decoded as the asset library does; the first byte picks Ogg or WAV so
// both decoders see every input.
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool ogg = data[0] & 1;
  const auto file = tiptoe::fuzz::writeScratch(ogg ? "sound.ogg" : "sound.wav", tiptoe::fuzz::textOf(data + 1, size - 1));
  try {
    tiptoe::loadAudioClip(file);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
