/*
 * Loads a file through a chain of checks, each of which sets the error and gives up, so the buffer
 * is allocated only for a regular file within the limit. On success `error` is left as it was.
 */
#include "engine/scene/TextFile.h"

#include <fstream>
#include <system_error>

namespace tiptoe {

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "does not exist";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "is not a regular file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot be read (" + ec.message() + ")";
    return std::nullopt;
  }
  if (size > maxBytes) {
    error = "is too large (" + std::to_string(size) + " bytes; the limit is " + std::to_string(maxBytes) + ")";
    return std::nullopt;
  }
  // Binary mode keeps newline translation from making the count read differ from file_size.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // A file that shrank after its size was taken comes up short here; no partial text is returned.
  if (static_cast<std::size_t>(in.gcount()) != size) {
    error = "could not be read whole";
    return std::nullopt;
  }
  return text;
}

}  // namespace tiptoe
