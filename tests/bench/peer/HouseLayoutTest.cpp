/*
 * Checks the generated house layout and the comparison of a layout with a JSON dump. Fixed figures
 * cover the default seed and geometric bounds cover other seeds; then dumpOf writes a layout in
 * the form compareWithDump reads, so that single entries can be spoiled and the report examined.
 * The last test compares the generator with a dump read from disk and is skipped when that file
 * does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "bench/peer/HouseLayout.h"
#include "bench/peer/LayoutCheck.h"

namespace tiptoe::peer {
namespace {

using nlohmann::json;

// Figures the reference generator prints for the default seed.
TEST(HouseLayout, DefaultSeedHasTheReferenceShape) {
  const HouseLayout layout = HouseLayout::generate();
  ASSERT_EQ(layout.boxes.size(), 200u);
  int walls = 0, outer = 0, furniture = 0;
  for (const HouseBox& b : layout.boxes) {
    walls += b.kind == "wall";
    outer += b.kind == "outer";
    furniture += b.kind == "furniture";
  }
  EXPECT_EQ(walls, 80);
  EXPECT_EQ(outer, 40);
  EXPECT_EQ(furniture, 80);
  EXPECT_EQ(layout.patrol.size(), 1761u);
  EXPECT_EQ(layout.spawns.size(), 1730u);
  ASSERT_FALSE(layout.spawns.empty());
  EXPECT_EQ(layout.spawns[0], (Point2{3.5, 7.5}));
  std::uint32_t state = guardStreamStart(layout.seed, 0);
  EXPECT_EQ(pickDestination(state, layout.spawns[0], layout.patrol), (Point2{-3.5, 8.5}));
}

// Furniture keeps out of the free cross and off the walls, for any seed.
TEST(HouseLayout, FurnitureStaysInItsBandForOtherSeeds) {
  for (std::uint32_t seed : {0u, 1u, 777u, 4294967295u}) {
    const HouseLayout layout = HouseLayout::generate(seed);
    for (const HouseBox& b : layout.boxes) {
      if (b.kind != "furniture") continue;
      // Offset from the nearest centre of a grid with 12 between centres, one of them at -24. For
      // cx = -9, (-9 + 24) / 12 = 1.25 rounds to 1, so the centre is -12 and rx is 3; a box with
      // sx = 2 then spans 2 to 4, inside the band from 1.5 to 4.2.
      const double rx = b.cx - (-24.0 + 12.0 * std::round((b.cx + 24.0) / 12.0));
      const double rz = b.cz - (-24.0 + 12.0 * std::round((b.cz + 24.0) / 12.0));
      EXPECT_GE(std::abs(rx) - b.sx / 2, 1.5 - 1e-9) << "seed " << seed;
      EXPECT_LE(std::abs(rx) + b.sx / 2, 4.2 + 1e-9) << "seed " << seed;
      EXPECT_GE(std::abs(rz) - b.sz / 2, 1.5 - 1e-9) << "seed " << seed;
      EXPECT_LE(std::abs(rz) + b.sz / 2, 4.2 + 1e-9) << "seed " << seed;
    }
  }
}

// The guard loop indexes spawns without a check, so guards must not exceed their number.
json dumpOf(const HouseLayout& layout, std::size_t guards) {
  json d = {{"seed", layout.seed}};
  for (const HouseBox& b : layout.boxes)
    d["boxes"].push_back({{"cx", b.cx}, {"cz", b.cz}, {"sx", b.sx}, {"sz", b.sz}, {"kind", b.kind}});
  for (const Point2& p : layout.patrol) d["patrol"].push_back({p.x, p.z});
  // Only the first 200 spawns go in, and the layout must hold at least that many.
  for (std::size_t i = 0; i < 200; ++i) d["spawns"].push_back({layout.spawns[i].x, layout.spawns[i].z});
  for (const Point2& p : layout.waypoints) d["waypoints"].push_back({p.x, p.z});
  // Made an array up front so that zero guards give an empty list and not a missing key.
  d["guard_rng_after_first_pick"] = json::array();
  for (std::size_t g = 0; g < guards; ++g) {
    std::uint32_t s = guardStreamStart(layout.seed, static_cast<int>(g));
    pickDestination(s, layout.spawns[g], layout.patrol);
    d["guard_rng_after_first_pick"].push_back(s);
  }
  return d;
}

// The check must notice each kind of difference and say where it is.
TEST(LayoutCheck, ReportsEachDifferenceByEntry) {
  const HouseLayout layout = HouseLayout::generate();
  const json good = dumpOf(layout, 200);
  // An untouched dump must show no difference, or a case below could fail or pass for a reason
  // other than its own change.
  ASSERT_TRUE(compareWithDump(layout, good).empty());

  struct Case {
    const char* expect;
    std::function<void(json&)> tamper;
  };
  const Case cases[] = {
      {"boxes[130].cx", [](json& d) { d["boxes"][130]["cx"] = d["boxes"][130]["cx"].get<double>() + 1e-4; }},
      {"boxes[7].kind", [](json& d) { d["boxes"][7]["kind"] = "furniture"; }},
      {"boxes: the dump has 199", [](json& d) { d["boxes"].erase(d["boxes"].begin()); }},
      {"patrol[1000]", [](json& d) { d["patrol"][1000][0] = d["patrol"][1000][0].get<double>() + 1e-6; }},
      {"patrol: the dump has 1760", [](json& d) { d["patrol"].erase(d["patrol"].end() - 1); }},
      {"spawns[42]", [](json& d) { std::swap(d["spawns"][42], d["spawns"][43]); }},
      {"waypoints[3]", [](json& d) { d["waypoints"][3] = {1, 0}; }},
      {"guard_rng_after_first_pick[150]", [](json& d) { d["guard_rng_after_first_pick"][150] = 1; }},
      {"seed: the dump was written for seed 1", [](json& d) { d["seed"] = 1; }},
      {"patrol: missing", [](json& d) { d.erase("patrol"); }},
      {"boxes[3].sz: not a number", [](json& d) { d["boxes"][3]["sz"] = "5"; }},
  };
  for (const Case& c : cases) {
    // Each case spoils its own copy, so the changes do not add up.
    json bad = good;
    c.tamper(bad);
    const auto diffs = compareWithDump(layout, bad);
    ASSERT_FALSE(diffs.empty()) << c.expect;
    // Only the first difference is checked, so the order of the report matters: swapping spawns 42
    // and 43 spoils both entries, and 42 must come first.
    EXPECT_NE(diffs.front().find(c.expect), std::string::npos) << diffs.front();
  }
}

// Our generator against the reference engine's own dump (kept beside its benchmark).
TEST(LayoutCheck, MatchesTheReferenceDump) {
  const std::string path = TIPTOE_PEER_LAYOUT;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no reference dump at " << path;
  const json dump = readDump(path);
  const auto diffs = compareWithDump(HouseLayout::generate(), dump);
  for (const std::string& d : diffs) ADD_FAILURE() << d;
  EXPECT_EQ(dump.at("guard_rng_after_first_pick").size(), 200u);
}

}  // namespace
}  // namespace tiptoe::peer
