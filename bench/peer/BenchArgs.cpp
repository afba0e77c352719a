/*
 * Turns the command line into a BenchArgs and supplies the usage text. The parser walks the
 * arguments once, sending numbers through one range-checked integer parser, and checks rules that
 * span several options after the walk. Bad input leaves as std::invalid_argument with a message
 * that names the option or argument, so no half-filled result reaches the caller.
 */
#include "bench/peer/BenchArgs.h"

#include <charconv>
#include <stdexcept>

namespace tiptoe::peer {
namespace {

// Both bounds are inclusive. The value is parsed as long long, so the full 32-bit seed range fits
// and the callers' casts to narrower types lose nothing.
long long parseInteger(const std::string& option, const std::string& text, long long lo, long long hi) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // ptr must reach the end of the text, so "12x" is refused here, as are "1.5" and "+5". A number
  // too long for long long still consumes its digits and falls through to the range check.
  if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
    throw std::invalid_argument(option + ": \"" + text + "\" is not a whole number");
  if (ec == std::errc::result_out_of_range || value < lo || value > hi)
    throw std::invalid_argument(option + ": " + text + " is out of range (" + std::to_string(lo) + " .. " +
                                std::to_string(hi) + ")");
  return value;
}

}  // namespace

const char* variantName(GuardVariant v) { return v == GuardVariant::Mover ? "mover" : "agents"; }

std::string benchUsage() {
  return "usage: bench_peer [--guards N] [--seed S] [--seconds T | --frames F] [--warmup-frames W]\n"
         "                  [--variant mover|agents] [--layout layout.json] [--profile]\n"
         "  --guards N         guards, 1 .. 200 (default 20)\n"
         "  --seed S           level seed, 0 .. 4294967295 (default 12345); the layout dump must match\n"
         "  --seconds T        measured seconds at 60 frames/s, 1 .. 600 (default 60)\n"
         "  --frames F         measured frames, a multiple of 6 in 6 .. 36000 (default 3600)\n"
         "  --warmup-frames W  frames before measuring, 0 .. 3600 (default 60)\n"
         "  --variant V        mover: character mover along path queries (default);\n"
         "                     agents: navigation agents\n"
         "  --layout PATH      the reference layout dump the level must equal\n"
         "  --profile          time moves, rays, sphere casts and path queries separately\n";
}

// When an option is repeated, the last value wins.
BenchArgs parseBenchArgs(const std::vector<std::string>& args, std::string defaultLayoutPath) {
  BenchArgs out;
  out.layoutPath = std::move(defaultLayoutPath);
  bool sawSeconds = false, sawFrames = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop's own step then goes past it. The next argument is
    // taken whatever it looks like, even if it starts with dashes. The reference a still names the
    // option afterwards.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + ": a value must follow");
      return args[++i];
    };
    if (a == "--guards") {
      out.guards = static_cast<int>(parseInteger(a, value(), 1, kMaxGuards));
    } else if (a == "--seed") {
      out.seed = static_cast<std::uint32_t>(parseInteger(a, value(), 0, 4294967295LL));
    } else if (a == "--seconds") {
      // The limit is 36000 / 60 = 600 seconds. Whole seconds give a multiple of 60 frames, so the
      // multiple-of-6 rule below holds without a check: 10 seconds become 600 frames.
      out.frames = static_cast<int>(parseInteger(a, value(), 1, kMaxFrames / 60)) * 60;
      sawSeconds = true;
    } else if (a == "--frames") {
      const std::string& v = value();
      out.frames = static_cast<int>(parseInteger(a, v, 6, kMaxFrames));
      // 50 ticks in 60 frames: only whole groups of 6 frames hold a fixed number of ticks.
      if (out.frames % 6 != 0) throw std::invalid_argument(a + ": " + v + " is not a multiple of 6");
      sawFrames = true;
    } else if (a == "--warmup-frames") {
      out.warmupFrames = static_cast<int>(parseInteger(a, value(), 0, 3600));
    } else if (a == "--variant") {
      const std::string& v = value();
      if (v == "mover") out.variant = GuardVariant::Mover;
      else if (v == "agents") out.variant = GuardVariant::Agents;
      else throw std::invalid_argument(a + ": \"" + v + "\" is not a variant (mover or agents)");
    } else if (a == "--layout") {
      out.layoutPath = value();
      if (out.layoutPath.empty()) throw std::invalid_argument(a + ": the path is empty");
    } else if (a == "--profile") {
      out.profile = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else {
      throw std::invalid_argument("unknown argument \"" + a + "\"");
    }
  }
  // Both options write out.frames, so without this check the later one would silently win.
  if (sawSeconds && sawFrames) throw std::invalid_argument("--seconds and --frames: give one of them, not both");
  if (out.layoutPath.empty()) throw std::invalid_argument("--layout: no layout dump given and no default known");
  return out;
}

}  // namespace tiptoe::peer
