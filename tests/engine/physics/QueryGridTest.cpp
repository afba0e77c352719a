/*
 * Checks the grid's ray and box queries against a plain search through the same list of boxes.
 * Both random tests fill a grid with house(), collect the ids a query hands to its callback, and
 * require each box that the plain search finds to be among them, with no id handed over twice.
 * Seeds are fixed, so a failing ray or query comes up again on the next run. The last test places,
 * moves and removes three boxes by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/QueryGrid.h"

namespace tiptoe::test {
namespace {

struct Box {
  Vec3 lo, hi;
};

/// A house's worth of boxes: walls, furniture and guards over 60 m, the ground under
/// them all, and a few far outside the first ones, which make the grid grow.
std::vector<Box> house(std::mt19937& rng) {
  std::uniform_real_distribution<float> at(-30.0f, 30.0f), size(0.3f, 6.0f);
  std::vector<Box> boxes{{{-30, -1, -30}, {30, 0, 30}}};
  for (int i = 0; i < 300; ++i) {
    const Vec3 lo(at(rng), 0.0f, at(rng));
    boxes.push_back({lo, lo + Vec3(size(rng), 2.5f, size(rng))});
  }
  boxes.push_back({{140, 0, -3}, {141, 2, -2}});
  boxes.push_back({{-5, 0, -210}, {-4, 2, -209}});
  return boxes;
}

/// Where the segment from `from` along unit `dir` first meets the box, if within `length`.
bool meets(const Box& b, Vec3 from, Vec3 dir, float length) {
  // The part of the ray inside the box so far, narrowed axis by axis. For a box from x 5 to 6 and
  // a ray from x 0 along +x, the x axis gives 5 and 6: length 7.5 leaves 5 to 6, a hit, while
  // length 4 leaves 5 to 4, a miss.
  float t0 = 0.0f, t1 = length;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-12f) {
      // The ray runs parallel to this pair of faces, where dividing would blow up: the axis either
      // rules the box out or sets no limit.
      if (from[i] < b.lo[i] || from[i] > b.hi[i]) return false;
      continue;
    }
    float a = (b.lo[i] - from[i]) / dir[i], c = (b.hi[i] - from[i]) / dir[i];
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
  }
  return t0 <= t1;
}

void placeAll(QueryGrid& grid, const std::vector<Box>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i) grid.place(static_cast<QueryGrid::Id>(i), boxes[i].lo, boxes[i].hi);
}

TEST(QueryGrid, ARayVisitsEverythingItMeetsBeforeItsReachOnce) {
  std::mt19937 rng(27);
  const std::vector<Box> boxes = house(rng);
  QueryGrid grid;
  placeAll(grid, boxes);
  std::uniform_real_distribution<float> at(-40.0f, 40.0f), turn(0.0f, 6.2831853f), tilt(-0.3f, 0.3f);
  for (int r = 0; r < 400; ++r) {
    const Vec3 from(at(rng), 1.0f, at(rng));
    const float a = turn(rng);
    Vec3 dir = r % 50 == 0 ? Vec3(0, -1, 0) : glm::normalize(Vec3(std::cos(a), tilt(rng), std::sin(a)));
    // Ray 0 fits both conditions and ends up along +x; rays 50, 100 and so on up to 350 go
    // straight down.
    if (r % 37 == 0) dir = Vec3(1, 0, 0);  // along a cell line's direction
    const float reach = r % 2 ? 200.0f : 7.5f;  // a ray that found something stops looking further
    std::vector<QueryGrid::Id> seen;
    grid.alongRay(from, dir, 200.0f, [&](QueryGrid::Id id) { seen.push_back(id); }, [&] { return reach; });
    const std::set<QueryGrid::Id> once(seen.begin(), seen.end());
    EXPECT_EQ(once.size(), seen.size()) << "ray " << r << " visited something twice";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // Only a missed box fails here: the grid may also hand over boxes the ray passes by.
      if (meets(boxes[i], from, dir, reach)) {
        EXPECT_TRUE(once.count(static_cast<QueryGrid::Id>(i))) << "ray " << r << " missed box " << i;
      }
    }
  }
}

TEST(QueryGrid, ABoxQueryVisitsEverythingWhosePlanItMeetsOnce) {
  std::mt19937 rng(11);
  const std::vector<Box> boxes = house(rng);
  QueryGrid grid;
  placeAll(grid, boxes);
  std::uniform_real_distribution<float> at(-35.0f, 35.0f), size(0.1f, 3.0f);
  for (int q = 0; q < 300; ++q) {
    const Vec3 lo(at(rng), 0.5f, at(rng));
    const Vec3 hi = lo + Vec3(size(rng), 1.8f, size(rng));
    std::vector<QueryGrid::Id> seen;
    grid.forBox(lo, hi, [&](QueryGrid::Id id) { seen.push_back(id); });
    const std::set<QueryGrid::Id> once(seen.begin(), seen.end());
    EXPECT_EQ(once.size(), seen.size()) << "query " << q;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      // Height does not count: the ground ends at y 0 and queries start at 0.5, yet it must be
      // handed over wherever the plans meet or touch.
      const bool overlaps = b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.z <= hi.z && b.hi.z >= lo.z;
      if (overlaps) {
        EXPECT_TRUE(once.count(static_cast<QueryGrid::Id>(i))) << "query " << q << " missed box " << i;
      }
    }
  }
}

TEST(QueryGrid, ThingsAreFoundWhereTheyAreNowAndNotOnceRemoved) {
  QueryGrid grid;
  grid.place(0, {0, 0, 0}, {1, 2, 1});
  grid.place(1, {5, 0, 5}, {6, 2, 6});
  grid.place(2, {-20, 0, -20}, {20, 0, 20}, true);  // looked at always
  auto found = [&](Vec3 lo, Vec3 hi) {
    std::set<QueryGrid::Id> ids;
    grid.forBox(lo, hi, [&](QueryGrid::Id id) { ids.insert(id); });
    return ids;
  };
  EXPECT_EQ(found({0.5f, 0, 0.5f}, {0.6f, 1, 0.6f}), (std::set<QueryGrid::Id>{0, 2}));
  grid.place(0, {300, 0, -400}, {301, 2, -399});  // far off: the grid grows to it
  EXPECT_EQ(found({0.5f, 0, 0.5f}, {0.6f, 1, 0.6f}), (std::set<QueryGrid::Id>{2}));
  // Id 2 is expected though its box ends at x 20, because it was placed with the flag set.
  EXPECT_EQ(found({300.2f, 0, -399.5f}, {300.4f, 1, -399.2f}), (std::set<QueryGrid::Id>{0, 2}));
  EXPECT_EQ(found({5.5f, 0, 5.5f}, {5.6f, 1, 5.6f}), (std::set<QueryGrid::Id>{1, 2})) << "kept through the growth";
  grid.remove(1);
  grid.remove(2);
  EXPECT_TRUE(found({5.5f, 0, 5.5f}, {5.6f, 1, 5.6f}).empty());
  EXPECT_FALSE(grid.contains(1));
}

}  // namespace
}  // namespace tiptoe::test
