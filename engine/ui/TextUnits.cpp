/*
 * Walks UTF-8 text character by character and measures it in 16-bit units. decodeOne does the
 * decoding for the other functions and reports bytes and units together, so a loop advances its
 * byte offset and its unit count in step. It never reports zero bytes, so each loop ends even on
 * malformed input.
 */
#include "engine/ui/TextUnits.h"

#include <cstdint>

namespace tiptoe::text_units {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Decoded {
  std::size_t bytes;  ///< bytes the character takes in the input
  std::size_t units;  ///< 16-bit units it takes
  bool valid;
  char32_t cp = 0xFFFD;
};

// UTF-8 decoding is a dozen lines; no library we use exposes it on its own (SDL_ttf
// decodes internally), so it is written here.
Decoded decodeOne(std::string_view s, std::size_t i) {
  // i must be below s.size(): the lead byte is read without a bounds test. The loops below check
  // this first, while next leaves it to its caller.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {1, 1, true, b0};
  std::size_t n;
  std::uint32_t cp;
  if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; }
  else return {1, 1, false};
  if (i + n > s.size()) return {1, 1, false};
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {1, 1, false};
    cp = (cp << 6) | (b & 0x3F);
  }
  // Rejects encodings longer than needed, surrogates and values past U+10FFFF. C1 81 gives (1 <<
  // 6) | 1 = 0x41, which is below 0x80, so it counts as malformed.
  const bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {1, 1, false};
  return {n, cp >= 0x10000 ? std::size_t{2} : std::size_t{1}, true, cp};
}

}  // namespace

char32_t next(std::string_view utf8, std::size_t& byte) {
  const Decoded d = decodeOne(utf8, byte);
  byte += d.bytes;
  return d.valid ? d.cp : char32_t{0xFFFD};
}

std::size_t length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = decodeOne(utf8, i);
    units += d.units;
    i += d.bytes;
  }
  return units;
}

void appendUnits(std::string& to, std::string_view from, std::size_t start, std::size_t count) {
  // Clamped so that a huge count cannot wrap: start 5 with count SIZE_MAX would otherwise end at 4
  // and append nothing.
  const std::size_t end = count > SIZE_MAX - start ? SIZE_MAX : start + count;
  std::size_t unit = 0;
  for (std::size_t i = 0; i < from.size() && unit < end;) {
    const Decoded d = decodeOne(from, i);
    // With start 0 and count 2, a two-unit character at unit 1 would reach 3, past end, and is
    // left out whole.
    if (unit >= start && unit + d.units <= end) {
      if (d.valid) to.append(from.substr(i, d.bytes));
      else to.append(kReplacement);
    }
    unit += d.units;
    i += d.bytes;
  }
}

std::size_t firstMalformed(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = decodeOne(utf8, i);
    if (!d.valid) return i;
    i += d.bytes;
  }
  return std::string_view::npos;
}

std::string substring(std::string_view utf8, std::size_t start, std::size_t count) {
  std::string out;
  appendUnits(out, utf8, start, count);
  return out;
}

}  // namespace tiptoe::text_units
