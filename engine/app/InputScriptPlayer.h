#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/InputScript.h"

namespace tiptoe {

class World;

/// Plays an input script into a world: before each frame, every event whose time has
/// come goes to the world's scripted-input sink. Both hosts use it, so a windowed
/// screenshot run steps through a route exactly as a headless run does.
class InputScriptPlayer {
 public:
  /// Loads the script of `--input`; no file plays nothing. False with `error` on a
  /// broken file.
  bool load(const std::optional<std::filesystem::path>& file, std::string& error);

  /// False with `error` when the script has events and the world takes no scripted input.
  bool attach(World& world, std::string& error);
  /// Hands on the events due at `now` (seconds of unscaled time). False with `error`
  /// ("FILE line N: ...") at the first event the world refuses.
  bool feed(double now, std::string& error);

 private:
  InputScript script_;
  std::string file_;
  ScriptedInputSink* sink_ = nullptr;
  std::size_t next_ = 0;
};

}  // namespace tiptoe
