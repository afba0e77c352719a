// The level compiler on its own: the cell merge, the geometry it builds, and every
// kind of bad source failing with its line and column.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/core/Math.h"
#include "tools/levelbuild/LevelBuild.h"

namespace tiptoe::levelbuild {
namespace {

// Turns a drawing into a mask, '#' being a set cell. Rows shorter than the widest one are padded
// with unset cells, so every row of the mask has the same length.
std::vector<std::vector<bool>> maskOf(const std::vector<std::string>& rows) {
  std::size_t w = 0;
  for (const auto& r : rows) w = std::max(w, r.size());
  std::vector<std::vector<bool>> m(rows.size(), std::vector<bool>(w, false));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) m[r][c] = rows[r][c] == '#';
  return m;
}

/// Every set cell covered exactly once, nothing else covered.
void expectExactCover(const std::vector<std::vector<bool>>& mask, const std::vector<CellRect>& rects) {
  // Counts how many rectangles cover each cell. The test for an empty mask comes first because
  // mask[0] would not exist then.
  std::vector<std::vector<int>> hits(mask.size(), std::vector<int>(mask.empty() ? 0 : mask[0].size(), 0));
  for (const CellRect& rc : rects) {
    // A rectangle without area would cover no cell, so the counts below could not reveal it; it is
    // refused here.
    ASSERT_GT(rc.w, 0);
    ASSERT_GT(rc.h, 0);
    for (int r = rc.r; r < rc.r + rc.h; ++r)
      for (int c = rc.c; c < rc.c + rc.w; ++c) ++hits[r][c];
  }
  // 0 on a set cell means a gap and 2 or more means overlapping boxes; any count on an unset cell
  // means a box standing where no wall was drawn.
  for (std::size_t r = 0; r < mask.size(); ++r)
    for (std::size_t c = 0; c < mask[r].size(); ++c) EXPECT_EQ(hits[r][c], mask[r][c] ? 1 : 0) << "cell " << c << "," << r;
}

// The outline of a room shows the intended merging: 16 wall cells become a full row at the top,
// another at the bottom and one box for each side between them, 4 in all.
TEST(MergeCells, WallsBecomeOneBoxPerStraightRun) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"nothing", {"....", "...."}, 0},
      {"a filled rectangle", {"####", "####", "####"}, 1},
      {"a room's outline", {"######", "#....#", "#....#", "######"}, 4},
      // Greedy, not optimal: the inner wall takes the bottom row's middle cell, splitting it.
      {"a room split by an inner wall", {"#########", "#...#...#", "#...#...#", "#########"}, 6},
      {"a long corridor wall", {std::string(60, '#')}, 1},
      {"a column", {"#", "#", "#", "#"}, 1},
      {"a plus", {".#.", "###", ".#."}, 3},
      {"an L two thick", {"##....", "##....", "######", "######"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mask = maskOf(c.rows);
    const auto rects = mergeCells(mask);
    // The number alone would not show a box in the wrong place, and the cover alone would not show
    // a wall left in single cells, so both are checked.
    EXPECT_EQ(rects.size(), c.boxes);
    expectExactCover(mask, rects);
  }
}

// The seed is fixed, and mt19937 gives the same sequence on every platform, so a failing trial can
// be repeated. Masks are 1 to 17 cells wide and 1 to 13 high, with about two cells in three set,
// which yields many ragged shapes and also single rows and columns.
TEST(MergeCells, RandomMasksAreCoveredExactly) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; ++trial) {
    const int w = 1 + static_cast<int>(rng() % 17), h = 1 + static_cast<int>(rng() % 13);
    std::vector<std::vector<bool>> mask(h, std::vector<bool>(w));
    for (auto& row : mask)
      for (std::size_t c = 0; c < row.size(); ++c) row[c] = rng() % 3 != 0;
    expectExactCover(mask, mergeCells(mask));
  }
}

// ---- compiling ----

struct Built {
  // Holds one compiled level. The pointers that find and named return lead into this scene, so the
  // Built must outlive them. After a parse problem the level stays empty, which is why the tests
  // check problems before they look anything up.
  CompiledLevel level;
  std::vector<std::string> problems;
  const Json* find(const std::string& name) const { return findIn(level.scene["objects"], name); }
  // Searches depth first and returns the first object of that name, or null. Being static, it also
  // works on part of the scene, as when a single shading group is looked up among the children of
  // "EdgeShading".
  static const Json* findIn(const Json& list, const std::string& name) {
    for (const Json& o : list) {
      if (o.value("name", "") == name) return &o;
      if (o.contains("children"))
        if (const Json* f = findIn(o["children"], name)) return f;
    }
    return nullptr;
  }
  // Gathers matches in scene order, so front() and back() of the steps are the lowest and the
  // highest one.
  std::vector<const Json*> named(const std::string& prefix) const {
    std::vector<const Json*> out;
    collect(level.scene["objects"], prefix, out);
    return out;
  }
  static void collect(const Json& list, const std::string& prefix, std::vector<const Json*>& out) {
    for (const Json& o : list) {
      // rfind with position 0 is a test for the beginning of the name. Objects with children are
      // left out, so a group whose name happens to share the prefix is not counted among the
      // pieces in it.
      if (o.value("name", "").rfind(prefix, 0) == 0 && !o.contains("children")) out.push_back(&o);
      if (o.contains("children")) collect(o["children"], prefix, out);
    }
  }
};

// Parses and then compiles, but compiles only when parsing found nothing wrong. Problems become
// text of the form "t.level:line:column: message", while warnings stay in level.warnings. The
// options are defaults without an assets folder, so template paths that lead to no file bring no
// complaint here, unlike in the Command tests below.
Built build(const std::string& text) {
  Built b;
  std::vector<Problem> problems;
  const LevelSource src = parseLevel(text, "t.level", problems);
  if (problems.empty()) b.level = compileLevel(src, {}, problems);
  for (const auto& p : problems) b.problems.push_back(formatProblem("t.level", p));
  return b;
}

// Reads the size from the first override, so it suits only objects whose first override sets one.
// The result is JSON text, which lets a test compare all three numbers at once.
std::string sizeOf(const Json& o) { return o["overrides"][0]["fields"]["size"].dump(); }

const char* const kHeader =
    "level T\n"         // 1
    "cell 1\n"          // 2
    "slab 0.2\n"        // 3
    "legend\n"          // 4
    "#  wall\n"         // 5
    ".  floor enclosed\n"  // 6
    ",  ground\n"       // 7
    "o  hole\n"         // 8
    "D  door templates/Door.json\n"  // 9
    "W  window templates/Window.json\n"  // 10
    ">  stairs +x\n"    // 11
    "^  stairs +z\n"    // 12
    "B  piece templates/Bed.json facing 180\n"  // 13
    "Z  piece templates/Zone.json name Zone fit 2\n"  // 14
    "a  point A\n"      // 15
    "end\n";            // 16; the first floor line is 17

TEST(LevelCompiler, BuildsWallsSlabsOpeningsStairsAndPieces) {
  // Columns run along +X and rows along -Z, one metre to a cell: column c covers x from c to c + 1
  // and row r covers z from -r to -(r + 1). The positions below follow from that.
  const Built b = build(std::string(kHeader) +
                        "floor 1 height 0\n"  // 17
                        "########\n"          // row 0
                        "#......D\n"          // row 1: a door in the east wall
                        "#.BB...#\n"
                        "#.>>>>.W\n"          // stairs with a metre at foot and head, a window
                        "########\n"
                        "end\n"
                        "floor 2 height 3 walls 2.5\n"
                        "########\n"
                        "#a.....#\n"
                        "#..ZZ..#\n"
                        "#.oooo.#\n"
                        "########\n"
                        "end\n");
  ASSERT_TRUE(b.problems.empty()) << b.problems[0];
  // Floor 1's walls: top run, left column, the rest of the right column split by the
  // door and the window, bottom run. Walls stop under the next floor's slab.
  const Json* top = b.find("Wall1");
  ASSERT_TRUE(top);
  EXPECT_EQ((*top)["template"], "templates/house/Wall.json");
  // Eight cells in row 0 centre at x 4 and z -0.5. The wall is 3 - 0.2 = 2.8 high, the storey less
  // the slab above it, so its centre is at 1.4.
  EXPECT_EQ((*top)["position"].dump(), "[4.0,1.4,-0.5]");
  EXPECT_EQ(sizeOf(*top), "[8.0,2.8,1.0]");
  // One slab under the whole first floor, walls and openings included; the top
  // floor has none over its stair hole.
  const Json* slab = b.find("Slab1");
  ASSERT_TRUE(slab);
  // The slab's top is level with the floor's height of 0, so with a thickness of 0.2 its centre
  // lies at -0.1. Five rows put the middle at z -2.5.
  EXPECT_EQ((*slab)["position"].dump(), "[4.0,-0.1,-2.5]");
  EXPECT_EQ(sizeOf(*slab), "[8.0,0.2,5.0]");
  // Door at column 7, row 1: walls above and below, so it runs along Z and turns.
  const Json* door = b.find("Door");
  ASSERT_TRUE(door);
  // The piece stands on the floor in the middle of its cell: column 7 gives x 7.5 and row 1 gives
  // z -1.5.
  EXPECT_EQ((*door)["position"].dump(), "[7.5,0.0,-1.5]");
  EXPECT_EQ((*door)["rotation"].dump(), "[0.0,90.0,0.0]");
  const Json* lintel = b.find("Lintel1");
  ASSERT_TRUE(lintel);
  EXPECT_EQ(sizeOf(*lintel), "[1.0,0.6,1.0]") << "from the door's top at 2.2 to the wall's at 2.8";
  // The window sits on its sill, with wall below and above it.
  const Json* window = b.find("Window");
  ASSERT_TRUE(window);
  // The window's y equals the height of the sill below it, 0.9, and row 3 gives z -3.5.
  EXPECT_EQ((*window)["position"].dump(), "[7.5,0.9,-3.5]");
  EXPECT_EQ(sizeOf(*b.find("Sill1")), "[1.0,0.9,1.0]");
  // Stairs: 3 m in 15 steps over 4 cells, rising toward +X, the last step level with floor 2.
  const auto steps = b.named("Step");
  // A rise of 3 m in 15 steps is 0.2 a step, and a run of 4 m gives treads of 4 / 15 = 0.2667.
  ASSERT_EQ(steps.size(), 15u);
  // The flight starts at x 2, so the first tread's centre is 2 + 0.1333; the step is 0.2 high and
  // centred at 0.1.
  EXPECT_EQ((*steps.front())["position"].dump(), "[2.1333,0.1,-3.5]");
  // Each step reaches down to the floor, so the last one is as high as the whole climb.
  EXPECT_EQ(sizeOf(*steps.back()), "[0.2667,3.0,1.0]");
  // The flight ends at x 6, and the last tread's centre lies half a tread before that. A tolerance
  // is needed because 0.2667 is itself a rounded number.
  EXPECT_NEAR((*steps.back())["position"][0].get<double>(), 6.0 - 0.2667 / 2, 1e-3);
  // A bed two cells wide keeps its X; the legend's facing adds 180.
  const Json* bed = b.find("Bed");
  ASSERT_TRUE(bed);
  // The two cells, columns 2 and 3, make one bed, centred on the border between them at x 3.
  EXPECT_EQ((*bed)["position"].dump(), "[3.0,0.0,-2.5]");
  EXPECT_EQ((*bed)["rotation"].dump(), "[0.0,180.0,0.0]");
  // A zone fitted to its block, on the upper floor; a point is an empty object.
  const Json* zone = b.find("Zone");
  ASSERT_TRUE(zone);
  EXPECT_EQ((*zone)["position"].dump(), "[4.0,3.0,-2.5]");
  // The block is two cells wide and one deep, which gives the outer two scales; the middle one is
  // the 2 after "fit" in the legend.
  EXPECT_EQ((*zone)["scale"].dump(), "[2.0,2.0,1.0]");
  const Json* a = b.find("A");
  ASSERT_TRUE(a);
  // Comparing the whole text also shows that a point gets no template, rotation or components.
  EXPECT_EQ(a->dump(), R"({"name":"A","position":[1.5,3.0,-1.5]})");
  // Floor 2's walls use its own height.
  const auto walls2 = b.find("Storey2");
  ASSERT_TRUE(walls2);
  // Relies on a wall being the last child of the storey's group. Its height is the 2.5 given after
  // "walls", not one worked out from the next floor.
  EXPECT_EQ((*walls2)["children"].back()["overrides"][0]["fields"]["size"][1], 2.5);
}

TEST(LevelCompiler, MaterialsGoOnTheFacesTheirKindShows) {
  const Built b = build(
      "level T\nlegend\n#  wall material wallpaper\n.  floor material carpet ceiling plaster\n"
      ",  ground material gravel\n=  block height 1 material tiles\n-  floor\nend\n"
      "floor 1 height 0\n,,,,,,,\n,#####,\n,#.=-#,\n,#####,\n,,,,,,,\nend\n");
  ASSERT_TRUE(b.problems.empty()) << b.problems[0];
  // Returns a copy of the first override's fields for the named object, so an object without
  // overrides cannot be passed here.
  const auto look = [&](const char* name) { return (*b.find(name))["overrides"][0]["fields"]; };
  EXPECT_EQ(look("Wall1")["material"], "materials/wallpaper.json");
  // A floor is walked on: its material goes on top, the ceiling under it.
  const Json floors = look("Slab2");
  EXPECT_EQ(floors["topMaterial"], "materials/carpet.json");
  EXPECT_EQ(floors["bottomMaterial"], "materials/plaster.json");
  // A plain "material" would cover every face, so the floor may set only its top and bottom.
  EXPECT_FALSE(floors.contains("material"));
  EXPECT_EQ(look("Block1")["material"], "materials/tiles.json");
  EXPECT_EQ(look("Ground1")["topMaterial"], "materials/gravel.json");
  // Without one, the template's own materials stand.
  EXPECT_FALSE(look("Slab1").contains("topMaterial"));
}

TEST(LevelCompiler, PiecesGetNumberedNamesAndPositionsFillOverrides) {
  const Built b = build(
      "level T\ncell 1\nlegend\n#  wall\n.  floor\n"
      "G  piece templates/Guard.json name Guard overrides [{\"type\": \"Patrol\", \"fields\": "
      "{\"points\": [\"=pos A\", \"=pos B\"]}}]\n"
      "a  point A\nb  point B\nend\n"
      "floor 1 height 0\n"
      "#####\n"
      "#G.a#\n"
      "#...#\n"
      "#G.b#\n"
      "#####\n"
      "end\n"
      "json\n"
      "{\"objects\": [{\"name\": \"Marker\", \"position\": \"=pos B\"}],\n"
      " \"patch\": {\"Guard2\": {\"overrides\": [{\"type\": \"Patrol\", \"fields\": {\"speed\": 2}}]}}}\n"
      "end\n");
  ASSERT_TRUE(b.problems.empty()) << b.problems[0];
  // Two blocks of G: one guard each, numbered in reading order.
  ASSERT_TRUE(b.find("Guard1"));
  const Json* g2 = b.find("Guard2");
  ASSERT_TRUE(g2);
  // Once there are several copies none keeps the bare name, so a patch has to name "Guard1" or
  // "Guard2".
  EXPECT_FALSE(b.find("Guard"));
  // "=pos A" is replaced by A's position: column 3 and row 1 give [3.5,0.0,-1.5]. The patch does
  // not merge into the legend's Patrol entry but adds a second one after it, which here sets only
  // the speed.
  EXPECT_EQ((*g2)["overrides"].dump(),
            R"([{"type":"Patrol","fields":{"points":[[3.5,0.0,-1.5],[3.5,0.0,-3.5]]}},)"
            R"({"type":"Patrol","fields":{"speed":2}}])");
  // The same replacement works for objects written by hand in the json block.
  EXPECT_EQ((*b.find("Marker"))["position"].dump(), "[3.5,0.0,-3.5]");
}

/// A texts block entry for `path` in every language but those in `skip`.
std::string textEntry(const std::string& path, const std::string& skip = "") {
  static const char* const lines[][2] = {{"en", "Find the key"}, {"ru", "Найдите ключ"}, {"es", "Encuentra la llave"},
                                         {"de", "Finde den Schlüssel"}, {"it", "Trova la chiave"}, {"zh", "找到钥匙"},
                                         {"ja", "鍵を見つけよう"}, {"ar", "ابحث عن المفتاح"}, {"ko", "열쇠를 찾으세요"},
                                         {"fr", "Trouvez la clé"}};
  std::string out = path + "\n";
  for (const auto& l : lines) {
    // The skip string is simply searched for the code, so several languages can be left out at
    // once, as with "ja ko".
    if (skip.find(l[0]) == std::string::npos) out += std::string("  ") + l[0] + " " + l[1] + "\n";
  }
  return out;
}

TEST(LevelCompiler, TextsFillTheTranslatorOfALevelObjectOrOverrideOneInsideAnInstance) {
  // Two targets are covered: an object written in full in the json block, whose components can be
  // filled in directly, and a child inside a template's copy, which can only be reached by
  // overrides. The texts block also holds a comment line, which must not be taken for a path.
  const Built b = build(std::string(kHeader) +
                        "floor 1 height 0\n#####\n#.B.#\n#####\nend\n"
                        "json\n{\"objects\": [{\"name\": \"Hints\", \"children\": [{\"name\": \"Hint\", \"components\": "
                        "[{\"type\": \"Label\"}, {\"type\": \"TextTranslator\", \"fields\": {\"typeOnEnable\": true}}]}]}]}\nend\n"
                        "texts\n" + textEntry("Hints/Hint") + "// the bed's own caption\n" + textEntry("Bed/Caption") +
                        "end\n");
  ASSERT_TRUE(b.problems.empty()) << b.problems[0];
  const Json& hint = (*b.find("Hints"))["children"][0];
  const Json& fields = hint["components"][1]["fields"];
  EXPECT_EQ(fields["typeOnEnable"], true) << "fields already set stay";
  EXPECT_EQ(fields["defaultText"], "Find the key");
  EXPECT_EQ(fields["russianText"], "Найдите ключ");
  EXPECT_EQ(fields["arabicText"], "ابحث عن المفتاح");
  // Ten languages and the typeOnEnable that was there before make 11, so nothing else was added.
  // English goes into defaultText.
  EXPECT_EQ(fields.size(), 11u);
  EXPECT_EQ(hint["components"][0]["fields"]["text"], "Find the key") << "the label shows the English text";
  const Json& overrides = b.find("Bed")->at("overrides");
  // The two entries for the caption are the last ones, the label first and the translator after
  // it, so the test counts from the end whatever the bed's legend line added before.
  const Json& label = overrides[overrides.size() - 2];
  // "object" holds the path below the bed itself, so the leading "Bed" of the text's path is gone.
  EXPECT_EQ(label["object"], "Caption");
  EXPECT_EQ(label["type"], "Label");
  EXPECT_EQ(label["fields"]["text"], "Find the key");
  const Json& translator = overrides.back();
  EXPECT_EQ(translator["object"], "Caption");
  EXPECT_EQ(translator["type"], "TextTranslator");
  EXPECT_EQ(translator["fields"]["japaneseText"], "鍵を見つけよう");
}

// ---- bad sources ----

// The grounds get a fence along every edge where they end, at the grid's border and
// round a void notch, but none between the ground and the house or inside the house.
TEST(LevelCompiler, FencesTheGroundsAlongEveryOuterEdge) {
  // The two spaces that end the last row are void cells; they make the notch. Fences are 0.1 thick
  // and stand wholly on the ground's side of the edge, so the western one is centred at x 0.05.
  const Built b = build(std::string(kHeader) +
                        "floor 1 height 0\n"
                        ",,,,,,\n"
                        ",####,\n"
                        ",#..#,\n"
                        ",####,\n"
                        ",,,,  \n"
                        "end\n");
  ASSERT_TRUE(b.problems.empty()) << b.problems.front();
  std::vector<std::string> fences;
  // Position and size are joined in one string so that sorting keeps them together; the order in
  // which fences are written is not part of what is tested.
  for (const Json* f : b.named("Fence")) fences.push_back(f->at("position").dump() + " " + sizeOf(*f));
  std::sort(fences.begin(), fences.end());
  // Cells are 1 m: the grid is 6 x 5 m with the last row's two east cells void.
  const std::vector<std::string> expected = {
      "[0.05,1.0,-2.5] [0.1,2.0,5.0]",    // west, the whole side
      "[2.0,1.0,-4.95] [4.0,2.0,0.1]",    // south, up to the notch
      "[3.0,1.0,-0.05] [6.0,2.0,0.1]",    // north
      "[3.95,1.0,-4.5] [0.1,2.0,1.0]",    // the notch's west side
      "[5.5,1.0,-3.95] [1.0,2.0,0.1]",    // the notch's north side beside the house wall
      "[5.95,1.0,-2.0] [0.1,2.0,4.0]",    // east, down to the notch
  };
  // Comparing the whole list also catches a fence too many, such as one between the ground and the
  // house, or one long side split in two.
  EXPECT_EQ(fences, expected);
}

// Rooms get dark bands where their walls meet the floor and the ceiling above: each
// band's dark edge on that line, the band on the room's side of it and turned to face
// the room, one per straight run of wall (a doorway breaks the run), and none under
// the open sky of the top floor.
TEST(LevelCompiler, ShadesTheEdgesWhereWallsMeetFloorsAndCeilings) {
  const Built b = build(std::string(kHeader) +
                        "floor 1 height 0\n"
                        "#####\n"
                        "#...#\n"
                        "#...D\n"
                        "#####\n"
                        "end\n"
                        "floor 2 height 3\n"
                        "#####\n"
                        "#...#\n"
                        "#...#\n"
                        "#####\n"
                        "end\n");
  ASSERT_TRUE(b.problems.empty()) << b.problems.front();
  const Json* shading = b.find("EdgeShading");
  ASSERT_TRUE(shading);
  EXPECT_EQ(b.level.scene["objects"].back()["name"], "EdgeShading") << "after everything the game looks up";
  // Turns a JSON array of three numbers into a vector, for positions, sizes and angles alike.
  const auto vec = [](const Json& j) { return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()); };
  struct Floor {
    const char* group;
    float y0, ceiling;
    std::size_t bands;
  };
  // Floor 1: four runs (the east one a cell long, up to the door), each with floor,
  // wall foot, ceiling and wall top. Floor 2 has no ceiling: two bands a run.
  const Floor floors[] = {{"Shading1", 0.0f, 2.8f, 16}, {"Shading2", 3.0f, -1.0f, 8}};
  for (const Floor& fl : floors) {
    SCOPED_TRACE(fl.group);
    const Json* group = Built::findIn((*shading)["children"], fl.group);
    ASSERT_TRUE(group);
    ASSERT_EQ((*group)["children"].size(), fl.bands);
    // The bands have to lie between the floor and this height. Where there is no ceiling, the 3 m
    // wall is the bound, so floor 2 ends at 6.
    const float top = fl.ceiling > 0.0f ? fl.ceiling : fl.y0 + 3.0f;
    for (const Json& band : (*group)["children"]) {
      SCOPED_TRACE(band.dump());
      EXPECT_EQ(band["template"], "templates/house/EdgeShade.json");
      const Vec3 size = vec(band["overrides"][0]["fields"]["size"]);
      const Quat turn = eulerDegrees(vec(band["rotation"]));
      const Vec3 centre = vec(band["position"]);
      // Unturned, a band lies flat with its face up, and its dark edge is half its depth toward
      // -Z. Turning that offset and adding the centre gives the edge's place in the level.
      const Vec3 dark = centre + turn * Vec3(0.0f, 0.0f, -0.5f * size.z);
      const Vec3 normal = turn * Vec3(0.0f, 1.0f, 0.0f);
      // The room's inside: x 1..4, z -3..-1.
      EXPECT_TRUE(centre.x > 1.0f && centre.x < 4.0f && centre.z > -3.0f && centre.z < -1.0f);
      EXPECT_TRUE(centre.y > fl.y0 && centre.y < top);
      // The walls' inner faces are at x 1 and 4 and at z -1 and -3. The dark edge must lie on one
      // of them and on the floor or ceiling line as well, since that is where the two surfaces
      // meet.
      const bool onWallX = std::abs(dark.x - 1.0f) < 0.01f || std::abs(dark.x - 4.0f) < 0.01f;
      const bool onWallZ = std::abs(dark.z + 1.0f) < 0.01f || std::abs(dark.z + 3.0f) < 0.01f;
      const bool onFloorOrCeiling = std::abs(dark.y - fl.y0) < 0.01f || std::abs(dark.y - fl.ceiling) < 0.01f;
      EXPECT_TRUE((onWallX || onWallZ) && onFloorOrCeiling) << "dark edge at " << dark.x << "," << dark.y << "," << dark.z;
      // The point is in the middle of the room, 1.4 m above its floor. A positive dot product
      // means the band's face looks toward it; a band turned the other way would give a negative
      // one.
      EXPECT_GT(glm::dot(normal, Vec3(2.5f, fl.y0 + 1.4f, -2.0f) - centre), 0.0f) << "turned away from the room";
    }
  }
  // The east run stops at the door: its floor band is one cell long.
  bool eastRun = false;
  for (const Json& band : (*Built::findIn((*shading)["children"], "Shading1"))["children"]) {
    // Picks out the floor band of the east wall: its centre is 0.2 m inside the wall face at x 4
    // and 4 mm above the floor.
    if (std::abs(vec(band["position"]).x - 3.8f) < 0.01f && std::abs(vec(band["position"]).y - 0.004f) < 0.001f) {
      eastRun = true;
      // The door stands in row 2, which leaves only row 1 of the east side as wall: one metre
      // long, centred at z -1.5.
      EXPECT_EQ(vec(band["position"]).z, -1.5f);
      EXPECT_EQ(vec(band["overrides"][0]["fields"]["size"]).x, 1.0f);
    }
  }
  // Without this flag the checks in the loop would pass unseen if no band matched the position at
  // all.
  EXPECT_TRUE(eastRun);
}

TEST(LevelCompiler, BadSourcesFailWithTheirLineAndColumn) {
  const std::string room = "floor 1 height 0\n#####\n#...#\n#####\nend\n";  // floor line 17
  struct Case {
    const char* what;
    std::string text;
    std::string expected;  // "line:column: start of the message"
  };
  const Case cases[] = {
      {"an unknown symbol", std::string(kHeader) + "floor 1 height 0\n#####\n#.x.#\n#####\nend\n",
       "t.level:19:3: unknown symbol 'x'"},
      {"a room open to the grass", std::string(kHeader) + "floor 1 height 0\n,,,,,,\n,####,\n,#...,\n,####,\nend\n",
       "t.level:20:6: the room of '.' at line 20, column 3 is open to the outside here"},
      {"a room open at the grid's edge", std::string(kHeader) + "floor 1 height 0\n#####\n#....\n#####\nend\n",
       "t.level:19:5: the room of '.' at line 19, column 2 is open to the outside here"},
      {"a room open to nothing", std::string(kHeader) + "floor 1 height 0\n#####\n#... #\n#####\nend\n",
       "t.level:19:5: the room of '.' at line 19, column 2 is open"},
      {"a door with a wall on one side only", std::string(kHeader) + "floor 1 height 0\n####D\n#...#\n#####\nend\n",
       "t.level:18:5: the door 'D' needs a wall cell on both sides"},
      {"a door standing in the room",
       std::string(kHeader) + "floor 1 height 0\n#####\n#...#\n#.D.#\n#...#\n#####\nend\n",
       "t.level:20:3: the door 'D' needs a wall cell on both sides"},
      {"a window two cells thick", std::string(kHeader) + "floor 1 height 0\n##WW#\n#.WW#\n#####\nend\n",
       "t.level:18:3: the window 'W' must be a straight run"},
      {"stairs on the top floor", std::string(kHeader) + "floor 1 height 0\n#######\n#>>>>>#\n#######\nend\n",
       "t.level:19:2: the stairs '>' are on the top floor"},
      {"stairs with no floor at their foot",
       std::string(kHeader) + "floor 1 height 0\n#########\n#>>>>>>.#\n#########\nend\nfloor 2 height 3\n" +
           "#########\n#oooooo.#\n#########\nend\n",
       "t.level:19:2: the stairs '>' need 1 m of open floor in front of their foot; line 19, column 1 is not"},
      {"stairs with no floor beyond their head",
       std::string(kHeader) + "floor 1 height 0\n#########\n#.>>>>>>#\n#########\nend\nfloor 2 height 3\n" +
           "#########\n#.oooooo#\n#########\nend\n",
       "t.level:19:3: the stairs '>' need 1 m of floor 2 beyond their head; line 24, column 9 is not"},
      {"stairs too short for their rise",
       std::string(kHeader) + "floor 1 height 0\n######\n#....#\n#^...#\n#^...#\n#....#\n######\nend\nfloor 2 height 3\n" +
           "######\n#....#\n#o...#\n#o...#\n#....#\n######\nend\n",
       "t.level:20:2: the stairs '^' are too steep: 15 steps to climb need 3 cells"},
      {"an unknown kind", "level T\nlegend\n#  wal\nend\n" + room, "t.level:3:4: unknown kind \"wal\""},
      {"a name that is not UTF-8 (it would reach the scene's JSON)",
       "level T\nlegend\n#  wall\nP  point P\xe1trol\nend\n" + room,
       "t.level:4:11: the file is not UTF-8 text here (byte 0xE1)"},
      {"a name that climbs out of the scenes folder", "level ../../x\nlegend\n#  wall\nend\n" + room,
       "t.level:1:7: \"../../x\" is not a scene name"},
      {"a cell too small to build", "level T\ncell 1e-30\nlegend\n#  wall\nend\n" + room,
       "t.level:2:6: \"1e-30\" is outside the lengths a level can use"},
      {"walls too high to build", "level T\nwalls 1e30\nlegend\n#  wall\nend\n" + room,
       "t.level:2:7: \"1e30\" is outside the lengths a level can use"},
      {"a name that is a path", "level /abs/x\nlegend\n#  wall\nend\n" + room, "t.level:1:7: \"/abs/x\" is not a scene name"},
      {"an unknown option", "level T\nlegend\n#  wall colour 1 0 0\nend\n" + room,
       "t.level:3:9: unknown option \"colour\""},
      {"a material on a door", "level T\nlegend\nD  door d.json material tiles\nend\n" + room,
       "t.level:3:16: only wall, floor, ground and block symbols take \"material\""},
      {"a ceiling on a wall", "level T\nlegend\n#  wall ceiling plaster\nend\n" + room,
       "t.level:3:9: only a floor has a \"ceiling\""},
      {"a material given as a path", "level T\nlegend\n.  floor material materials/tiles.json\nend\n" + room,
       "t.level:3:19: a material is named without folder or extension"},
      {"a symbol twice", "level T\nlegend\n#  wall\n.  floor\n#  block\nend\n" + room,
       "t.level:5:1: symbol '#' is already in the legend at line 3"},
      {"a stairs direction", "level T\nlegend\n>  stairs up\nend\n" + room,
       "t.level:3:11: stairs rise toward +x, -x, +z or -z"},
      {"broken overrides", "level T\nlegend\nG  piece g.json overrides [{\"type\": }]\nend\n" + room,
       "t.level:3:37: overrides are not valid JSON"},
      {"a tab in a grid", "level T\nlegend\n#  wall\n.  floor\nend\nfloor 1 height 0\n#####\n#.\t.#\n#####\nend\n",
       "t.level:8:3: a grid may not hold tabs"},
      {"a grid without end", "level T\nlegend\n#  wall\nend\nfloor 1 height 0\n###\n", "t.level:5:1: the floor grid has no \"end\""},
      {"a grid whose end is forgotten before the next block",
       "level T\nlegend\n#  wall\nend\nfloor 1 height 0\n###\njson\n{}\nend\n",
       "t.level:5:1: the floor grid has no \"end\" line before \"json\" on line 7"},
      {"a floor out of order", std::string(kHeader) + "floor 2 height 0\n###\nend\n",
       "t.level:17:7: floors are numbered upward from 1"},
      {"an unknown keyword", "levle T\n", "t.level:1:1: unknown keyword \"levle\""},
      {"broken raw JSON", std::string(kHeader) + room + "json\n{\"objects\": [\n  {\"name\": \"X\",,}\n]}\nend\n",
       "t.level:24:16: the json block is not valid JSON"},
      {"a key twice in raw JSON", std::string(kHeader) + room + "json\n{\"objects\": [],\n \"objects\": []}\nend\n",
       "t.level:23:1: the json block is not valid JSON: parse error: the key \"objects\" appears twice in the object at /"},
      {"raw JSON nested 100,000 deep", std::string(kHeader) + room + "json\n{\"objects\": " +
           std::string(100000, '[') + std::string(100000, ']') + "}\nend\n",
       "t.level:23:1: the json block is not valid JSON: parse error: nesting deeper than 256 levels"},
      {"a key twice in overrides", "level T\nlegend\nG  piece g.json overrides [{\"type\": \"P\", \"type\": \"Q\"}]\nend\n" + room,
       "t.level:3:26: overrides are not valid JSON: parse error: the key \"type\" appears twice in the object at /0"},
      {"a patch of an object that is not there", std::string(kHeader) + room +
           "json\n{\"patch\": {\n  \"Nobody\": {\"active\": false}}}\nend\n",
       "t.level:24:3: the patch names \"Nobody\""},
      {"a position of nothing", "level T\nlegend\n#  wall\n.  floor\n"
                                "G  piece g.json overrides [{\"type\": \"P\", \"fields\": {\"to\": \"=pos Q\"}}]\nend\n"
                                "floor 1 height 0\n###\n#G#\n###\nend\n",
       "t.level:5:27: \"=pos Q\": no point or piece named \"Q\""},
      {"a text missing two languages", std::string(kHeader) + room + "texts\n" + textEntry("Room", "ja ko") + "end\n",
       "t.level:23:1: \"Room\" has no text in ja, ko"},
      {"a text in an unknown language", std::string(kHeader) + room + "texts\n" + textEntry("Room") + "  pt Ache\nend\n",
       "t.level:34:3: unknown language \"pt\""},
      {"a language twice", std::string(kHeader) + room + "texts\n" + textEntry("Room") + "  fr Encore\nend\n",
       "t.level:34:3: \"Room\" has its fr text twice"},
      {"an empty text", std::string(kHeader) + room + "texts\n" + textEntry("Room", "de") + "  de\nend\n",
       "t.level:33:3: the de text of \"Room\" is empty"},
      {"a text before its object", std::string(kHeader) + room + "texts\n  en Hello\nend\n",
       "t.level:23:3: a text line comes after the path"},
      {"a text of an object that is not there", std::string(kHeader) + room + "texts\n" + textEntry("Hall/Sign") + "end\n",
       "t.level:23:1: the text's object \"Hall/Sign\" is not in the level (no \"Hall\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Built b = build(c.text);
    ASSERT_FALSE(b.problems.empty());
    bool found = false;
    // Each message is compared only from its beginning, so its later wording may change freely.
    // One mistake can bring further problems with it, so the expected one may stand anywhere in
    // the list.
    for (const auto& p : b.problems) found = found || p.rfind(c.expected, 0) == 0;
    EXPECT_TRUE(found) << "expected " << c.expected << "\ngot " << ::testing::PrintToString(b.problems);
  }
}

TEST(LevelCompiler, APieceOutsideStandsOnTheGroundNotAnIndoorSlab) {
  // The bed's cell is column 6 of row 3, outside the east wall, which ends at x 6. Its symbol does
  // not say what lies beneath it, so the compiler has to choose between the grass and the slab of
  // the house.
  const Built b = build(std::string(kHeader) + "floor 1 height 0\n,,,,,,,\n,#####,\n,#...#,\n,#####B\nend\n");
  ASSERT_TRUE(b.problems.empty()) << b.problems[0];
  for (const Json* s : b.named("Slab")) {
    // The eastern edge of a slab is its centre plus half its width; beyond 6 it would reach under
    // the bed.
    const double right = (*s)["position"][0].get<double>() + (*s)["overrides"][0]["fields"]["size"][0].get<double>() / 2;
    EXPECT_LE(right, 6.0) << "the cell under the bed outside takes the grass";
  }
  bool grassUnderBed = false;
  for (const Json* g : b.named("Ground")) {
    const double x = (*g)["position"][0].get<double>(), z = (*g)["position"][2].get<double>();
    const auto& size = (*g)["overrides"][0]["fields"]["size"];
    // Asks whether the centre of the bed's cell, x 6.5 and z -3.5, lies within this piece of
    // ground. One such piece is enough, because the ground may be made of several.
    grassUnderBed = grassUnderBed || (std::abs(x - 6.5) <= size[0].get<double>() / 2 &&
                                      std::abs(z + 3.5) <= size[2].get<double>() / 2);
  }
  EXPECT_TRUE(grassUnderBed);
}

TEST(LevelCompiler, WarnsWhereAnUpperFloorsWalkablePartLiesInNoFloorZone) {
  // Floor 2 has a room (columns 0-4) and a terrace (columns 5-7); a zone the level
  // places by hand covers only the room, as on a house whose terrace was forgotten.
  const std::string floors =
      "floor 1 height 0\n"  // 17
      "#####,,,\n"          // 18
      "#...#,,,\n"          // 19
      "#####,,,\n"          // 20
      "end\n"               // 21
      "floor 2 height 3\n"  // 22
      "#####,,,\n"          // 23
      "#...#,,,\n"          // 24
      "#####,,,\n"          // 25
      "end\n";              // 26
  // Writes a floor zone centred at x with the given width, 3 m deep over all three rows. Its box
  // starts at y 4.2 and is 1.3 high, so it spans 1.2 to 2.5 m above floor 2, which lies at 3.
  const auto zone = [](double x, double width) {
    return "{\"name\": \"Zone2\", \"template\": \"templates/FloorZone.json\", \"position\": [" + std::to_string(x) +
           ", 4.2, -1.5], \"overrides\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": [" + std::to_string(width) +
           ", 1.3, 3], \"center\": [0, 0.65, 0]}}]}";
  };
  const auto built = [&](const std::string& extra) {
    // zone(2.5, 5) covers x 0 to 5, which is the room with its walls but none of the terrace's
    // columns 5 to 7.
    return build(std::string(kHeader) + floors + "json\n{\"objects\": [" + zone(2.5, 5) + extra + "]}\nend\n");
  };
  const Built partial = built("");
  ASSERT_TRUE(partial.problems.empty()) << partial.problems[0];
  // The bare terrace gives one warning for its whole block rather than one for each of its nine
  // cells.
  ASSERT_EQ(partial.level.warnings.size(), 1u);
  const Problem& w = partial.level.warnings[0];
  EXPECT_EQ(w.at.line, 23);
  EXPECT_EQ(w.at.column, 6);
  EXPECT_NE(w.message.find("floor 2: 9 walkable cells (3 x 3 from here) lie in no floor zone"), std::string::npos)
      << w.message;

  EXPECT_TRUE(built(", " + zone(6.5, 3)).level.warnings.empty()) << "a second zone over the terrace";
  // A zone floating over the terrace out of reach of anyone standing there does not count.
  const std::string high = zone(6.5, 3);
  // Raises the second zone's bottom from 4.2 to 6.5, which is 3.5 m above the terrace. The search
  // finds the y value because neither 6.500000 nor 3.000000 contains "4.2".
  EXPECT_EQ(built(", " + std::string(high).replace(high.find("4.2"), 3, "6.5")).level.warnings.size(), 1u);
  // Generated zones cover every floor whole; a house with no zones at all has no map to warn for.
  EXPECT_TRUE(build(std::string(kHeader) + floors + "floorzones\n").level.warnings.empty());
  EXPECT_TRUE(build(std::string(kHeader) + floors).level.warnings.empty());
}

TEST(LevelCompiler, EveryShippedLevelHasAFloorZoneWhereverItsUpperFloorsAreWalked) {
  CompileOptions options;
  // With the assets folder given, the templates named by the shipped levels have to exist as well.
  options.assets = std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets";
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TIPTOE_SOURCE_DIR) / "levels")) {
    // Other files in the folder, such as included ones, are passed over; they are read through the
    // levels that name them.
    if (entry.path().extension() != ".level") continue;
    ++levels;
    std::string text, level;
    CompiledLevel compiled;
    std::vector<std::string> messages;
    // Named by its path: an include is read next to it.
    const std::string name = entry.path().string();
    ASSERT_TRUE(buildLevelFile(entry.path(), name, options, text, level, compiled, messages))
        << ::testing::PrintToString(messages);
    // Each warning is a failure of its own that does not stop the loop, so one run lists them for
    // every level. A level that does not build ends the test at once.
    for (const Problem& w : compiled.warnings) ADD_FAILURE() << formatProblem(name, w);
  }
  // Guards against a pass without any work, as when the folder is empty or the extension has
  // changed.
  EXPECT_GE(levels, 3);
}

// ---- the command ----

class Command : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("tiptoe-levelbuild-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "assets/scenes");
    std::filesystem::create_directories(dir / "assets/templates/house");
    for (const char* t : {"Wall", "Floor", "Ground", "Block", "Step", "EdgeShade"}) {
      // When an assets folder is given, a template that is not in it is reported, so the house
      // pieces get stub files. An empty JSON object is enough for these tests.
      std::ofstream(dir / "assets/templates/house" / (std::string(t) + ".json")) << "{}";
    }
  }
  // Runs after a failed assertion too, so no folder is left behind by a failing test.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the command reads it. Writing the same name again replaces the file.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // Runs the command in this process and returns its exit code. out and err are replaced by each
  // call, so checks on them must come before the next run.
  int run(std::vector<std::string> args) {
    std::ostringstream o, e;
    const int code = runLevelBuild(args, o, e);
    out = o.str();
    err = e.str();
    return code;
  }
  std::filesystem::path dir;
  std::string out, err;
};

// The exit codes fall into three groups: 0 for success, 1 for a level that cannot be read, does
// not build or is stale, and 2 for a command line that cannot be used.
TEST_F(Command, WritesTheSceneChecksItAndFailsOnBadInput) {
  const std::string assets = (dir / "assets").string();
  const std::string good = write("a.level", "level A\nlegend\n#  wall\n.  floor\nend\nfloor 1 height 0\n###\n#.#\n###\nend\n");
  ASSERT_EQ(run({"--assets", assets, good}), 0) << err;
  EXPECT_NE(out.find("scenes/A.json"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "assets/scenes/A.json"));
  // Nothing has changed since the scene was written, so the check passes; this is the counterpart
  // to the stale case that follows.
  EXPECT_EQ(run({"--check", "--assets", assets, good}), 0) << err;

  // The source changes and the scene is not rebuilt: stale.
  write("a.level", "level A\nlegend\n#  wall\n.  floor\nend\nfloor 1 height 0\n####\n#..#\n####\nend\n");
  // The path in good is the same, but the room behind it is now one cell wider than the scene on
  // disk.
  EXPECT_EQ(run({"--check", "--assets", assets, good}), 1);
  EXPECT_NE(err.find("out of date"), std::string::npos) << err;

  // A typo: the file, line and column, and no scene written.
  const std::string bad =
      write("b.level", "level B\nlegend\n#  wall\n.  floor\nD  door templates/Dor.json\nend\nfloor 1 height 0\n###\n#.#\n#Q#\nend\n");
  EXPECT_EQ(run({"--assets", assets, bad}), 1);
  // Both mistakes must come out of a single run: the missing template at its legend line, although
  // no 'D' is drawn in the grid, and the unknown symbol in the grid.
  EXPECT_NE(err.find(bad + ":5:9: no template \"templates/Dor.json\""), std::string::npos) << err;
  EXPECT_NE(err.find(bad + ":10:2: unknown symbol 'Q'"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir / "assets/scenes/B.json"));

  EXPECT_EQ(run({"--assets", assets, (dir / "missing.level").string()}), 1);
  EXPECT_NE(err.find("cannot read"), std::string::npos);
  EXPECT_EQ(run({"--bogus", good}), 2);
  EXPECT_EQ(run({}), 2);
  // The level is fine here; an assets folder that does not exist counts as a wrong command line,
  // not as a bad level.
  EXPECT_EQ(run({"--assets", (dir / "nope").string(), good}), 2);
}

// The navigation bake goes beside the scene, and --check fails when it no longer is what
// the scene bakes to (here a stand-in bake: the scene's length).
TEST_F(Command, WritesAndChecksTheNavigationBakeBesideTheScene) {
  const std::string assets = (dir / "assets").string();
  const std::string good = write("a.level", "level A\nlegend\n#  wall\n.  floor\nend\nfloor 1 height 0\n###\n#.#\n###\nend\n");
  std::vector<std::string> baked;
  // Stands in for the real bake with a result that depends only on the length of the scene text,
  // so an unchanged scene gives the same bytes on each run. It also notes which files it was asked
  // for.
  const NavBakeFn bake = [&](const std::string& text, const std::string& file, std::vector<unsigned char>& bytes,
                             std::string& message) {
    baked.push_back(file);
    const std::string b = "bake " + std::to_string(text.size());
    bytes.assign(b.begin(), b.end());
    message = "stand-in";
    return true;
  };
  // Like run, but passes the bake function on and keeps only the error text.
  auto runWith = [&](std::vector<std::string> args) {
    std::ostringstream o, e;
    const int code = runLevelBuild(args, o, e, bake);
    err = e.str();
    return code;
  };
  ASSERT_EQ(runWith({"--assets", assets, good}), 0) << err;
  // Checked right after the first run, while the list holds that run's calls alone: one bake,
  // named by the scene's path below the assets folder.
  EXPECT_EQ(baked, std::vector<std::string>{"scenes/A.json"});
  const auto navFile = dir / "assets/scenes/A.nav";
  ASSERT_TRUE(std::filesystem::exists(navFile));
  EXPECT_EQ(runWith({"--check", "--assets", assets, good}), 0) << err;
  // Only the bake is changed and the scene still matches its source, so the failing check can come
  // from nothing but the .nav file.
  std::ofstream(navFile, std::ios::binary) << "bake 1";
  EXPECT_EQ(runWith({"--check", "--assets", assets, good}), 1);
  EXPECT_NE(err.find("A.nav: the navigation bake is missing or out of date"), std::string::npos) << err;
  std::filesystem::remove(navFile);
  // A bake that is absent fails the check just as an outdated one does.
  EXPECT_EQ(runWith({"--check", "--assets", assets, good}), 1);
}

// What every level repeats lives in one included file: its symbols, objects and patches
// come first, a level's own legend line for a symbol replaces the shared one, copies of a
// "keepname" piece all keep the name the player knows them by, and "floorzones" gives
// each floor a zone over its extent. A problem in the shared file names that file.
TEST_F(Command, AnIncludedFileSharesTheLegendObjectsAndFloorZones) {
  // The include and the level both define 'X' and both patch "Player", so the test covers the two
  // ways they combine: a legend line is replaced, while patches add up.
  write("common.inc",
        "floorzones\n"
        "legend\n#  wall\n.  floor\nB  piece templates/Bed.json keepname\nX  piece templates/Old.json\n"
        "P  point Spawn height 0.9\nend\n"
        "json\n{\"objects\": [{\"name\": \"Player\", \"position\": \"=pos Spawn\"}],\n"
        " \"patch\": {\"Player\": {\"tag\": \"Player\"}}}\nend\n");
  const std::string level = write("a.level",
                                  "level A\ninclude common.inc\nlegend\nX  piece templates/New.json\nend\n"
                                  "floor 1 height 0\n#####\n#BXB#\n#.P.#\n#####\nend\n"
                                  "json\n{\"patch\": {\"Player\": {\"layer\": \"PlayerBody\"}}}\nend\n");
  // Old.json is deliberately not created: if the shared 'X' line still counted, the run would fail
  // with a missing template.
  for (const char* t : {"Bed", "New"}) std::ofstream(dir / "assets/templates" / (std::string(t) + ".json")) << "{}";
  ASSERT_EQ(run({"--assets", (dir / "assets").string(), level}), 0) << err;
  std::ifstream in(dir / "assets/scenes/A.json");
  const Json scene = Json::parse(in);
  std::vector<std::string> names;
  const Json* player = nullptr;
  const Json* zone = nullptr;
  // A std::function, because a lambda that calls itself needs a name it can capture. It lists each
  // object as its name, followed by its template if it has one; the two pointers lead into scene
  // and stay valid as long as that does.
  std::function<void(const Json&)> walk = [&](const Json& list) {
    for (const Json& o : list) {
      std::string name = o.value("name", "");
      if (o.contains("template")) name.append(" ").append(o["template"].get<std::string>());
      names.push_back(name);
      if (o.value("name", "") == "Player") player = &o;
      if (o.value("name", "") == "Floor1Zone") zone = &o;
      if (o.contains("children")) walk(o["children"]);
    }
  };
  walk(scene["objects"]);
  // The two beds are separate blocks and would otherwise be numbered; the replaced symbol appears
  // once, with the level's own template.
  EXPECT_EQ(std::count(names.begin(), names.end(), "Bed templates/Bed.json"), 2);
  EXPECT_EQ(std::count(names.begin(), names.end(), "New templates/New.json"), 1);
  ASSERT_TRUE(player);
  // The json block of the include refers to a point that only the level's grid places: column 2
  // and row 2, raised by the 0.9 from the legend.
  EXPECT_EQ((*player)["position"].dump(), "[2.5,0.9,-2.5]");
  // The tag comes from the include's patch and the layer from the level's, so the later patch of
  // the same object does not undo the earlier one.
  EXPECT_EQ((*player)["tag"], "Player");
  EXPECT_EQ((*player)["layer"], "PlayerBody");
  ASSERT_TRUE(zone);
  // The zone spans the full grid, walls included: 5 columns and 4 rows centre at x 2.5 and z -2,
  // with its base at the floor's height.
  EXPECT_EQ((*zone)["position"].dump(), "[2.5,0.0,-2.0]");
  EXPECT_EQ((*zone)["overrides"][0]["fields"]["size"].dump(), "[5.0,1.0,4.0]");

  const std::string typo = write("typo.inc", "legend\n#  wall\nQ  piece templates/Missing.json\nend\n");
  const std::string b = write("b.level", "level B\ninclude typo.inc\nlegend\n.  floor\nend\nfloor 1 height 0\n###\n#.#\n###\nend\n");
  EXPECT_EQ(run({"--assets", (dir / "assets").string(), b}), 1);
  EXPECT_NE(err.find(typo + ":3:10: no template \"templates/Missing.json\""), std::string::npos) << err;
  const std::string grid = write("grid.inc", "legend\n#  wall\nend\nfloor 1 height 0\n#\nend\n");
  const std::string c = write("c.level", "level C\ninclude grid.inc\nlegend\n.  floor\nend\nfloor 1 height 0\n###\n#.#\n###\nend\n");
  EXPECT_EQ(run({"--assets", (dir / "assets").string(), c}), 1);
  // The problem is placed at the "floor" line itself, the fourth in the included file; the legend
  // before it is accepted.
  EXPECT_NE(err.find(grid + ":4:1: an included file holds only legend, json, texts and floorzones lines"), std::string::npos)
      << err;
  const std::string missing = write("d.level", "level C\ninclude nowhere.inc\nlegend\n.  floor\nend\nfloor 1 height 0\n.\nend\n");
  EXPECT_EQ(run({"--assets", (dir / "assets").string(), missing}), 1);
  // An include that cannot be read has no lines to point at, so the problem is placed in the level
  // that asked for it, at the file name after "include".
  EXPECT_NE(err.find(missing + ":2:9: cannot read the included file"), std::string::npos) << err;
}

}  // namespace
}  // namespace tiptoe::levelbuild
