#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tiptoe {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error("sound file " + file.string() + ": " + what);
}

std::vector<unsigned char> readAll(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) fail(file, "no such file");
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(file, "cannot be opened");
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) fail(file, "cannot be read");
  return bytes;
}

// SDL's WAV reader checks the RIFF chunks and decodes PCM, float and ADPCM; it needs
// no SDL_Init and opens no device.
std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) fail(file, SDL_GetError());
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &format, &data, &length)) fail(file, std::string("corrupt WAV data (") + SDL_GetError() + ")");
  SDL_FreeWAV(data);
  const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
  if (frameBytes <= 0 || format.freq <= 0) fail(file, "WAV with an unusable format");
  const double frames = static_cast<double>(length / static_cast<Uint32>(frameBytes));
  if (frames <= 0) fail(file, "WAV without any sound data");
  return std::make_shared<AudioClip>(frames / format.freq, format.freq, format.channels, file);
}

std::shared_ptr<AudioClip> loadOgg(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) fail(file, "corrupt Ogg Vorbis data (stb_vorbis error " + std::to_string(error) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  const unsigned samples = stb_vorbis_stream_length_in_samples(v);
  // Decoding the first frame catches files whose headers are fine but whose audio is
  // cut off or garbage.
  float** out = nullptr;
  int channels = 0;
  const int firstFrame = stb_vorbis_get_frame_float(v, &channels, &out);
  stb_vorbis_close(v);
  if (info.sample_rate == 0 || info.channels <= 0) fail(file, "Ogg Vorbis with an unusable format");
  if (samples == 0 || firstFrame <= 0) fail(file, "Ogg Vorbis without any sound data");
  return std::make_shared<AudioClip>(static_cast<double>(samples) / info.sample_rate, static_cast<int>(info.sample_rate),
                                     info.channels, file);
}

}  // namespace

std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file) {
  const std::vector<unsigned char> bytes = readAll(file);
  std::shared_ptr<AudioClip> clip;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    clip = loadWav(file, bytes);
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    clip = loadOgg(file, bytes);
  } else {
    fail(file, bytes.empty() ? "empty file" : "neither a WAV nor an Ogg Vorbis file");
  }
  clip->setPath(file.string());
  return clip;
}

}  // namespace tiptoe
