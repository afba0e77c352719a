#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tiptoe {

/// What `tiptoe` was asked to do.
struct HostOptions {
  bool help = false;
  bool headless = false;
  bool check = false;
  std::string scene = "0";  ///< name, or build index when no scene has that name
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  double fps = 60.0;
  std::uint64_t seed = 0;
  std::optional<std::filesystem::path> prefs;
  std::optional<std::filesystem::path> input;
  /// --settings FILE: the game's settings instead of the assets' settings.json.
  std::optional<std::filesystem::path> settings;
  std::string trace;
  std::filesystem::path assets;

  // The desktop game's window.
  int width = 1280;   ///< --size: window size in pixels
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// --screenshot FILE: save the picture at `screenshotAt` s, then quit. The run then
  /// steps at the fixed 1/fps, so the picture shows the same moment on any machine.
  std::optional<std::filesystem::path> screenshot;
  double screenshotAt = 0.0;  ///< --at: s of unscaled time since the first frame
  /// --frame-times FILE: one line per frame with how long its update and its drawing
  /// took, to find the stalls of a run (a scene loading in the background, say).
  std::optional<std::filesystem::path> frameTimes;
  /// --view X,Y,Z,YAW,PITCH: a camera at that point (m, degrees) drawn over the
  /// scene's own, to look at a place of a level while the game runs as usual.
  std::optional<std::array<float, 5>> view;

  /// Frames a headless run lasts.
  std::uint64_t frameCount() const;
};

/// Parses the arguments (without the program name). On a mistake returns nullopt
/// with `error` saying which argument and why.
std::optional<HostOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The --help text.
const char* usageText();

}  // namespace tiptoe
