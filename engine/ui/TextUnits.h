#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tiptoe {

/// Texts are stored as UTF-8 but the game measures, types and counts them in 16-bit
/// text units (UTF-16 code units): a character outside the basic plane counts two.
/// These helpers never split such a character: a cut that would fall between its two
/// units leaves the whole character out.
///
/// Bytes that are not valid UTF-8 count as one unit each and come back as U+FFFD.
namespace text_units {

/// The character starting at byte `byte`, which moves past it (U+FFFD and one byte
/// for a malformed one).
char32_t next(std::string_view utf8, std::size_t& byte);
/// Number of 16-bit units of `utf8`.
std::size_t length(std::string_view utf8);
/// The characters that lie wholly inside units [start, start + count).
std::string substring(std::string_view utf8, std::size_t start, std::size_t count);
/// The first `count` units (whole characters only).
inline std::string prefix(std::string_view utf8, std::size_t count) { return substring(utf8, 0, count); }
/// Appends units [start, start + count) of `from` to `to` (whole characters only).
void appendUnits(std::string& to, std::string_view from, std::size_t start, std::size_t count);
/// Byte offset of the first byte that does not start a well-formed character, or npos.
std::size_t firstMalformed(std::string_view utf8);

}  // namespace text_units
}  // namespace tiptoe
