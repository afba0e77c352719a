#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tiptoe {

namespace {

// Our longest sound is a few hundred kilobytes; anything near this is a mistake or junk,
// and is refused before a byte of it is read.
constexpr std::uintmax_t kMaxSoundFileBytes = 16u * 1024u * 1024u;
// A clip is decoded whole to measure it, so its length bounds the work a file can ask for.
constexpr double kMaxSoundSeconds = 15.0 * 60.0;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& what) {
  throw std::runtime_error("sound file " + file.string() + ": " + what);
}

std::vector<unsigned char> readAll(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) fail(file, "no such file");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) fail(file, "cannot be read (" + ec.message() + ")");
  if (size > kMaxSoundFileBytes) {
    fail(file, "is " + std::to_string(size / (1024 * 1024)) + " MiB; a sound may be at most " +
                   std::to_string(kMaxSoundFileBytes / (1024 * 1024)) + " MiB");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(file, "cannot be opened");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(in.gcount()) != size) fail(file, "cannot be read whole");
  return bytes;
}

std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct WavFormat {
  std::uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t rate = 0;
};

[[noreturn]] void corruptWav(const std::filesystem::path& file, const std::string& what) {
  fail(file, "corrupt WAV data (" + what + ")");
}

WavFormat readFormat(const std::filesystem::path& file, const unsigned char* p, std::uint32_t size) {
  if (size < 16) corruptWav(file, "the format chunk is " + std::to_string(size) + " bytes, not 16 or more");
  WavFormat f{le16(p), le16(p + 2), le16(p + 12), le16(p + 14), le32(p + 4)};
  // WAVE_FORMAT_EXTENSIBLE names the real encoding in its sub-format.
  if (f.tag == 0xFFFE && size >= 40) f.tag = le16(p + 24);
  const bool pcm = f.tag == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool floats = f.tag == 3 && (f.bits == 32 || f.bits == 64);
  if (!pcm && !floats) {
    corruptWav(file, "encoding " + std::to_string(f.tag) + " at " + std::to_string(f.bits) +
                         " bits; we play PCM of 8, 16, 24 or 32 bits and 32- or 64-bit float");
  }
  if (f.channels < 1 || f.channels > 8) corruptWav(file, std::to_string(f.channels) + " channels");
  if (f.rate < 1000 || f.rate > 384000) corruptWav(file, "a rate of " + std::to_string(f.rate) + " Hz");
  if (f.blockAlign != f.channels * f.bits / 8) corruptWav(file, "a frame size that does not match the format");
  return f;
}

// Every chunk's size is checked against what the file holds, so nothing later (our
// reading here or the mixer's decoding) trusts a header that claims more than is there.
std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  const std::size_t end = bytes.size();
  std::size_t at = 12;
  WavFormat format;
  bool haveFormat = false;
  while (at + 8 <= end) {
    const std::string id(reinterpret_cast<const char*>(&bytes[at]), 4);
    const std::uint32_t size = le32(&bytes[at + 4]);
    if (size > end - at - 8) {
      corruptWav(file, "chunk \"" + id + "\" claims " + std::to_string(size) + " bytes, the file holds " +
                           std::to_string(end - at - 8) + " after it");
    }
    if (id == "fmt ") {
      format = readFormat(file, &bytes[at + 8], size);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) corruptWav(file, "the sound data comes before its format");
      const std::uint32_t frames = size / format.blockAlign;
      if (frames == 0) fail(file, "WAV without any sound data");
      const double seconds = static_cast<double>(frames) / format.rate;
      return std::make_shared<AudioClip>(seconds, static_cast<int>(format.rate), format.channels, file);
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  corruptWav(file, haveFormat ? "no sound data chunk" : "no format chunk");
}

struct MemoryReader {
  const std::vector<unsigned char>& bytes;
  std::size_t at = 0;

  static std::size_t read(void* to, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<MemoryReader*>(self);
    if (size == 0) return 0;
    const std::size_t n = std::min(count, (r.bytes.size() - r.at) / size);
    std::memcpy(to, r.bytes.data() + r.at, n * size);
    r.at += n * size;
    return n;
  }
  static int seek(void* self, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<MemoryReader*>(self);
    const auto size = static_cast<ogg_int64_t>(r.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at) : size;
    if (offset < -base || offset > size - base) return -1;
    r.at = static_cast<std::size_t>(base + offset);
    return 0;
  }
  static long tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->at); }
};

// libvorbisfile checks every page's checksum and is fuzzed upstream; a file that stops
// decoding part way is refused here rather than cut short at play time. The length is
// what decoded, not what the last page claims.
std::shared_ptr<AudioClip> loadOgg(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  MemoryReader reader{bytes};
  const ov_callbacks callbacks{&MemoryReader::read, &MemoryReader::seek, nullptr, &MemoryReader::tell};
  OggVorbis_File vf;
  const int opened = ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks);
  if (opened != 0) fail(file, "corrupt Ogg Vorbis data (libvorbisfile error " + std::to_string(opened) + ")");
  struct Close {
    OggVorbis_File* vf;
    ~Close() { ov_clear(vf); }
  } close{&vf};
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->rate < 1000 || info->rate > 384000 || info->channels < 1 || info->channels > 8) {
    fail(file, "Ogg Vorbis with an unusable format");
  }
  const auto maxFrames = static_cast<long long>(kMaxSoundSeconds * static_cast<double>(info->rate));
  long long frames = 0;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      fail(file, "corrupt Ogg Vorbis data (the sound breaks off after " +
                     std::to_string(static_cast<double>(frames) / static_cast<double>(info->rate)) + " s)");
    }
    frames += n;
    if (frames > maxFrames) fail(file, "Ogg Vorbis longer than " + std::to_string(int(kMaxSoundSeconds / 60)) + " minutes");
  }
  if (frames == 0) fail(file, "Ogg Vorbis without any sound data");
  return std::make_shared<AudioClip>(static_cast<double>(frames) / static_cast<double>(info->rate),
                                     static_cast<int>(info->rate), info->channels, file);
}

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, starting at 0.
std::uint32_t oggCrc(const unsigned char* p, std::size_t n, std::size_t skipFrom) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  const auto add = [&](const unsigned char* from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ from[i]) & 0xFFu];
  };
  static constexpr unsigned char kZeros[4] = {};
  add(p, std::min(skipFrom, n));
  if (skipFrom < n) {
    add(kZeros, std::min<std::size_t>(4, n - skipFrom));  // the stored checksum counts as zero
    if (n > skipFrom + 4) add(p + skipFrom + 4, n - skipFrom - 4);
  }
  return crc;
}

// What the pages alone tell of a plain (unchained) Vorbis stream: every page whole, in
// the file and with a good checksum, the format from the first packet, the length from
// the last page's sample position. That is all a load needs; the samples are decoded
// when the sound first plays. Nullopt sends the file to the full decode: a chained or
// unusual stream, or one whose pages do not add up.
std::optional<std::shared_ptr<AudioClip>> measureOggPages(const std::filesystem::path& file,
                                                          const std::vector<unsigned char>& bytes) {
  std::size_t at = 0;
  std::uint32_t serial = 0;
  std::int64_t lastGranule = -1;
  int pages = 0, channels = 0;
  std::uint32_t rate = 0;
  bool ended = false;
  while (at < bytes.size()) {
    if (ended || bytes.size() - at < 27 || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0) return std::nullopt;
    const unsigned char* page = &bytes[at];
    const std::size_t segments = page[26];
    if (bytes.size() - at < 27 + segments) return std::nullopt;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += page[27 + i];
    const std::size_t size = 27 + segments + body;
    if (bytes.size() - at < size || oggCrc(page, size, 22) != le32(page + 22)) return std::nullopt;
    const std::uint32_t pageSerial = le32(page + 14);
    if (pages == 0) {
      serial = pageSerial;
      const unsigned char* id = page + 27 + segments;
      if (!(page[5] & 0x02) || body < 16 || std::memcmp(id, "\x01vorbis", 7) != 0 || le32(id + 7) != 0) return std::nullopt;
      channels = id[11];
      rate = le32(id + 12);
    } else if (pageSerial != serial || (page[5] & 0x02)) {
      return std::nullopt;
    }
    std::int64_t granule = 0;
    std::memcpy(&granule, page + 6, sizeof granule);  // little-endian, as is this platform
    if (granule != -1) lastGranule = granule;
    ended = (page[5] & 0x04) != 0;
    ++pages;
    at += size;
  }
  if (!ended || pages < 2 || lastGranule <= 0 || rate < 1000 || rate > 384000 || channels < 1 || channels > 8) {
    return std::nullopt;
  }
  const double seconds = static_cast<double>(lastGranule) / static_cast<double>(rate);
  if (seconds > kMaxSoundSeconds) {
    fail(file, "Ogg Vorbis longer than " + std::to_string(int(kMaxSoundSeconds / 60)) + " minutes");
  }
  return std::make_shared<AudioClip>(seconds, static_cast<int>(rate), channels, file);
}

}  // namespace

std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file) {
  const std::vector<unsigned char> bytes = readAll(file);
  std::shared_ptr<AudioClip> clip;
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    clip = loadWav(file, bytes);
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    std::optional<std::shared_ptr<AudioClip>> measured = measureOggPages(file, bytes);
    clip = measured ? *measured : loadOgg(file, bytes);
  } else {
    fail(file, bytes.empty() ? "empty file" : "neither a WAV nor an Ogg Vorbis file");
  }
  clip->setPath(file.string());
  return clip;
}

std::shared_ptr<AudioClip> decodeAudioClip(const std::filesystem::path& file) {
  const std::vector<unsigned char> bytes = readAll(file);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    std::shared_ptr<AudioClip> clip = loadOgg(file, bytes);
    clip->setPath(file.string());
    return clip;
  }
  return loadAudioClip(file);
}

}  // namespace tiptoe
