/*
 * Gives the process one scratch folder under the system's temporary directory and overwrites named
 * files in it.
 */
#include "fuzz/FuzzInput.h"

#include <unistd.h>

#include <fstream>

namespace tiptoe::fuzz {

std::filesystem::path scratchFolder() {
  // The static runs its lambda once; the process id keeps targets running side by side apart.
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("tiptoe-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

std::filesystem::path writeScratch(const std::string& name, std::string_view bytes) {
  const auto file = scratchFolder() / name;
  // The name may hold a subfolder, as in "prefs/preferences.json", and a target may have removed
  // that folder since the last input.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace tiptoe::fuzz
