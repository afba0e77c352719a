#include "tools/levelbuild/LevelCompiler.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "game/flow/Languages.h"
#include "tools/levelbuild/FloorZoneCheck.h"

namespace tiptoe::levelbuild {

std::vector<CellRect> mergeCells(const std::vector<std::vector<bool>>& mask) {
  std::vector<CellRect> out;
  if (mask.empty()) return out;
  const int rows = static_cast<int>(mask.size());
  const int cols = static_cast<int>(mask[0].size());
  std::vector<std::vector<bool>> done(rows, std::vector<bool>(cols, false));
  auto free = [&](int c, int r) { return mask[r][c] && !done[r][c]; };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (!free(c, r)) continue;
      int w = 1;
      while (c + w < cols && free(c + w, r)) ++w;
      int h = 1;
      while (r + h < rows) {
        bool whole = true;
        for (int k = 0; k < w && whole; ++k) whole = free(c + k, r + h);
        if (!whole) break;
        ++h;
      }
      for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x) done[y][x] = true;
      out.push_back({c, r, w, h});
    }
  }
  return out;
}

namespace {

constexpr const char* kWallTemplate = "templates/house/Wall.json";
constexpr const char* kFloorTemplate = "templates/house/Floor.json";
constexpr const char* kGroundTemplate = "templates/house/Ground.json";
constexpr const char* kBlockTemplate = "templates/house/Block.json";
constexpr const char* kStepTemplate = "templates/house/Step.json";
constexpr const char* kFenceTemplate = "templates/house/Fence.json";
constexpr const char* kEdgeShadeTemplate = "templates/house/EdgeShade.json";
// How far the darkening reaches from the line where a wall meets a floor or ceiling:
// about what a room's corners lose of the light that reaches its middle.
constexpr double kShadeReach = 0.4;
// Off the surface it lies on, so it never fights the surface for the same depth.
constexpr double kShadeLift = 0.004;
// Taller than the player's jump reaches, thin enough to leave the grounds their size.
constexpr double kFenceHeight = 2.0;
constexpr double kFenceThickness = 0.1;
// A step the player's mover and the guards' navigation both climb with room to spare.
constexpr double kMaxStepRise = 0.2;
constexpr double kMinTread = 0.2;
constexpr double kDefaultBlockHeight = 0.9;

double round4(double v) { return std::round(v * 10000.0) / 10000.0 + 0.0; }
Json vec3(double x, double y, double z) { return Json::array({round4(x), round4(y), round4(z)}); }

bool wallLike(Kind k) { return k == Kind::Wall || k == Kind::Door || k == Kind::Window; }

std::string stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

struct Cell {
  int c = 0, r = 0;
};

/// One connected group of cells of one symbol.
struct Blob {
  char ch = ' ';
  std::vector<Cell> cells;
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;  // inclusive bounds
  int width() const { return c1 - c0 + 1; }
  int depth() const { return r1 - r0 + 1; }
  bool rectangle() const { return static_cast<int>(cells.size()) == width() * depth(); }
};

/// A template instance of the legend waiting for its name.
struct Placed {
  std::string base;
  Json object;
  const Symbol* symbol = nullptr;
};

class Compiler {
 public:
  Compiler(const LevelSource& src, const CompileOptions& options, std::vector<Problem>& problems)
      : src_(src), options_(options), problems_(problems) {}

  CompiledLevel run() {
    checkTemplates();
    Json objects = Json::array();
    for (std::size_t f = 0; f < src_.floors.size(); ++f) objects.push_back(storey(f));
    nameAndPlace(objects);
    if (src_.floorZones) floorZones(objects);
    raw(objects);
    texts(objects);
    // Last, so every object the game looks up keeps its place in the scene.
    if (!shading_.empty()) objects.push_back({{"name", "EdgeShading"}, {"children", std::move(shading_)}});
    out_.scene = Json::object();
    out_.scene["objects"] = std::move(objects);
    return std::move(out_);
  }

 private:
  void problem(SourcePos at, std::string message) { problems_.push_back({at, std::move(message)}); }

  // ---- the grid of the floor being built ----
  const FloorGrid* g_ = nullptr;
  int rows_ = 0, cols_ = 0;

  char at(int c, int r) const {
    if (r < 0 || r >= rows_ || c < 0) return ' ';
    const std::string& row = g_->rows[r];
    return c < static_cast<int>(row.size()) ? row[c] : ' ';
  }
  const Symbol* sym(int c, int r) const {
    auto it = src_.legend.find(at(c, r));
    return it == src_.legend.end() ? nullptr : &it->second;
  }
  Kind kind(int c, int r) const {
    const Symbol* s = sym(c, r);
    return s ? s->kind : Kind::Void;
  }
  SourcePos pos(int c, int r) const { return {g_->firstLine + r, c + 1}; }
  std::string where(int c, int r) const {
    return "line " + std::to_string(g_->firstLine + r) + ", column " + std::to_string(c + 1);
  }
  double x0(int c) const { return c * src_.cell; }
  double zTop(int r) const { return -r * src_.cell; }

  void checkTemplates() {
    if (options_.assets.empty()) return;
    auto check = [&](const std::string& path, SourcePos at) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(options_.assets / path, ec)) {
        problem(at, "no template \"" + path + "\" under " + options_.assets.string());
      }
    };
    for (const auto& [ch, s] : src_.legend) {
      for (const std::string* m : {&s.material, &s.ceiling}) {
        std::error_code ec;
        if (!m->empty() && !std::filesystem::is_regular_file(options_.assets / "materials" / (*m + ".json"), ec)) {
          problem(s.materialAt, "no material \"" + *m + "\" (materials/" + *m + ".json) under " + options_.assets.string());
        }
      }
      if (s.kind == Kind::Wall) check(kEdgeShadeTemplate, s.at);
      if (!s.templ.empty()) check(s.templ, s.templAt);
      else if (s.kind == Kind::Wall) check(kWallTemplate, s.at);
      else if (s.kind == Kind::Floor) check(kFloorTemplate, s.at);
      else if (s.kind == Kind::Ground) {
        check(kGroundTemplate, s.at);
        check(kFenceTemplate, s.at);
      }
      else if (s.kind == Kind::Block) check(kBlockTemplate, s.at);
      else if (s.kind == Kind::Stairs) check(kStepTemplate, s.at);
      if ((s.kind == Kind::Door || s.kind == Kind::Window) && !hasWallSymbol()) {
        problem(s.at, "a door or window needs a wall symbol in the legend for the wall above it");
      }
    }
  }
  bool hasWallSymbol() const {
    return std::any_of(src_.legend.begin(), src_.legend.end(), [](auto& e) { return e.second.kind == Kind::Wall; });
  }

  std::vector<Blob> blobs() const {
    std::vector<Blob> out;
    std::vector<std::vector<bool>> seen(rows_, std::vector<bool>(cols_, false));
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        const Kind k = kind(c, r);
        if (seen[r][c] || (k != Kind::Door && k != Kind::Window && k != Kind::Piece && k != Kind::Stairs)) continue;
        Blob b;
        b.ch = at(c, r);
        b.c0 = b.c1 = c;
        b.r0 = b.r1 = r;
        std::deque<Cell> todo{{c, r}};
        seen[r][c] = true;
        while (!todo.empty()) {
          Cell p = todo.front();
          todo.pop_front();
          b.cells.push_back(p);
          b.c0 = std::min(b.c0, p.c);
          b.c1 = std::max(b.c1, p.c);
          b.r0 = std::min(b.r0, p.r);
          b.r1 = std::max(b.r1, p.r);
          for (Cell n : {Cell{p.c + 1, p.r}, Cell{p.c - 1, p.r}, Cell{p.c, p.r + 1}, Cell{p.c, p.r - 1}}) {
            if (n.r < 0 || n.r >= rows_ || n.c < 0 || n.c >= cols_ || seen[n.r][n.c] || at(n.c, n.r) != b.ch) continue;
            seen[n.r][n.c] = true;
            todo.push_back(n);
          }
        }
        out.push_back(std::move(b));
      }
    }
    return out;
  }

  void checkSymbols() {
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        const char ch = at(c, r);
        if (ch != ' ' && !src_.legend.count(ch)) {
          problem(pos(c, r), std::string("unknown symbol '") + ch + "' (not in the legend)");
        }
      }
    }
  }

  /// Every region of an enclosed floor must be closed by walls, doors and windows.
  void checkEnclosed() {
    std::vector<std::vector<bool>> seen(rows_, std::vector<bool>(cols_, false));
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        const Symbol* s = sym(c, r);
        if (seen[r][c] || !s || !s->enclosed) continue;
        bool leaked = false;
        std::deque<Cell> todo{{c, r}};
        seen[r][c] = true;
        while (!todo.empty()) {
          Cell p = todo.front();
          todo.pop_front();
          for (Cell n : {Cell{p.c + 1, p.r}, Cell{p.c - 1, p.r}, Cell{p.c, p.r + 1}, Cell{p.c, p.r - 1}}) {
            const bool outsideGrid = n.r < 0 || n.r >= rows_ || n.c < 0 || n.c >= cols_;
            const Kind k = outsideGrid ? Kind::Void : kind(n.c, n.r);
            if (outsideGrid || k == Kind::Void || k == Kind::Ground) {
              if (!leaked) {
                const Cell gap = outsideGrid ? p : n;
                problem(pos(gap.c, gap.r), std::string("the room of '") + s->ch + "' at " + where(c, r) +
                                               " is open to the outside here: a wall, door or window is missing");
              }
              leaked = true;
              continue;
            }
            if (wallLike(k) || seen[n.r][n.c]) continue;
            seen[n.r][n.c] = true;
            todo.push_back(n);
          }
        }
      }
    }
  }

  /// The floor or ground symbol under each cell: its own, else the nearest one reached
  /// without crossing a wall; walls, doors and windows take an indoor neighbour's.
  std::vector<std::vector<char>> surfaces() const {
    std::vector<std::vector<char>> under(rows_, std::vector<char>(cols_, 0));
    std::deque<Cell> todo;
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        const Kind k = kind(c, r);
        if (k == Kind::Floor || k == Kind::Ground) {
          under[r][c] = at(c, r);
          todo.push_back({c, r});
        }
      }
    }
    while (!todo.empty()) {
      Cell p = todo.front();
      todo.pop_front();
      for (Cell n : {Cell{p.c + 1, p.r}, Cell{p.c - 1, p.r}, Cell{p.c, p.r + 1}, Cell{p.c, p.r - 1}}) {
        if (n.r < 0 || n.r >= rows_ || n.c < 0 || n.c >= cols_ || under[n.r][n.c]) continue;
        const Kind k = kind(n.c, n.r);
        if (k == Kind::Void || k == Kind::Hole || wallLike(k)) continue;
        under[n.r][n.c] = under[p.r][p.c];
        todo.push_back(n);
      }
    }
    char firstFloor = 0;
    for (const auto& [ch, s] : src_.legend) {
      if (s.kind == Kind::Floor && !firstFloor) firstFloor = ch;
    }
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        const Kind k = kind(c, r);
        if (under[r][c] || k == Kind::Void || k == Kind::Hole) continue;
        char indoor = 0, outdoor = 0;
        for (Cell n : {Cell{c + 1, r}, Cell{c - 1, r}, Cell{c, r + 1}, Cell{c, r - 1}}) {
          if (n.r < 0 || n.r >= rows_ || n.c < 0 || n.c >= cols_) continue;
          const char u = under[n.r][n.c];
          if (!u) continue;
          if (src_.legend.at(u).kind == Kind::Floor) indoor = indoor ? indoor : u;
          else outdoor = outdoor ? outdoor : u;
        }
        under[r][c] = indoor ? indoor : outdoor ? outdoor : firstFloor;
      }
    }
    return under;
  }

  // ---- structural instances ----
  struct Storey {
    Json children = Json::array();
    std::map<std::string, int> counts;
  };

  void box(Storey& st, const std::string& base, const std::string& templ, const Symbol* s, double cx, double cy,
           double cz, double sx, double sy, double sz) {
    Json o = Json::object();
    o["name"] = base + std::to_string(++st.counts[base]);
    o["template"] = templ;
    if (s && !s->tag.empty()) o["tag"] = s->tag;
    if (s && !s->layer.empty()) o["layer"] = s->layer;
    o["position"] = vec3(cx, cy, cz);
    Json look = {{"size", vec3(sx, sy, sz)}};
    if (s && s->color) {
      const auto& c = *s->color;
      look["color"] = Json::array({c[0], c[1], c[2], c[3]});
    }
    if (s && !s->material.empty()) {
      const bool onTop = s->kind == Kind::Floor || s->kind == Kind::Ground;
      look[onTop ? "topMaterial" : "material"] = "materials/" + s->material + ".json";
    }
    if (s && !s->ceiling.empty()) look["bottomMaterial"] = "materials/" + s->ceiling + ".json";
    o["overrides"] = Json::array({
        {{"type", "MeshRenderer"}, {"fields", look}},
        {{"type", "BoxCollider"}, {"fields", {{"size", vec3(sx, sy, sz)}}}},
    });
    st.children.push_back(std::move(o));
    ++out_.structuralPieces;
  }

  /// A box over a rectangle of cells from height y0 to y1.
  void cellBox(Storey& st, const std::string& base, const std::string& templ, const Symbol* s, const CellRect& rc,
               double y0, double y1) {
    const double w = rc.w * src_.cell, d = rc.h * src_.cell;
    box(st, base, templ, s, x0(rc.c) + w / 2, (y0 + y1) / 2, zTop(rc.r) - d / 2, w, y1 - y0, d);
  }

  static std::string templateOf(const Symbol& s, const char* fallback) { return s.templ.empty() ? fallback : s.templ; }

  std::vector<std::vector<bool>> maskOf(const std::function<bool(int, int)>& pick) const {
    std::vector<std::vector<bool>> m(rows_, std::vector<bool>(cols_, false));
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < cols_; ++c) m[r][c] = pick(c, r);
    return m;
  }

  double wallHeightOf(std::size_t f) const {
    const FloorGrid& g = src_.floors[f];
    if (g.wallHeight) return *g.wallHeight;
    if (f + 1 < src_.floors.size()) return src_.floors[f + 1].height - src_.slab - g.height;
    return src_.wallHeight;
  }

  Json storey(std::size_t f) {
    g_ = &src_.floors[f];
    rows_ = static_cast<int>(g_->rows.size());
    cols_ = 0;
    for (const auto& row : g_->rows) cols_ = std::max(cols_, static_cast<int>(row.size()));
    const double h = g_->height;
    const double wh = wallHeightOf(f);
    Storey st;

    checkSymbols();
    checkEnclosed();

    // Slabs under floors and ground, one symbol at a time so each keeps its look.
    const auto under = surfaces();
    for (const auto& [ch, s] : src_.legend) {
      if (s.kind != Kind::Floor && s.kind != Kind::Ground) continue;
      const char mine = ch;
      const auto rects = mergeCells(maskOf([&](int c, int r) { return under[r][c] == mine; }));
      const bool ground = s.kind == Kind::Ground;
      const std::string base = !s.name.empty() ? s.name : ground ? "Ground" : "Slab";
      for (const CellRect& rc : rects) {
        cellBox(st, base, templateOf(s, ground ? kGroundTemplate : kFloorTemplate), &s, rc, h - src_.slab, h);
      }
    }
    // Walls and solid blocks.
    for (const auto& [ch, s] : src_.legend) {
      if (s.kind != Kind::Wall && s.kind != Kind::Block) continue;
      const char mine = ch;
      const auto rects = mergeCells(maskOf([&](int c, int r) { return at(c, r) == mine; }));
      const bool wall = s.kind == Kind::Wall;
      const double top = h + s.height.value_or(wall ? wh : kDefaultBlockHeight);
      const std::string base = !s.name.empty() ? s.name : wall ? "Wall" : "Block";
      for (const CellRect& rc : rects) cellBox(st, base, templateOf(s, wall ? kWallTemplate : kBlockTemplate), &s, rc, h, top);
    }
    fences(st, under, h);
    edgeShades(f, h, wh);
    // Doors, windows, stairs and pieces.
    for (const Blob& b : blobs()) {
      const Symbol& s = src_.legend.at(b.ch);
      if (s.kind == Kind::Stairs) stairs(st, b, s, f);
      else if (s.kind == Kind::Door || s.kind == Kind::Window) opening(st, b, s, h, wh);
      else piece(b, s, h, s.height.value_or(0.0), false);  // a piece's height lifts it: a lock on a wall
    }
    // Points, one per cell.
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < cols_; ++c) {
        const Symbol* s = sym(c, r);
        if (!s || s->kind != Kind::Point) continue;
        const double y = h + s->height.value_or(0.0);  // the player's spawn stands above the floor
        Json o = {{"name", s->name}, {"position", vec3(x0(c) + src_.cell / 2, y, zTop(r) - src_.cell / 2)}};
        placed_.push_back({s->name, std::move(o), s});
      }
    }
    Json group = Json::object();
    group["name"] = "Storey" + std::to_string(g_->number);
    group["children"] = std::move(st.children);
    return group;
  }

  /// A fence along every edge where the ground ends (the grid's border or a void cell),
  /// so no way off the grounds depends on the designer drawing one. It stands just
  /// inside the ground, one box per straight run of edge.
  void fences(Storey& st, const std::vector<std::vector<char>>& under, double h) {
    auto isGround = [&](int c, int r) {
      if (r < 0 || r >= rows_ || c < 0 || c >= cols_ || kind(c, r) == Kind::Void || !under[r][c]) return false;
      return src_.legend.at(under[r][c]).kind == Kind::Ground;
    };
    auto open = [&](int c, int r) { return r < 0 || r >= rows_ || c < 0 || c >= cols_ || kind(c, r) == Kind::Void; };
    const double t = kFenceThickness, top = h + kFenceHeight;
    // North and south edges run along rows, west and east edges down columns.
    for (int side = 0; side < 4; ++side) {
      const int dc = side == 2 ? -1 : side == 3 ? 1 : 0, dr = side == 0 ? -1 : side == 1 ? 1 : 0;
      const bool alongRow = dr != 0;
      const int lines = alongRow ? rows_ : cols_, cells = alongRow ? cols_ : rows_;
      for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < cells;) {
          auto edge = [&](int k) {
            const int c = alongRow ? k : line, r = alongRow ? line : k;
            return isGround(c, r) && open(c + dc, r + dr);
          };
          if (!edge(i)) {
            ++i;
            continue;
          }
          int j = i;
          while (j < cells && edge(j)) ++j;
          const double cy = (h + top) / 2, height = top - h;
          if (alongRow) {
            const double z = side == 0 ? zTop(line) - t / 2 : zTop(line + 1) + t / 2;
            box(st, "Fence", kFenceTemplate, nullptr, (x0(i) + x0(j)) / 2, cy, z, x0(j) - x0(i), height, t);
          } else {
            const double x = side == 2 ? x0(line) + t / 2 : x0(line + 1) - t / 2;
            box(st, "Fence", kFenceTemplate, nullptr, x, cy, (zTop(i) + zTop(j)) / 2, t, height, zTop(i) - zTop(j));
          }
          i = j;
        }
      }
    }
  }

  // ---- shading baked along the edges of rooms ----
  Json shading_ = Json::array();

  /// Where a floor meets a wall, sill or block, and where such a wall meets the
  /// ceiling of the floor above, a soft dark band on both faces: the corners of a
  /// room read without any light worked out while playing. One band per straight run
  /// of cell edges; doorways break a run, so the floor stays light through them.
  void edgeShades(std::size_t f, double h, double wh) {
    Storey st;
    auto open = [&](int c, int r) {
      const Kind k = kind(c, r);
      return k == Kind::Floor || k == Kind::Ground || k == Kind::Piece || k == Kind::Point;
    };
    auto solid = [&](int c, int r) {
      const Kind k = kind(c, r);
      return k == Kind::Wall || k == Kind::Window || k == Kind::Block;
    };
    auto solidHeight = [&](int c, int r) {
      const Symbol* s = sym(c, r);
      if (s->kind == Kind::Window) return src_.sillHeight;
      return s->height.value_or(s->kind == Kind::Wall ? wh : kDefaultBlockHeight);
    };
    // Only under a slab of the floor above: the top floor has no ceiling.
    auto roofed = [&](int c, int r) {
      if (f + 1 >= src_.floors.size() || (kind(c, r) != Kind::Wall && kind(c, r) != Kind::Window)) return false;
      const FloorGrid& up = src_.floors[f + 1];
      if (r >= static_cast<int>(up.rows.size()) || c >= static_cast<int>(up.rows[r].size())) return false;
      auto it = src_.legend.find(up.rows[r][c]);
      return it != src_.legend.end() && it->second.kind != Kind::Void && it->second.kind != Kind::Hole;
    };
    for (int side = 0; side < 4; ++side) {
      // The solid neighbour lies this way: +X, -X, +Z (a row up the page), -Z.
      const int dc = side == 0 ? 1 : side == 1 ? -1 : 0, dr = side == 2 ? -1 : side == 3 ? 1 : 0;
      const bool alongRow = dr != 0;
      const int lines = alongRow ? rows_ : cols_, cells = alongRow ? cols_ : rows_;
      for (int line = 0; line < lines; ++line) {
        // Runs of equal bands: a sill's run ends where the full wall goes on.
        for (int i = 0; i < cells;) {
          auto key = [&](int k) -> std::pair<double, bool> {
            const int c = alongRow ? k : line, r = alongRow ? line : k;
            if (!open(c, r) || !solid(c + dc, r + dr)) return {0.0, false};
            return {solidHeight(c + dc, r + dr), roofed(c + dc, r + dr)};
          };
          const auto first = key(i);
          if (first.first <= 0.0) {
            ++i;
            continue;
          }
          int j = i + 1;
          while (j < cells && key(j) == first) ++j;
          shadeRun(st, side, line, i, j, h, first.first, first.second ? h + wh : -1.0);
          i = j;
        }
      }
    }
    if (st.children.empty()) return;
    shading_.push_back({{"name", "Shading" + std::to_string(g_->number)}, {"children", std::move(st.children)}});
  }

  /// The bands of one run of cells [i, j) on `line`, the solid side `side`: on the
  /// floor and up the wall's foot, and when `ceiling` is above the floor, on the
  /// ceiling and down the wall's top.
  void shadeRun(Storey& st, int side, int line, int i, int j, double h, double solidHeight, double ceiling) {
    const bool alongRow = side >= 2;
    // The face of the solid side and the direction toward it.
    const double dx = side == 0 ? 1 : side == 1 ? -1 : 0, dz = side == 2 ? 1 : side == 3 ? -1 : 0;
    double fx = 0, fz = 0, mx = 0, mz = 0, length = 0;
    if (alongRow) {
      fz = side == 2 ? zTop(line) : zTop(line + 1);
      mx = (x0(i) + x0(j)) / 2;
      length = x0(j) - x0(i);
    } else {
      fx = side == 0 ? x0(line + 1) : x0(line);
      mz = (zTop(i) + zTop(j)) / 2;
      length = zTop(i) - zTop(j);
    }
    const double cx = alongRow ? mx : fx, cz = alongRow ? fz : mz;
    const double reach = std::min(kShadeReach, src_.cell);
    // A band lies flat with its dark edge toward the wall (yaw turns its far edge away
    // from the wall), or stands against the wall's face with its dark edge at the corner.
    const double awayYaw = side == 0 ? -90 : side == 1 ? 90 : side == 2 ? 180 : 0;
    const double facingYaw = side == 0 ? 90 : side == 1 ? -90 : side == 2 ? 0 : 180;
    auto band = [&](double px, double py, double pz, Json rotation, double width) {
      Json o = Json::object();
      o["name"] = "Shade" + std::to_string(++st.counts["Shade"]);
      o["template"] = kEdgeShadeTemplate;
      o["position"] = vec3(px, py, pz);
      o["rotation"] = std::move(rotation);
      o["overrides"] = Json::array({{{"type", "MeshRenderer"}, {"fields", {{"size", vec3(length, 1, width)}}}}});
      st.children.push_back(std::move(o));
    };
    const double wallBand = std::min(reach, solidHeight / 2);
    band(cx - dx * reach / 2, h + kShadeLift, cz - dz * reach / 2, vec3(0, awayYaw, 0), reach);
    band(cx - dx * kShadeLift, h + wallBand / 2, cz - dz * kShadeLift, vec3(-90, facingYaw, 0), wallBand);
    if (ceiling < 0.0) return;
    band(cx - dx * reach / 2, ceiling - kShadeLift, cz - dz * reach / 2, vec3(0, awayYaw, 180), reach);
    band(cx - dx * kShadeLift, ceiling - wallBand / 2, cz - dz * kShadeLift, vec3(90, awayYaw, 0), wallBand);
  }

  void opening(Storey& st, const Blob& b, const Symbol& s, double h, double wh) {
    const char* what = s.kind == Kind::Door ? "door" : "window";
    const std::string sym = std::string("'") + s.ch + "'";
    if (!b.rectangle() || (b.width() > 1 && b.depth() > 1)) {
      problem(pos(b.c0, b.r0), std::string("the ") + what + " " + sym + " must be a straight run of cells in a wall");
      return;
    }
    const bool xWalled = kind(b.c0 - 1, b.r0) == Kind::Wall && kind(b.c1 + 1, b.r0) == Kind::Wall;
    const bool zWalled = kind(b.c0, b.r0 - 1) == Kind::Wall && kind(b.c0, b.r1 + 1) == Kind::Wall;
    const bool walled = b.width() > 1 ? xWalled : b.depth() > 1 ? zWalled : xWalled || zWalled;
    if (!walled) {
      problem(pos(b.c0, b.r0), std::string("the ") + what + " " + sym +
                                   " needs a wall cell on both sides (left and right, or above and below)");
      return;
    }
    const bool alongX = b.width() > 1 || (b.depth() == 1 && xWalled);
    // The wall above the door, or below and above the window, in the look of the wall beside it.
    const Symbol& wall = alongX ? *this->sym(b.c0 - 1, b.r0) : *this->sym(b.c0, b.r0 - 1);
    const std::string wallTemplate = templateOf(wall, kWallTemplate);
    const CellRect rc{b.c0, b.r0, b.width(), b.depth()};
    const double top = s.kind == Kind::Door ? src_.doorHeight : src_.windowTop;
    if (s.kind == Kind::Window) cellBox(st, "Sill", wallTemplate, &wall, rc, h, h + src_.sillHeight);
    if (wh > top) cellBox(st, "Lintel", wallTemplate, &wall, rc, h + top, h + wh);
    piece(b, s, h, s.kind == Kind::Window ? src_.sillHeight : 0.0, true, alongX);
  }

  void stairs(Storey& st, const Blob& b, const Symbol& s, std::size_t f) {
    const std::string sym = std::string("'") + s.ch + "'";
    if (!b.rectangle()) {
      problem(pos(b.c0, b.r0), "the stairs " + sym + " must fill a rectangle of cells");
      return;
    }
    if (f + 1 >= src_.floors.size()) {
      problem(pos(b.c0, b.r0), "the stairs " + sym + " are on the top floor: there is no floor above to climb to");
      return;
    }
    const double h = g_->height;
    const double rise = src_.floors[f + 1].height - h;
    const int n = static_cast<int>(std::ceil(rise / kMaxStepRise - 1e-9));
    const double run = (s.stairsAxis == 0 ? b.width() : b.depth()) * src_.cell;
    const double tread = run / n;
    if (tread < kMinTread - 1e-9) {
      const int cells = static_cast<int>(std::ceil(n * kMinTread / src_.cell - 1e-9));
      problem(pos(b.c0, b.r0), "the stairs " + sym + " are too steep: " + std::to_string(n) + " steps to climb need " +
                                   std::to_string(cells) + " cells along their direction");
      return;
    }
    // Guards and the player walk onto the foot of the stairs head on: a metre of floor
    // in front of it, or the navigation mesh, eroded by the agents' radius, leaves
    // the stairs cut off from the floor.
    const int landing = static_cast<int>(std::ceil(1.0 / src_.cell - 1e-9));
    for (int k = 1; k <= landing; ++k) {
      for (int across = 0; across < (s.stairsAxis == 0 ? b.depth() : b.width()); ++across) {
        const int c = s.stairsAxis == 0 ? (s.stairsSign > 0 ? b.c0 - k : b.c1 + k) : b.c0 + across;
        const int r = s.stairsAxis == 0 ? b.r0 + across : (s.stairsSign > 0 ? b.r1 + k : b.r0 - k);
        const Kind f = kind(c, r);
        if (f == Kind::Floor || f == Kind::Ground || f == Kind::Piece || f == Kind::Point) continue;
        problem(pos(b.c0, b.r0), "the stairs " + sym + " need 1 m of open floor in front of their foot; " +
                                     where(c, r) + " is not");
        return;
      }
    }
    // And a metre of the upper floor beyond their head, for the same reason.
    const FloorGrid& upper = src_.floors[f + 1];
    auto upperKind = [&](int c, int r) {
      if (r < 0 || r >= static_cast<int>(upper.rows.size()) || c < 0) return Kind::Void;
      const std::string& row = upper.rows[r];
      auto it = src_.legend.find(c < static_cast<int>(row.size()) ? row[c] : ' ');
      return it == src_.legend.end() ? Kind::Void : it->second.kind;
    };
    for (int k = 1; k <= landing; ++k) {
      for (int across = 0; across < (s.stairsAxis == 0 ? b.depth() : b.width()); ++across) {
        const int c = s.stairsAxis == 0 ? (s.stairsSign > 0 ? b.c1 + k : b.c0 - k) : b.c0 + across;
        const int r = s.stairsAxis == 0 ? b.r0 + across : (s.stairsSign > 0 ? b.r0 - k : b.r1 + k);
        const Kind f2 = upperKind(c, r);
        if (f2 == Kind::Floor || f2 == Kind::Ground || f2 == Kind::Piece || f2 == Kind::Point) continue;
        problem(pos(b.c0, b.r0), "the stairs " + sym + " need 1 m of floor " + std::to_string(upper.number) +
                                     " beyond their head; line " + std::to_string(upper.firstLine + r) + ", column " +
                                     std::to_string(c + 1) + " is not");
        return;
      }
    }
    Storey steps;
    const std::string base = !s.name.empty() ? s.name : "Stairs";
    const std::string name = base + std::to_string(++st.counts[base]);
    const double xa = x0(b.c0), xb = x0(b.c1 + 1);
    const double za = zTop(b.r1 + 1), zb = zTop(b.r0);  // za < zb
    for (int i = 0; i < n; ++i) {
      const double top = h + rise * (i + 1) / n;
      double lo = 0, hi = 0;  // along the axis
      const double a = s.stairsAxis == 0 ? xa : za, e = s.stairsAxis == 0 ? xb : zb;
      if (s.stairsSign > 0) {
        lo = a + i * tread;
        hi = lo + tread;
      } else {
        hi = e - i * tread;
        lo = hi - tread;
      }
      if (s.stairsAxis == 0) {
        box(steps, "Step", templateOf(s, kStepTemplate), &s, (lo + hi) / 2, (h + top) / 2, (za + zb) / 2, hi - lo,
            top - h, zb - za);
      } else {
        box(steps, "Step", templateOf(s, kStepTemplate), &s, (xa + xb) / 2, (h + top) / 2, (lo + hi) / 2, xb - xa,
            top - h, hi - lo);
      }
    }
    st.children.push_back({{"name", name}, {"children", std::move(steps.children)}});
  }

  void piece(const Blob& b, const Symbol& s, double h, double lift, bool inWall, bool alongX = true) {
    const double w = b.width() * src_.cell, d = b.depth() * src_.cell;
    // Templates are modelled with their long side (a door's width) along X.
    const bool turned = inWall ? !alongX : d > w;
    Json o = Json::object();
    o["template"] = s.templ;
    if (!s.tag.empty()) o["tag"] = s.tag;
    if (!s.layer.empty()) o["layer"] = s.layer;
    o["position"] = vec3(x0(b.c0) + w / 2, h + lift, zTop(b.r0) - d / 2);
    const double yaw = std::fmod((turned ? 90.0 : 0.0) + s.facing, 360.0);
    if (yaw != 0.0) o["rotation"] = vec3(0, yaw, 0);
    if (s.fit) o["scale"] = turned ? vec3(d, *s.fit, w) : vec3(w, *s.fit, d);
    else if (s.stretch) o["scale"] = vec3(turned ? d : w, 1, 1);
    if (!s.overrides.empty()) o["overrides"] = s.overrides;
    placed_.push_back({s.name.empty() ? stem(s.templ) : s.name, std::move(o), &s});
  }

  // ---- names, positions and the raw block ----
  void nameAndPlace(Json& objects) {
    std::map<std::string, int> total, seen;
    for (const Placed& p : placed_) ++total[p.base];
    for (Placed& p : placed_) {
      const bool unique = total[p.base] == 1;
      const std::string name = unique || p.symbol->keepName ? p.base : p.base + std::to_string(++seen[p.base]);
      Json o = Json::object();
      o["name"] = name;
      // A point's object comes with its base name: the numbered one stands.
      for (auto it = p.object.begin(); it != p.object.end(); ++it) {
        if (it.key() != "name") o[it.key()] = it.value();
      }
      if (unique || !p.symbol->keepName) positions_[name] = o["position"];
      p.object = std::move(o);
    }
    for (Placed& p : placed_) {
      if (p.object.contains("overrides")) substitute(p.object["overrides"], p.symbol->overridesAt);
      objects.push_back(std::move(p.object));
      if (p.symbol->kind != Kind::Point) ++out_.instances;
    }
  }

  /// "=pos NAME" in a string value becomes the position of the placed object NAME.
  void substitute(Json& j, SourcePos at) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.rfind("=pos ", 0) != 0) return;
      const std::string name = s.substr(5);
      auto it = positions_.find(name);
      if (it == positions_.end()) {
        problem(at, "\"" + s + "\": no point or piece named \"" + name + "\" is placed by the grids");
        return;
      }
      j = it->second;
    } else if (j.is_array() || j.is_object()) {
      for (auto& v : j) substitute(v, at);
    }
  }

  static SourcePos inRaw(const RawBlock& block, const std::string& needle) {
    const auto offset = block.text.find(needle);
    SourcePos p = block.at;
    if (offset == std::string::npos) return p;
    for (std::size_t i = 0; i < offset; ++i) {
      if (block.text[i] == '\n') {
        ++p.line;
        p.column = 1;
      } else {
        ++p.column;
      }
    }
    return p;
  }

  /// A floor zone over each floor's whole extent, a metre deep from its slab's top:
  /// whoever stands on a floor is inside its zone, and on the stairs between two floors
  /// (a 3 m rise) the zone above is entered a little before half-way up and the one
  /// below a little after half-way down, so the player's floor is right wherever they
  /// start, whatever the level before left it at.
  void floorZones(Json& objects) {
    for (const FloorGrid& g : src_.floors) {
      int c0 = 1 << 30, r0 = 1 << 30, c1 = -1, r1 = -1;
      for (int r = 0; r < static_cast<int>(g.rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(g.rows[r].size()); ++c) {
          auto it = src_.legend.find(g.rows[r][c]);
          if (it == src_.legend.end() || it->second.kind == Kind::Void) continue;
          c0 = std::min(c0, c);
          r0 = std::min(r0, r);
          c1 = std::max(c1, c);
          r1 = std::max(r1, r);
        }
      }
      if (c1 < 0) continue;
      const double w = (c1 - c0 + 1) * src_.cell, d = (r1 - r0 + 1) * src_.cell;
      Json o = Json::object();
      o["name"] = "Floor" + std::to_string(g.number) + "Zone";
      o["template"] = "templates/FloorZone.json";
      o["position"] = vec3(c0 * src_.cell + w / 2, g.height, -r0 * src_.cell - d / 2);
      o["overrides"] = Json::array(
          {{{"type", "BoxCollider"}, {"fields", {{"size", vec3(w, 1.0, d)}, {"center", vec3(0, 0.5, 0)}}}},
           {{"type", "FloorsChange"}, {"fields", {{"floorNumber", g.number}}}}});
      objects.push_back(std::move(o));
      ++out_.instances;
    }
  }

  void raw(Json& objects) {
    for (const RawBlock& block : src_.raws) {
      if (auto it = block.json.find("objects"); it != block.json.end() && it->is_array()) {
        for (Json o : *it) {
          substituteRaw(block, o);
          objects.push_back(std::move(o));
        }
      }
    }
    for (const RawBlock& block : src_.raws) patch(block, objects);
  }

  void patch(const RawBlock& block, Json& objects) {
    auto patch = block.json.find("patch");
    if (patch == block.json.end() || !patch->is_object()) return;
    for (auto it = patch->begin(); it != patch->end(); ++it) {
      const SourcePos at = inRaw(block, "\"" + it.key() + "\"");
      auto target = std::find_if(objects.begin(), objects.end(), [&](const Json& o) {
        return o.is_object() && o.value("name", std::string()) == it.key();
      });
      if (target == objects.end()) {
        problem(at, "the patch names \"" + it.key() + "\", which is not a top-level object of the level");
        continue;
      }
      if (!it.value().is_object()) {
        problem(at, "a patch entry maps object keys to their new values");
        continue;
      }
      Json change = it.value();
      substituteRaw(block, change);
      for (auto kv = change.begin(); kv != change.end(); ++kv) {
        Json& field = (*target)[kv.key()];
        if (kv.key() == "overrides" && field.is_array() && kv.value().is_array()) {
          for (const Json& ov : kv.value()) field.push_back(ov);
        } else {
          field = kv.value();
        }
      }
    }
  }

  // ---- the texts block ----
  /// Where a text's translator lives: an object of the level itself, or a template
  /// instance and the path of the object inside it.
  struct TextTarget {
    Json* object = nullptr;
    std::optional<std::string> insideInstance;
  };

  /// Each text fills the TextTranslator of its object: an object of the level gets
  /// the component (or its fields), an object inside a template instance gets an
  /// override on the instance, so the template's own translator must be there.
  void texts(Json& objects) {
    for (const TextEntry& entry : src_.texts) {
      Json fields = Json::object();
      for (const game::Language& l : game::kLanguages) {
        auto it = entry.byCode.find(std::string(l.code));
        if (it != entry.byCode.end()) fields[std::string(l.field)] = it->second;
      }
      const TextTarget target = textTarget(objects, entry);
      if (target.object) addTranslation(target, std::move(fields));
    }
  }

  TextTarget textTarget(Json& objects, const TextEntry& entry) {
    std::vector<std::string> parts;
    for (std::size_t s = 0;;) {
      const std::size_t e = entry.path.find('/', s);
      parts.push_back(entry.path.substr(s, e == std::string::npos ? std::string::npos : e - s));
      if (e == std::string::npos) break;
      s = e + 1;
    }
    Json* list = &objects;
    Json* current = nullptr;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (current && current->contains("template")) {
        std::string rest;
        for (std::size_t m = k; m < parts.size(); ++m) rest += (m > k ? "/" : "") + parts[m];
        return {current, rest};
      }
      Json* found = nullptr;
      if (list && list->is_array()) {
        for (Json& o : *list) {
          if (o.is_object() && o.value("name", std::string()) == parts[k]) found = &o;
        }
      }
      if (!found) {
        problem(entry.at, "the text's object \"" + entry.path + "\" is not in the level (no \"" + parts[k] + "\")");
        return {};
      }
      current = found;
      list = current->contains("children") ? &(*current)["children"] : nullptr;
    }
    if (current->contains("template")) return {current, std::string()};
    return {current, std::nullopt};
  }

  /// The label gets the English text as well: what shows before the first enable.
  void addTranslation(const TextTarget& target, Json fields) {
    const Json english = fields.value("defaultText", Json(""));
    if (target.insideInstance) {
      Json& overrides = (*target.object)["overrides"];
      if (!overrides.is_array()) overrides = Json::array();
      overrides.push_back({{"object", *target.insideInstance}, {"type", "Label"}, {"fields", {{"text", english}}}});
      overrides.push_back({{"object", *target.insideInstance}, {"type", "TextTranslator"}, {"fields", std::move(fields)}});
      return;
    }
    Json& components = (*target.object)["components"];
    if (!components.is_array()) components = Json::array();
    Json* translator = nullptr;
    for (Json& c : components) {
      if (!c.is_object()) continue;
      const std::string type = c.value("type", std::string());
      if (type == "Label") c["fields"]["text"] = english;
      if (type == "TextTranslator") translator = &c;
    }
    if (!translator) {
      components.push_back({{"type", "TextTranslator"}, {"fields", Json::object()}});
      translator = &components.back();
    }
    for (auto kv = fields.begin(); kv != fields.end(); ++kv) (*translator)["fields"][kv.key()] = kv.value();
  }

  void substituteRaw(const RawBlock& block, Json& j) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.rfind("=pos ", 0) == 0) substitute(j, inRaw(block, "\"" + s + "\""));
    } else if (j.is_array() || j.is_object()) {
      for (auto& v : j) substituteRaw(block, v);
    }
  }

  const LevelSource& src_;
  const CompileOptions& options_;
  std::vector<Problem>& problems_;
  CompiledLevel out_;
  std::vector<Placed> placed_;
  std::map<std::string, Json> positions_;
};

void writeObject(std::string& out, const Json& o, int indent) {
  const std::string pad(indent, ' ');
  auto children = o.find("children");
  if (children == o.end() || !children->is_array() || children->empty()) {
    out += pad + o.dump();
    return;
  }
  Json head = o;
  head.erase("children");
  std::string h = head.dump();
  h.pop_back();  // the closing brace
  out += pad + h + (head.empty() ? "" : ",") + "\"children\": [\n";
  for (std::size_t i = 0; i < children->size(); ++i) {
    writeObject(out, (*children)[i], indent + 2);
    out += i + 1 < children->size() ? ",\n" : "\n";
  }
  out += pad + "]}";
}

}  // namespace

CompiledLevel compileLevel(const LevelSource& source, const CompileOptions& options, std::vector<Problem>& problems) {
  CompiledLevel level = Compiler(source, options, problems).run();
  level.warnings = floorsWithoutZones(source, floorZonesOf(level.scene.at("objects"), options.assets));
  return level;
}

std::string writeScene(const Json& scene, const std::string& sourceName) {
  std::string out = "{\n\"//\": " + Json("Built by tools/levelbuild from " + sourceName +
                                         ": edit the level source, not this file.")
                                        .dump() +
                    ",\n\"objects\": [\n";
  const Json& objects = scene.at("objects");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    writeObject(out, objects[i], 0);
    out += i + 1 < objects.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

}  // namespace tiptoe::levelbuild
