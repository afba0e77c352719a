#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tiptoe {

/// Content files larger than this are refused before they are read: no scene, template
/// or settings file comes near it, and a stray 100 MB file should cost nothing.
inline constexpr std::size_t kMaxContentFileBytes = 32u * 1024u * 1024u;

/// Reads a whole file. On failure returns nullopt and sets `error` to a sentence
/// without the file name ("does not exist", "is too large (...)").
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string& error,
                                        std::size_t maxBytes = kMaxContentFileBytes);

}  // namespace tiptoe
