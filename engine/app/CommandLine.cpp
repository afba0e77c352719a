/*
 * Turns the argument list into a HostOptions or a one-line error. parseCommandLine walks the
 * arguments once, with small number parsers that refuse text they can't read whole, and then
 * checks combinations such as --frames with --seconds, so options can come in any order. A
 * repeated option overwrites its earlier value, except --trace, which adds to it.
 * HostOptions::frameCount turns a duration into frames, and the parser uses it to refuse a
 * duration too short for one.
 */
#include "engine/app/CommandLine.h"

#include <cstdlib>

#include <charconv>
#include <cmath>
#include <sstream>

namespace tiptoe {

namespace {
// A headless run is a test or a tool: a day of game time or ten million frames is far beyond
// any route, and a bound keeps a typo from running for ever.
constexpr double kMaxRunSeconds = 86400.0;
constexpr std::uint64_t kMaxRunFrames = 10'000'000;
constexpr double kMinFps = 1.0;
constexpr double kMaxFps = 10000.0;

// Requires the whole string to be digits: from_chars stops at the x of "12x", so r.ptr falls short
// of the end, and for an unsigned type it takes no sign or leading blank. A value beyond 64 bits
// sets r.ec. out may already hold a partial number when this returns false, so callers must drop
// it on failure.
bool parseUnsigned(const std::string& s, std::uint64_t& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "1280x720": both at least 1 and at most 16384 px.
bool parseSize(const std::string& s, int& width, int& height) {
  // Splits at the first x, so in "1280x720x2" the height part is "720x2" and parseUnsigned refuses
  // it. Both outputs are written last, so a bad size leaves them unchanged.
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t w = 0, h = 0;
  if (!parseUnsigned(s.substr(0, x), w) || !parseUnsigned(s.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// from_chars also reads "inf" and "nan", which is why the result must be finite as well as
// complete. Zero passes, since --at 0 means the first frame.
bool parseNonNegative(const std::string& s, double& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && out >= 0.0;
}

// Differs from parseNonNegative in refusing 0: neither a frame rate nor a run length can be zero.
bool parsePositive(const std::string& s, double& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) && out > 0.0;
}

// Looks relative to the working directory, and a folder counts only if it holds project.json. The
// error_code overload makes a failed lookup count as absent instead of throwing.
std::filesystem::path defaultAssets() {
  std::error_code ec;
  if (std::filesystem::is_regular_file("assets/project.json", ec)) return "assets";
#ifdef TIPTOE_DEFAULT_ASSETS
  return TIPTOE_DEFAULT_ASSETS;
#else
  return "assets";
#endif
}
}  // namespace

// The limits and defaults appear here as plain text, as the limits do in parseCommandLine's
// messages, so a change to the constants above or to HostOptions must be repeated by hand.
const char* usageText() {
  return "usage: tiptoe [options]\n"
         "  (no options)        the desktop game\n"
         "  --headless          run without a window or sound, at a fixed frame time\n"
         "  --scene X           first scene, by name or build index (default 0; a name wins\n"
         "                      over an index: \"3\" is the level scene \"3\")\n"
         "  --frames N          headless: run N frames (1 to 10000000)\n"
         "  --seconds S         headless: run S seconds (S x fps frames; at most 86400)\n"
         "  --fps F             frame rate of headless and --screenshot runs (1 to 10000;\n"
         "                      default 60)\n"
         "  --seed N            random seed (default 0)\n"
         "  --prefs FILE        preference file (default $XDG_DATA_HOME/tiptoe/preferences.json)\n"
         "  --input FILE        timed input script; in the window it plays at the real frame\n"
         "                      times, in a --screenshot run exactly as under --headless\n"
         "  --settings FILE     the game's settings (ad identifiers, addresses; default\n"
         "                      the assets folder's settings.json)\n"
         "  --trace A[,B...]    headless: print OBJECT/Component/field or OBJECT/active values\n"
         "                      to standard output, one JSON line per frame in which any changed\n"
         "  --assets DIR        the assets folder (default ./assets)\n"
         "  --check             validate every scene and template in the assets folder\n"
         "  --help              this text\n"
         "Desktop game (without --headless):\n"
         "  --size WxH          window size in pixels (default 1280x720)\n"
         "  --fullscreen        start in fullscreen (F11 switches at any time)\n"
         "  --no-vsync          draw as fast as possible instead of with the display\n"
         "  --screenshot FILE   save the picture as PNG at --at seconds, then quit; the run\n"
         "                      steps at a fixed 1/fps, so the picture is the same on any machine\n"
         "  --at S              when to take the screenshot (default 0: the first frame)\n"
         "  --frame-times FILE  write each frame's number, scene, update and drawing ms, new draw states\n"
         "  --view X,Y,Z,YAW,PITCH  look from that point (m, degrees) over the scene's own cameras\n"
         "Desktop controls: WASD or arrows move, Space jumps; hold the right mouse button,\n"
         "or click into the view away from the buttons, to look around (Escape lets go of\n"
         "the mouse); a gamepad's left stick moves, right stick looks, A jumps; keys shown\n"
         "on buttons press them; F11 fullscreen, F3 frame times.\n"
         "Without a display: xvfb-run -a tiptoe ..., or SDL_VIDEODRIVER=offscreen for --screenshot runs.\n"
         "Exit codes: 0 done, 1 bad command line, 2 a broken file (scene, template, project,\n"
         "scene list, input script), 3 the game failed while running, 4 the desktop front end\n"
         "could not start (no display, no OpenGL 3.3, no font) or a screenshot run missed a\n"
         "texture, font or glyph.\n";
}

std::uint64_t HostOptions::frameCount() const {
  if (frames) return *frames;
  // Rounds up so that a part frame still runs: 0.51 s at 60 fps is 30.6, giving 31. The 1e-6
  // absorbs floating-point error: 0.07 * 100 comes out as 7.000000000000001, which would otherwise
  // become 8 frames. A product below 1e-6 gives 0, which parseCommandLine refuses.
  if (seconds) return static_cast<std::uint64_t>(std::ceil(*seconds * fps - 1e-6));
  return 0;
}

std::optional<HostOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  HostOptions o;
  o.assets = defaultAssets();
  std::string desktopOnly;  // the last desktop option seen, for the message
  bool atGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the following argument and moves i past it, so the loop doesn't read it as an option.
    // A next argument that starts with "--" counts as missing, while "-5" and an empty string go
    // through and are left to the option's own branch.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a mistake later in the line still returns an error.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--frames") {
      std::uint64_t n = 0;
      if (!value(v)) return std::nullopt;
      if (!parseUnsigned(v, n) || n == 0 || n > kMaxRunFrames) {
        error = "--frames: \"" + v + "\" is not a positive whole number up to 10000000";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0.0;
      if (!value(v)) return std::nullopt;
      if (!parsePositive(v, s) || s > kMaxRunSeconds) {
        error = "--seconds: \"" + v + "\" is not a run length (a positive number up to 86400)";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--fps") {
      if (!value(v)) return std::nullopt;
      if (!parsePositive(v, o.fps) || o.fps < kMinFps || o.fps > kMaxFps) {
        error = "--fps: \"" + v + "\" is not a frame rate (a number from 1 to 10000)";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!parseUnsigned(v, o.seed)) {
        error = "--seed: \"" + v + "\" is not a whole number";
        return std::nullopt;
      }
    } else if (a == "--prefs") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--prefs needs a file name, not an empty one";
        return std::nullopt;
      }
      o.prefs = v;
    } else if (a == "--input") {
      if (!value(v)) return std::nullopt;
      o.input = v;
    } else if (a == "--settings") {
      if (!value(v)) return std::nullopt;
      o.settings = v;
    } else if (a == "--trace") {
      if (!value(v)) return std::nullopt;
      // "--trace A --trace B,C" ends up as "A,B,C".
      o.trace += (o.trace.empty() ? "" : ",") + v;
    } else if (a == "--assets") {
      if (!value(v)) return std::nullopt;
      o.assets = v;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, o.width, o.height)) {
        error = "--size: \"" + v + "\" is not a window size such as 1280x720 (1 to 16384 px each way)";
        return std::nullopt;
      }
      desktopOnly = a;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      desktopOnly = a;
    } else if (a == "--no-vsync") {
      o.vsync = false;
      desktopOnly = a;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = v;
      desktopOnly = a;
    } else if (a == "--frame-times") {
      if (!value(v)) return std::nullopt;
      o.frameTimes = v;
      desktopOnly = a;
    } else if (a == "--view") {
      if (!value(v)) return std::nullopt;
      std::array<float, 5> view{};
      // Start of the next number; v.size() + 1 marks that no comma followed the last one. For
      // "1,2" it goes 0, 2, 4, and the third pass fails because 4 is beyond the size of 3. Plain
      // v.size() means something else: a trailing comma with an empty part after it.
      std::size_t at = 0;
      bool ok = true;
      for (float& f : view) {
        if (at > v.size()) {
          ok = false;
          break;
        }
        const std::size_t end = v.find(',', at);
        const std::string part = v.substr(at, end == std::string::npos ? std::string::npos : end - at);
        char* stop = nullptr;
        f = std::strtof(part.c_str(), &stop);
        // strtof stops at the first character it can't use, so "3m" leaves stop on the m. An empty
        // part needs its own check, because stop would then sit on the terminator as if all had
        // been read.
        ok = ok && !part.empty() && stop && *stop == '\0' && std::isfinite(f);
        at = end == std::string::npos ? v.size() + 1 : end + 1;
      }
      // Catches a sixth number or a trailing comma: after five parts of "1,2,3,4,5," at is 10, not
      // the 11 that marks the end.
      if (!ok || at != v.size() + 1) {
        error = "--view: \"" + v + "\" is not five numbers X,Y,Z,YAW,PITCH";
        return std::nullopt;
      }
      o.view = view;
      desktopOnly = a;
    } else if (a == "--at") {
      if (!value(v)) return std::nullopt;
      if (!parseNonNegative(v, o.screenshotAt)) {
        error = "--at: \"" + v + "\" is not a time in seconds (a number of 0 or more)";
        return std::nullopt;
      }
      atGiven = true;
      desktopOnly = a;
    } else {
      error = "unknown argument \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  if (o.frames && o.seconds) {
    error = "give --frames or --seconds, not both";
    return std::nullopt;
  }
  // Asked here and not at --seconds, because --fps may come later in the line.
  if (o.seconds && o.frameCount() == 0) {
    std::ostringstream m;
    m << "--seconds " << *o.seconds << " at --fps " << o.fps << " runs no frame";
    error = m.str();
    return std::nullopt;
  }
  // No run length is demanded together with --check or --help.
  if (o.headless && !o.check && !o.help && !o.frames && !o.seconds) {
    error = "--headless needs --frames N or --seconds S";
    return std::nullopt;
  }
  if (o.headless && !desktopOnly.empty()) {
    error = desktopOnly + " is for the desktop game, not --headless runs";
    return std::nullopt;
  }
  if (atGiven && !o.screenshot) {
    error = "--at needs --screenshot FILE";
    return std::nullopt;
  }
  if (!o.headless && (!o.trace.empty() || o.frames || o.seconds)) {
    error = "--trace, --frames and --seconds are for --headless runs";
    return std::nullopt;
  }
  return o;
}

}  // namespace tiptoe
