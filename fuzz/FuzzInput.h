#pragma once
// Shared by every fuzz target: the entry point libFuzzer calls, and a scratch folder where
// targets whose parser reads a file put the input first.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tiptoe::fuzz {

/// The input as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own, made on first use and kept for the run.
std::filesystem::path scratchFolder();

/// Writes `bytes` to `name` in the scratch folder and returns its path.
std::filesystem::path writeScratch(const std::string& name, std::string_view bytes);

}  // namespace tiptoe::fuzz
