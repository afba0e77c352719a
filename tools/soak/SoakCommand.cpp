/*
 * Turns command-line words into soak options, runs the soak and maps the outcome to an exit code.
 * Parsing finishes before the run starts, so a bad flag costs no game time. Progress and the
 * summary go to one stream, usage errors and findings to the other.
 */
#include <cmath>
#include <iomanip>
#include <stdexcept>
#include <string>

#include "engine/scene/SceneError.h"
#include "tools/soak/Soak.h"

namespace tiptoe::soak {

namespace {

double number(const std::string& flag, const std::string& text, double lo, double hi) {
  std::size_t used = 0;
  double v = 0.0;
  try {
    v = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The length test rejects trailing text: "8s" converts to 8 but uses one character of two. NaN
  // needs the finite test, since it compares false against both bounds.
  if (used != text.size() || !std::isfinite(v) || v < lo || v > hi) {
    throw std::invalid_argument(flag + " takes a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                ", got \"" + text + "\"");
  }
  return v;
}

SoakOptions parse(const std::vector<std::string>& args) {
  SoakOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Each flag takes exactly one value, so a last word without a partner is refused before its
    // name is looked at.
    if (i + 1 >= args.size()) throw std::invalid_argument("unknown argument \"" + a + "\" or a flag without its value");
    const std::string& v = args[++i];
    // A repeated flag overwrites the earlier value. Whole-number options are truncated, so
    // "--rounds 2.9" gives 2; the seed's 1e15 cap stays where a double holds every integer
    // exactly.
    if (a == "--assets") o.assets = v;
    else if (a == "--visit") o.visitSeconds = number(a, v, 0.1, 3600.0);
    else if (a == "--rounds") o.rounds = static_cast<int>(number(a, v, 1, 1000));
    else if (a == "--minutes") o.minutes = number(a, v, 0.1, 24 * 60.0);
    else if (a == "--seed") o.seed = static_cast<std::uint64_t>(number(a, v, 0, 1e15));
    else if (a == "--memory-check" && (v == "on" || v == "off")) o.checkMemory = v == "on";
    else if (a == "--memory-check") throw std::invalid_argument("--memory-check takes on or off, got \"" + v + "\"");
    else throw std::invalid_argument("unknown argument \"" + a + "\"");
  }
  return o;
}

}  // namespace

int runSoakCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SoakOptions options;
  try {
    options = parse(args);
  } catch (const std::invalid_argument& e) {
    err << "soak: " << e.what() << "\nusage: soak [--assets DIR] [--visit S] [--rounds N | --minutes M] [--seed N] [--memory-check on|off]\n";
    return 2;
  }
  SoakReport r;
  try {
    r = runSoak(options, out);
  } catch (const SceneError& e) {
    for (const std::string& p : e.problems()) err << "soak: " << p << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "soak: " << e.what() << "\n";
    return 2;
  }
  out << std::fixed << std::setprecision(1) << "soak: " << r.visits << " visits, " << r.frames << " frames, "
      << r.clicks << " clicks in " << r.wallSeconds << " s; memory " << r.firstRssMb << " MB -> " << r.lastRssMb
      << " MB (" << (!r.checkMemory ? "not checked" : r.memoryFlat() ? "flat" : "GROWING") << ")\n";
  for (const std::string& f : r.findings) err << "soak: " << f << "\n";
  // With the memory check off, only findings can give 1. With it on, 100 MB growing to 111 MB also
  // fails.
  return r.findings.empty() && r.memoryFlat() ? 0 : 1;
}

}  // namespace tiptoe::soak
