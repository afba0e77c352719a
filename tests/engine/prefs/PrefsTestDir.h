/*
 * Gives a preference test a temporary folder, emptied at the start and deleted at the end, with
 * helpers to read and write whole files in binary.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tiptoe::test {

/// A fresh folder per test for a preference file.
class PrefsDir {
 public:
  explicit PrefsDir(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("tiptoe-prefs-" + name + "-" + std::to_string(::getpid()))) {
    // The process id in the name keeps parallel runs apart; a folder left under the same name is
    // removed first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~PrefsDir() {
    std::error_code ec;
    // The error code form does not throw on failure, which would end the program from a
    // destructor.
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path file() const { return root_ / "tiptoe" / "preferences.json"; }
  const std::filesystem::path& root() const { return root_; }
  static std::string read(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::filesystem::path& f, const std::string& text) {
    std::filesystem::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

}  // namespace tiptoe::test
