/*
 * Checks the generated level against a JSON dump and turns each mismatch into a readable line. A
 * shared Differences list passes through the comparers in turn; once it is full, their loops stop
 * early. Missing keys, wrong types and wrong lengths become lines too, so a badly shaped dump does
 * not abort the comparison. A different seed ends it at once, as nothing after that could be
 * usefully compared.
 */
#include "bench/peer/LayoutCheck.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tiptoe::peer {
namespace {

using nlohmann::json;

// Nine significant digits keep a difference in the sixth decimal visible: -29.850002 needs eight.
std::string num(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// Keeps the first `max_` lines and counts the rest. With a limit of 12 and 15 calls to add, take()
// returns 13 lines, the last saying "... and 3 more differences". The count covers only what was
// offered, since the loops stop when full() turns true.
class Differences {
 public:
  explicit Differences(std::size_t max) : max_(max) {}
  void add(std::string line) {
    if (lines_.size() < max_) lines_.push_back(std::move(line));
    else ++dropped_;
  }
  bool full() const { return lines_.size() >= max_; }
  std::vector<std::string> take() {
    if (dropped_ > 0) lines_.push_back("... and " + std::to_string(dropped_) + " more differences");
    return std::move(lines_);
  }

 private:
  std::size_t max_;
  std::size_t dropped_ = 0;
  std::vector<std::string> lines_;
};

// The entry `key` of `parent` as an array, or null after reporting why not.
const json* arrayEntry(const json& parent, const char* key, Differences& out) {
  const auto it = parent.find(key);
  if (it == parent.end()) {
    out.add(std::string(key) + ": missing from the dump");
    return nullptr;
  }
  if (!it->is_array()) {
    out.add(std::string(key) + ": not an array in the dump");
    return nullptr;
  }
  // Points into `parent`, so it is valid only while the dump is alive and unchanged.
  return &*it;
}

// On failure `value` is left as it was and the problem is already reported, so callers just skip
// the entry.
bool readNumber(const json& v, const std::string& where, double& value, Differences& out) {
  if (!v.is_number()) {
    out.add(where + ": not a number in the dump");
    return false;
  }
  value = v.get<double>();
  return true;
}

// `expected` is separate from ours.size() because the spawns are compared as a prefix; it must not
// exceed ours.size().
void comparePoints(const char* key, const std::vector<Point2>& ours, std::size_t expected,
                   const json& dump, Differences& out) {
  const json* list = arrayEntry(dump, key, out);
  if (!list) return;
  // One line for a wrong length, then stop: an entry missing near the front would shift the others
  // and make them all look wrong.
  if (list->size() != expected) {
    out.add(std::string(key) + ": the dump has " + std::to_string(list->size()) + " entries, we have " +
            std::to_string(expected));
    return;
  }
  for (std::size_t i = 0; i < expected && !out.full(); ++i) {
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    const json& p = (*list)[i];
    double x = 0, z = 0;
    if (!p.is_array() || p.size() != 2) {
      out.add(where + ": not an [x, z] pair in the dump");
      continue;
    }
    // The || stops at a bad x, so a point yields at most one line.
    if (!readNumber(p[0], where + ".x", x, out) || !readNumber(p[1], where + ".z", z, out)) continue;
    // Lattice points are half-integers: they must be identical, not merely close.
    if (x != ours[i].x || z != ours[i].z)
      out.add(where + ": dump (" + num(x) + ", " + num(z) + "), ours (" + num(ours[i].x) + ", " +
              num(ours[i].z) + ")");
  }
}

void compareBoxes(const HouseLayout& layout, const json& dump, Differences& out) {
  const json* list = arrayEntry(dump, "boxes", out);
  if (!list) return;
  if (list->size() != layout.boxes.size()) {
    out.add("boxes: the dump has " + std::to_string(list->size()) + ", we have " +
            std::to_string(layout.boxes.size()));
    return;
  }
  for (std::size_t i = 0; i < layout.boxes.size() && !out.full(); ++i) {
    const HouseBox& b = layout.boxes[i];
    const json& d = (*list)[i];
    const std::string where = "boxes[" + std::to_string(i) + "]";
    if (!d.is_object()) {
      out.add(where + ": not an object in the dump");
      continue;
    }
    // A wrong kind does not skip the numbers below, so one box can give up to five lines.
    const auto kind = d.find("kind");
    if (kind == d.end() || !kind->is_string())
      out.add(where + ".kind: missing or not a string in the dump");
    else if (kind->get<std::string>() != b.kind)
      out.add(where + ".kind: dump \"" + kind->get<std::string>() + "\", ours \"" + b.kind + "\"");
    // Rounding to six decimals moves a value by at most 0.0000005, well inside kDumpTolerance. For
    // example 1.23456789 is dumped as 1.234568, a difference of about 0.0000001.
    const std::pair<const char*, double> fields[] = {{"cx", b.cx}, {"cz", b.cz}, {"sx", b.sx}, {"sz", b.sz}};
    for (const auto& [name, ours] : fields) {
      const auto it = d.find(name);
      double v = 0;
      if (it == d.end()) {
        out.add(where + "." + name + ": missing from the dump");
      } else if (readNumber(*it, where + "." + name, v, out) && std::abs(v - ours) > kDumpTolerance) {
        out.add(where + "." + name + ": dump " + num(v) + ", ours " + num(ours));
      }
    }
  }
}

void compareGuardStreams(const HouseLayout& layout, const json& dump, Differences& out) {
  const json* list = arrayEntry(dump, "guard_rng_after_first_pick", out);
  if (!list) return;
  // A dump with fewer guards than spawns is fine; one with more would index past our spawns.
  if (list->size() > layout.spawns.size()) {
    out.add("guard_rng_after_first_pick: " + std::to_string(list->size()) + " guards, but only " +
            std::to_string(layout.spawns.size()) + " spawns");
    return;
  }
  for (std::size_t g = 0; g < list->size() && !out.full(); ++g) {
    const std::string where = "guard_rng_after_first_pick[" + std::to_string(g) + "]";
    const json& v = (*list)[g];
    if (!v.is_number_unsigned() && !v.is_number_integer()) {
      out.add(where + ": not an integer in the dump");
      continue;
    }
    std::uint32_t state = guardStreamStart(layout.seed, static_cast<int>(g));
    // The returned point is dropped; the state is what counts. It depends on how many draws were
    // needed, and so on the spawn and patrol points as well as the seed.
    pickDestination(state, layout.spawns[g], layout.patrol);
    // Compared in 64 bits so that a negative number in the dump cannot wrap round and match a
    // 32-bit state.
    if (v.get<std::int64_t>() != static_cast<std::int64_t>(state))
      out.add(where + ": dump " + std::to_string(v.get<std::int64_t>()) + ", ours " + std::to_string(state));
  }
}

}  // namespace

std::vector<std::string> compareWithDump(const HouseLayout& layout, const json& dump, std::size_t maxDifferences) {
  Differences out(maxDifferences);
  if (!dump.is_object()) {
    out.add("the dump is not a JSON object");
    return out.take();
  }
  const auto seed = dump.find("seed");
  if (seed == dump.end() || !seed->is_number_integer()) {
    // An absent or malformed seed is reported but the comparison goes on, unlike a seed that
    // differs.
    out.add("seed: missing or not an integer in the dump");
  } else if (seed->get<std::int64_t>() != static_cast<std::int64_t>(layout.seed)) {
    out.add("seed: the dump was written for seed " + std::to_string(seed->get<std::int64_t>()) +
            ", this run uses " + std::to_string(layout.seed));
    return out.take();  // everything else differs too
  }
  compareBoxes(layout, dump, out);
  comparePoints("patrol", layout.patrol, layout.patrol.size(), dump, out);
  // The dump holds a prefix of the spawn order.
  if (const json* spawns = arrayEntry(dump, "spawns", out)) {
    // The dump's own length becomes `expected`, so a shorter list passes and a longer one is an
    // error.
    if (spawns->size() > layout.spawns.size())
      out.add("spawns: the dump has " + std::to_string(spawns->size()) + ", we have only " +
              std::to_string(layout.spawns.size()));
    else
      comparePoints("spawns", layout.spawns, spawns->size(), dump, out);
  }
  comparePoints("waypoints", layout.waypoints, layout.waypoints.size(), dump, out);
  compareGuardStreams(layout, dump, out);
  return out.take();
}

// Both an unopenable file and a syntax error surface as std::runtime_error, the one type run()
// catches around this call.
json readDump(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open the layout dump " + path);
  try {
    return json::parse(in);
  } catch (const json::parse_error& e) {
    throw std::runtime_error("layout dump " + path + " is not valid JSON: " + e.what());
  }
}

}  // namespace tiptoe::peer
