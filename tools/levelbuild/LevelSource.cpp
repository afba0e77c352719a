/*
 * Turns the text of a level source into a LevelSource: floor grids, legend symbols, raw JSON
 * blocks and translated texts, with the places they came from. The text is split into lines, then
 * one pass reads a keyword per line and hands the index of the next line to a block reader, which
 * returns the index to go on from. Bad UTF-8 ends the run at once; other mistakes are collected as
 * problems while reading goes on, so one run can report several. An included file goes through a
 * second parser and is merged into the level. Checks that need the whole level run after the last
 * line.
 */
#include "tools/levelbuild/LevelSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/StrictJson.h"
#include "engine/ui/TextUnits.h"
#include "game/flow/Languages.h"

namespace tiptoe::levelbuild {

// Gives "file:line:column: message". An empty place file means the main source, passed here as
// `file`; problems from an include carry their own file name.
std::string formatProblem(const std::string& file, const Problem& p) {
  return (p.at.file.empty() ? file : p.at.file) + ":" + std::to_string(p.at.line) + ":" + std::to_string(p.at.column) + ": " + p.message;
}

namespace {
// Both bounds are themselves allowed by positive(). Its message spells out the same two numbers,
// so change them together.
constexpr double kMinLength = 0.01;
constexpr double kMaxLength = 100.0;

// The level's name becomes scenes/<name>.json: nothing that could leave that folder.
bool isSceneName(const std::string& name) {
  // The cast keeps isalnum defined for bytes above 127, which are negative where char is signed. A
  // name such as "../x" fails on its first character.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}


// One word of a line with the place it started, so that a problem can point at the word and not
// just at the line. Columns count bytes, not characters.
struct Token {
  std::string text;
  int column = 0;  // 1-based
};

/// Splits a header or legend line into words, stopping at a "//" comment.
/// `restFrom` (if set) receives the column where the rest of the line starts after
/// the word "overrides", whose JSON is taken verbatim.
std::vector<Token> words(std::string_view line, std::size_t& overridesAt) {
  // `overridesAt` ends up as the 0-based index just past the word "overrides", or npos when the
  // line has none. The JSON after it is not split, since spaces inside its strings would be lost.
  std::vector<Token> out;
  overridesAt = std::string_view::npos;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    // Looked for only where a word begins, so "a//b" stays one word while "a //b" loses the
    // comment.
    if (line.compare(i, 2, "//") == 0 && !out.empty()) break;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    out.push_back({std::string(line.substr(start, i - start)), static_cast<int>(start) + 1});
    // The first word of a line is never taken for the option, so a header line starting with
    // "overrides" is reported as an unknown keyword.
    if (out.back().text == "overrides" && out.size() > 1) {
      overridesAt = i;
      break;
    }
  }
  return out;
}

// Accepts a word only if all of it is a finite number: "1.5" passes, while "1.5m", "+1" and "inf"
// give nullopt. from_chars ignores the locale, so the decimal sign is a point on every machine.
std::optional<double> number(const std::string& s) {
  double v = 0.0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool blankOrComment(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line.compare(first, 2, "//") == 0;
}

std::string trimRight(std::string_view s) {
  const auto last = s.find_last_not_of(" \t\r");
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

/// Line and column of byte `offset` inside `text`, which starts at `start`.
SourcePos placeIn(std::string_view text, std::size_t offset, SourcePos start) {
  SourcePos p = start;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.column = 1;
    } else {
      ++p.column;
    }
  }
  return p;
}

std::string jsonMessage(const Json::exception& e) { return withoutJsonTags(e.what()); }

bool readText(const std::filesystem::path& file, std::string& text) {
  // Binary mode leaves the bytes as they are in the file; the Parser's constructor takes off the
  // carriage returns itself. An empty file counts as read and gives an empty text.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

/// "\\n" in a text line stands for a line break. Built anew rather than replaced in place: g++ 12
/// at -O3 takes the in-place replace for an overlapping copy and fails the Release build.
std::string withLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The look ahead is bounded, so a backslash at the very end is kept as it is. The pair shrinks
    // to one character, and the extra step of `i` skips its "n". Other backslash pairs pass
    // through unchanged.
    const bool lineBreak = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
    out.push_back(lineBreak ? '\n' : text[i]);
    i += lineBreak ? 1 : 0;
  }
  return out;
}

/// Marks every place a parsed include keeps as lying in `file`.
void stampFile(LevelSource& src, const std::string& file) {
  // Floor grids need no mark here: run() turns away floor lines in an included file, so such a
  // parse holds none.
  for (auto& [ch, s] : src.legend) {
    s.at.file = file;
    s.templAt.file = file;
    s.overridesAt.file = file;
  }
  for (RawBlock& b : src.raws) b.at.file = file;
  for (TextEntry& t : src.texts) t.at.file = file;
}

// Reads one source, once: run() moves the result out, so a second call would find it emptied. With
// `included` set it takes only the few keywords a shared file may hold and skips the checks for a
// complete level. Lines are indexed from 0 in `lines_` but reported from 1, hence the many "+ 1".
class Parser {
 public:
  Parser(std::string_view text, const std::string& file, std::vector<Problem>& problems, bool included = false)
      : problems_(problems), included_(included) {
    out_.file = file;
    std::size_t start = 0;
    // The "<=" lets a text that ends in a line break yield a last empty line: "a" plus a break
    // gives "a" and "". An empty text gives one empty line. The lines are copied into strings, so
    // `text` need not outlive the constructor.
    while (start <= text.size()) {
      const auto nl = text.find('\n', start);
      std::string_view line = text.substr(start, nl == std::string_view::npos ? text.size() - start : nl - start);
      // Files with Windows line ends then compare equal to the keywords and to "end".
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.emplace_back(line);
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
  }

  LevelSource run() {
    // Names and texts go into the scene's JSON, which holds only UTF-8.
    if (!allUtf8()) return out_;
    std::size_t i = 0;
    while (i < lines_.size()) {
      const std::string& line = lines_[i];
      const int lineNo = static_cast<int>(i) + 1;
      // From here `i` is the index of the line after the keyword, which is also the keyword's own
      // 1-based line number. legend() and skipBlock() rely on that when they report an unclosed
      // block.
      ++i;
      if (blankOrComment(line)) continue;
      std::size_t ov = 0;
      auto w = words(line, ov);
      const std::string& key = w[0].text;
      // "include" is not among the allowed words, so includes cannot nest and two files can never
      // include each other without end.
      if (included_ && key != "legend" && key != "json" && key != "texts" && key != "floorzones") {
        problem(lineNo, w[0].column,
                "an included file holds only legend, json, texts and floorzones lines, not \"" + key + "\"");
        // The grid's rows are passed over with its header; otherwise each row would be reported as
        // one more wrong line.
        i = key == "floor" ? skipBlock(i) : i;
        continue;
      }
      if (key == "include") {
        include(w, lineNo);
      } else if (key == "floorzones") {
        if (w.size() > 1) problem(lineNo, w[1].column, "\"floorzones\" takes nothing after it");
        out_.floorZones = true;
      } else if (key == "legend") {
        if (w.size() > 1) problem(lineNo, w[1].column, "\"legend\" takes nothing after it");
        i = legend(i);
      } else if (key == "floor") {
        i = floor(w, lineNo, i);
      } else if (key == "json") {
        i = rawBlock(lineNo, i);
      } else if (key == "texts") {
        if (w.size() > 1) problem(lineNo, w[1].column, "\"texts\" takes nothing after it");
        i = textsBlock(lineNo, i);
      } else if (key == "level") {
        if (w.size() != 2) problem(lineNo, w[0].column, "\"level\" takes the scene's name, e.g. \"level 2\"");
        else if (!isSceneName(w[1].text))
          problem(lineNo, w[1].column, "\"" + w[1].text + "\" is not a scene name (letters, digits, '-' and '_'): the name becomes the scene's file name");
        else out_.level = w[1].text;
      } else if (key == "cell" || key == "slab" || key == "walls" || key == "door") {
        // All four keywords take one length and differ only in where it is stored. A repeated line
        // replaces the earlier value, and a bad value leaves the old one standing.
        double* target = key == "cell" ? &out_.cell : key == "slab" ? &out_.slab
                         : key == "walls" ? &out_.wallHeight : &out_.doorHeight;
        if (w.size() != 2) {
          problem(lineNo, w[0].column, "\"" + key + "\" takes one length in metres");
        } else if (auto v = positive(w[1], lineNo)) {
          *target = *v;
        }
      } else if (key == "window") {
        if (w.size() != 3) {
          problem(lineNo, w[0].column, "\"window\" takes the sill and the top of a window opening in metres");
        } else {
          auto sill = positive(w[1], lineNo);
          auto top = positive(w[2], lineNo);
          // Equal heights are refused too, as the opening would have no height. The pair is stored
          // only when both numbers are good, so a new sill is never combined with an old top.
          if (sill && top && *top <= *sill) problem(lineNo, w[2].column, "the window's top must be above its sill");
          else if (sill && top) {
            out_.sillHeight = *sill;
            out_.windowTop = *top;
          }
        }
      } else {
        problem(lineNo, w[0].column,
                "unknown keyword \"" + key +
                    "\" (expected level, include, cell, slab, walls, door, window, floorzones, legend, floor, json or texts)");
      }
    }
    if (included_) return std::move(out_);
    if (out_.level.empty()) problem(1, 1, "the source has no \"level NAME\" line");
    if (out_.legend.empty()) problem(1, 1, "the source has no legend");
    if (out_.floors.empty()) problem(1, 1, "the source has no floor grid");
    // Done after the loop because a "slab" line may come below the floors it applies to. With a
    // slab of 0.3 and floor 1 at height 0, floor 2 must lie above 0.3; exactly 0.3 is still
    // reported.
    for (std::size_t f = 1; f < out_.floors.size(); ++f) {
      const FloorGrid& a = out_.floors[f - 1];
      const FloorGrid& b = out_.floors[f];
      if (b.height <= a.height + out_.slab) {
        problem(b.at.line, b.at.column, "floor " + std::to_string(b.number) + " must be higher than floor " +
                                            std::to_string(a.number) + " by more than a slab");
      }
    }
    return std::move(out_);
  }

 private:
  bool allUtf8() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      // Stops at the first bad byte, as a file saved in another encoding would tend to fail on
      // many lines. run() calls this before reading anything, so no message or name is built from
      // malformed text.
      const std::size_t bad = text_units::firstMalformed(lines_[i]);
      if (bad == std::string_view::npos) continue;
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(lines_[i][bad]));
      problem(static_cast<int>(i) + 1, static_cast<int>(bad) + 1,
              std::string("the file is not UTF-8 text here (byte ") + byte + "); save it as UTF-8");
      return false;
    }
    return true;
  }

  // Leaves the place's file name empty. include() fills it in for an included file, and
  // formatProblem() falls back to the main source for the rest.
  void problem(int line, int column, std::string message) { problems_.push_back({{line, column}, std::move(message)}); }

  std::optional<double> positive(const Token& t, int line) {
    auto v = number(t.text);
    // Zero and negative values get their own message before the range check, so the second message
    // is left for numbers that are positive but too small or too large.
    if (!v || *v <= 0.0) {
      problem(line, t.column, "expected a positive number, got \"" + t.text + "\"");
      return std::nullopt;
    }
    // A house is built of centimetres to tens of metres; beyond that the physics and the
    // navigation mesh would be asked for sizes they cannot hold.
    if (*v < kMinLength || *v > kMaxLength) {
      problem(line, t.column, "\"" + t.text + "\" is outside the lengths a level can use (0.01 to 100 m)");
      return std::nullopt;
    }
    return v;
  }

  std::size_t skipBlock(std::size_t i) {
    // Only the index after the grid is wanted, so the collected rows are dropped. A grid without
    // an "end" is still reported by block().
    std::vector<std::size_t> body;
    return block(i, static_cast<int>(i), "floor grid", body);
  }

  /// Reads the shared file next to the source; its legend lines and json blocks come
  /// before the level's own.
  void include(const std::vector<Token>& w, int lineNo) {
    if (w.size() != 2) {
      problem(lineNo, w[0].column, "\"include\" takes one file next to the source, e.g. \"include common.inc\"");
      return;
    }
    // The path is resolved from the folder of the source and not from the working directory, so a
    // build gives the same result wherever it is started.
    const std::filesystem::path path = std::filesystem::path(out_.file).parent_path() / w[1].text;
    const std::string shown = path.lexically_normal().generic_string();
    std::string text;
    if (!readText(path, text)) {
      problem(lineNo, w[1].column, "cannot read the included file \"" + shown + "\"");
      return;
    }
    // The inner parser writes to a list of its own, so that its problems can be given the shared
    // file's name before they join the others. Without it their line numbers would seem to belong
    // to the level.
    std::vector<Problem> inner;
    LevelSource inc = Parser(text, shown, inner, true).run();
    for (Problem& p : inner) {
      if (p.at.file.empty()) p.at.file = shown;
      problems_.push_back(std::move(p));
    }
    stampFile(inc, shown);
    for (auto& [ch, s] : inc.legend) {
      if (out_.legend.count(ch)) continue;  // the level's own line came first and stands
      out_.legend[ch] = std::move(s);
      // Remembering the symbol lets a later line of the level replace it once without being
      // reported as a duplicate; see symbol().
      fromInclude_.insert(ch);
    }
    // The counter is the insert position, so included blocks keep their order and stay ahead of
    // the level's own. With the own block X already read, an include holding A and B gives A, B,
    // X; a second one holding C is inserted at 2 and gives A, B, C, X.
    for (RawBlock& b : inc.raws) out_.raws.insert(out_.raws.begin() + static_cast<long>(includedRaws_++), std::move(b));
    out_.texts.insert(out_.texts.begin(), inc.texts.begin(), inc.texts.end());
    out_.floorZones = out_.floorZones || inc.floorZones;
  }

  /// Lines up to "end"; returns the index after it.
  std::size_t block(std::size_t i, int openLine, const char* what, std::vector<std::size_t>& body) {
    for (; i < lines_.size(); ++i) {
      // Only the right side is trimmed, so "end" must start at column 1; an indented one counts as
      // content.
      const std::string line = trimRight(lines_[i]);
      if (line == "end") return i + 1;
      // A forgotten "end" would swallow the next block and report its lines as junk.
      if (line == "legend" || line == "json" || line == "texts" || line.rfind("floor ", 0) == 0) {
        problem(openLine, 1, std::string("the ") + what + " has no \"end\" line before \"" + line + "\" on line " +
                                 std::to_string(i + 1));
        // Returns the index of the keyword line itself, not the one after it, so that run() reads
        // it as the start of the next block. The lines gathered so far stay in `body`, and the
        // caller still handles them.
        return i;
      }
      body.push_back(i);
    }
    problem(openLine, 1, std::string("the ") + what + " has no \"end\" line");
    return i;
  }

  std::size_t legend(std::size_t i) {
    std::vector<std::size_t> body;
    const std::size_t next = block(i, static_cast<int>(i), "legend", body);
    for (std::size_t k : body) {
      const std::string& line = lines_[k];
      if (blankOrComment(line)) continue;
      symbol(line, static_cast<int>(k) + 1);
    }
    return next;
  }

  void symbol(const std::string& line, int lineNo) {
    std::size_t ovAt = 0;
    auto w = words(line, ovAt);
    const Token& sym = w[0];
    // Grids are read byte by character, so a symbol has to be a single byte. A letter outside
    // ASCII takes several bytes in UTF-8 and is refused here.
    if (sym.text.size() != 1 || static_cast<unsigned char>(sym.text[0]) > 126) {
      problem(lineNo, sym.column, "a legend line starts with one printable character, got \"" + sym.text + "\"");
      return;
    }
    Symbol s;
    s.ch = sym.text[0];
    s.at = {lineNo, sym.column};
    // erase() returns 1 for a symbol that came from an include, which lets the level's line
    // replace it. The mark is then gone, so a second line for the same symbol in the level is a
    // duplicate.
    if (out_.legend.count(s.ch) && fromInclude_.erase(s.ch) == 0) {
      const SourcePos first = out_.legend[s.ch].at;
      problem(lineNo, sym.column, std::string("symbol '") + s.ch + "' is already in the legend at line " +
                                      std::to_string(first.line));
      return;
    }
    if (w.size() < 2) {
      problem(lineNo, sym.column, std::string("symbol '") + s.ch + "' needs a kind (wall, floor, ground, block, stairs, "
                                                                  "hole, door, window, piece, point or void)");
      return;
    }
    std::size_t k = 1;
    const Token& kind = w[k++];
    // Takes the word a kind cannot do without and moves `k` past it. The word "overrides" is not
    // taken as that value, since it starts the JSON part. The pointer refers into `w`, which is
    // not changed after this.
    auto needs = [&](const char* what) -> const Token* {
      if (k < w.size() && w[k].text != "overrides") return &w[k++];
      problem(lineNo, kind.column, "\"" + kind.text + "\" needs " + what);
      return nullptr;
    };
    static const std::map<std::string, Kind> kinds{
        {"void", Kind::Void},     {"hole", Kind::Hole},     {"floor", Kind::Floor}, {"ground", Kind::Ground},
        {"wall", Kind::Wall},     {"block", Kind::Block},   {"stairs", Kind::Stairs}, {"door", Kind::Door},
        {"window", Kind::Window}, {"piece", Kind::Piece},   {"point", Kind::Point}};
    auto kt = kinds.find(kind.text);
    if (kt == kinds.end()) {
      problem(lineNo, kind.column, "unknown kind \"" + kind.text + "\"");
      return;
    }
    s.kind = kt->second;
    if (s.kind == Kind::Door || s.kind == Kind::Window || s.kind == Kind::Piece) {
      const Token* t = needs("a template path, e.g. templates/Door.json");
      if (!t) return;
      s.templ = t->text;
      s.templAt = {lineNo, t->column};
    } else if (s.kind == Kind::Stairs) {
      const Token* t = needs("the direction it rises toward: +x, -x, +z or -z");
      if (!t) return;
      const std::string& d = t->text;
      if (d.size() != 2 || (d[0] != '+' && d[0] != '-') || (d[1] != 'x' && d[1] != 'z')) {
        problem(lineNo, t->column, "stairs rise toward +x, -x, +z or -z, got \"" + d + "\"");
        return;
      }
      // The direction is split into a sign and an axis, 0 for x and 1 for z: "-z" becomes sign -1
      // and axis 1.
      s.stairsSign = d[0] == '+' ? 1 : -1;
      s.stairsAxis = d[1] == 'x' ? 0 : 1;
    } else if (s.kind == Kind::Point) {
      const Token* t = needs("the point's object name");
      if (!t) return;
      s.name = t->text;
    }
    // A faulty option is reported and the loop goes on, and the symbol is stored at the end all
    // the same. One run thus shows several mistakes of a line, and the symbol is still known to
    // the legend.
    while (k < w.size()) {
      const Token& opt = w[k++];
      auto arg = [&]() -> const Token* {
        if (k < w.size() && w[k].text != "overrides") return &w[k++];
        problem(lineNo, opt.column, "\"" + opt.text + "\" needs a value");
        return nullptr;
      };
      if (opt.text == "name") {
        if (const Token* t = arg()) {
          if (t->text.find('/') != std::string::npos) problem(lineNo, t->column, "a name may not contain '/'");
          s.name = t->text;
        }
      } else if (opt.text == "template") {
        if (const Token* t = arg()) {
          s.templ = t->text;
          s.templAt = {lineNo, t->column};
        }
      } else if (opt.text == "tag" || opt.text == "layer") {
        if (const Token* t = arg()) (opt.text == "tag" ? s.tag : s.layer) = t->text;
      } else if (opt.text == "height" || opt.text == "fit") {
        if (const Token* t = arg()) {
          if (auto v = positive(*t, lineNo)) (opt.text == "height" ? s.height : s.fit) = *v;
        }
      } else if (opt.text == "facing") {
        if (const Token* t = arg()) {
          // Takes any finite number, negative angles included, so it uses number() and not
          // positive().
          if (auto v = number(t->text)) s.facing = *v;
          else problem(lineNo, t->column, "expected an angle in degrees, got \"" + t->text + "\"");
        }
      } else if (opt.text == "color") {
        std::array<double, 4> c{1.0, 1.0, 1.0, 1.0};
        int n = 0;
        // Reads up to four numbers and stops at the first word that is not one, leaving it to be
        // read as the next option. "color 0.5 0.4 0.3 tag x" gives n = 3, keeps alpha at 1 and
        // goes on with "tag". A channel out of range is reported but still counted, so the line is
        // not also said to have too few.
        while (n < 4 && k < w.size()) {
          auto v = number(w[k].text);
          if (!v) break;
          if (*v < 0.0 || *v > 1.0) problem(lineNo, w[k].column, "a colour channel lies between 0 and 1");
          c[n++] = *v;
          ++k;
        }
        if (n < 3) problem(lineNo, opt.column, "\"color\" takes red, green, blue and an optional alpha, 0 to 1");
        else s.color = c;
      } else if (opt.text == "material" || opt.text == "ceiling") {
        if (const Token* t = arg()) {
          if (t->text.find_first_of("/\\.") != std::string::npos) {
            problem(lineNo, t->column, "a material is named without folder or extension (\"wood_floor\" for materials/wood_floor.json)");
          }
          (opt.text == "material" ? s.material : s.ceiling) = t->text;
          s.materialAt = {lineNo, t->column};
        }
        // Checked after the value was taken, so that a misplaced option does not leave its value
        // behind to be reported as an unknown option.
        const bool surface = s.kind == Kind::Floor || s.kind == Kind::Ground || s.kind == Kind::Wall || s.kind == Kind::Block;
        if (!surface) problem(lineNo, opt.column, "only wall, floor, ground and block symbols take \"" + opt.text + "\"");
        if (opt.text == "ceiling" && s.kind != Kind::Floor) problem(lineNo, opt.column, "only a floor has a \"ceiling\"");
      } else if (opt.text == "stretch") {
        s.stretch = true;
      } else if (opt.text == "keepname") {
        if (s.kind != Kind::Piece) problem(lineNo, opt.column, "only a piece can \"keepname\"");
        s.keepName = true;
      } else if (opt.text == "enclosed") {
        if (s.kind != Kind::Floor) problem(lineNo, opt.column, "only a floor can be \"enclosed\"");
        s.enclosed = true;
      } else if (opt.text == "overrides") {
        // words() stopped right after "overrides", so this is the last option of the line, and
        // everything behind it, including any "//", goes to the JSON parser.
        std::string_view rest = std::string_view(line).substr(ovAt);
        const auto jsonStart = line.find_first_not_of(" \t", ovAt);
        s.overridesAt = {lineNo, static_cast<int>(jsonStart == std::string::npos ? ovAt : jsonStart) + 1};
        try {
          s.overrides = parseStrictOrderedJson(rest);
          if (!s.overrides.is_array()) {
            problem(lineNo, s.overridesAt.column,
                    "\"overrides\" takes a JSON list of {\"object\", \"type\", \"fields\"} entries");
          }
        } catch (const Json::parse_error& e) {
          // The parser counts bytes from 1, and 0 is guarded against because the subtraction would
          // wrap. With `ovAt` at 20 and byte 5, `at` is 4 and the reported column is 25.
          const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
          problem(lineNo, static_cast<int>(ovAt + at) + 1, "overrides are not valid JSON: " + jsonMessage(e));
        }
        if (s.kind != Kind::Door && s.kind != Kind::Window && s.kind != Kind::Piece) {
          problem(lineNo, opt.column, "only door, window and piece symbols take overrides");
        }
      } else {
        problem(lineNo, opt.column, "unknown option \"" + opt.text +
                                        "\" (expected name, template, tag, layer, height, fit, stretch, keepname, "
                                        "facing, color, material, ceiling, enclosed or overrides)");
        continue;
      }
      if ((opt.text == "fit" || opt.text == "stretch") && s.kind != Kind::Door && s.kind != Kind::Window &&
          s.kind != Kind::Piece) {
        problem(lineNo, opt.column, "only door, window and piece symbols take \"" + opt.text + "\"");
      }
    }
    out_.legend[s.ch] = std::move(s);
  }

  std::size_t floor(const std::vector<Token>& w, int lineNo, std::size_t i) {
    FloorGrid g;
    g.at = {lineNo, w[0].column};
    // The number follows from the position in the list, so a wrong number in the source is
    // reported but never stored, and later floors are checked against the true count.
    g.number = static_cast<int>(out_.floors.size()) + 1;
    bool ok = true;
    std::size_t k = 1;
    if (k < w.size() && number(w[k].text)) {
      const double n = *number(w[k].text);
      // Compared as doubles, so "1.5" is refused rather than cut down to 1.
      if (n != static_cast<double>(g.number)) {
        problem(lineNo, w[k].column, "floors are numbered upward from 1 in order: expected floor " +
                                         std::to_string(g.number));
        ok = false;
      }
      ++k;
    } else {
      problem(lineNo, w[0].column, "a grid starts with \"floor N height H\"");
      ok = false;
    }
    bool hasHeight = false;
    while (k < w.size()) {
      const Token& opt = w[k++];
      if ((opt.text == "height" || opt.text == "walls") && k < w.size()) {
        auto v = number(w[k].text);
        // A slab's top may lie at zero or below, so only the wall height has to be positive.
        if (!v || (opt.text == "walls" && *v <= 0.0)) {
          problem(lineNo, w[k].column, "expected a number of metres, got \"" + w[k].text + "\"");
        } else if (opt.text == "height") {
          g.height = *v;
          hasHeight = true;
        } else {
          g.wallHeight = *v;
        }
        ++k;
      } else {
        problem(lineNo, opt.column, "unknown floor option \"" + opt.text + "\" (expected height H or walls H)");
      }
    }
    // `ok` holds this back when the header has already been reported, to avoid two problems for
    // one bad line.
    if (!hasHeight && ok) problem(lineNo, w[0].column, "the floor needs \"height H\", its slab's top in metres");
    std::vector<std::size_t> body;
    const std::size_t next = block(i, lineNo, "floor grid", body);
    // Row r of the grid lies on line firstLine + r. This holds because block() keeps every line:
    // inside a grid an empty line is a row and "//" is made of cells, not a comment.
    g.firstLine = static_cast<int>(i) + 1;
    for (std::size_t k2 : body) {
      std::string row = trimRight(lines_[k2]);
      if (auto tab = row.find('\t'); tab != std::string::npos) {
        problem(static_cast<int>(k2) + 1, static_cast<int>(tab) + 1, "a grid may not hold tabs: use spaces");
        // Each tab becomes one space, so the cells to its right keep their column numbers and the
        // row can still be used. Only the first tab of a row is reported.
        std::replace(row.begin(), row.end(), '\t', ' ');
      }
      g.rows.push_back(std::move(row));
    }
    while (!g.rows.empty() && g.rows.back().empty()) g.rows.pop_back();
    // Empty rows are dropped at the bottom only; those at the top or between others stay, as
    // removing them would shift the rows below. An empty grid is still added, which keeps the
    // numbering of later floors right.
    if (g.rows.empty()) problem(lineNo, w[0].column, "the floor grid is empty");
    out_.floors.push_back(std::move(g));
    return next;
  }

  std::size_t rawBlock(int lineNo, std::size_t i) {
    std::vector<std::size_t> body;
    const std::size_t next = block(i, lineNo, "json block", body);
    RawBlock b;
    // Lines are joined with the breaks put back, blank ones included, so that placeIn() can count
    // from an offset in this text to the line in the source.
    for (std::size_t k : body) b.text += lines_[k] + "\n";
    b.at = {lineNo + 1, 1};
    try {
      b.json = parseStrictOrderedJson(b.text);
    } catch (const Json::parse_error& e) {
      const SourcePos at = placeIn(b.text, e.byte > 0 ? e.byte - 1 : 0, b.at);
      problem(at.line, at.column, "the json block is not valid JSON: " + jsonMessage(e));
      // A block that does not parse, or is not an object, is left out, but the index after it is
      // returned so that the rest of the source is still read.
      return next;
    }
    if (!b.json.is_object()) {
      problem(lineNo, 1, "the json block holds an object with \"objects\" and/or \"patch\"");
      return next;
    }
    for (auto it = b.json.begin(); it != b.json.end(); ++it) {
      // The key "//" is let through so that a block can carry a note, as JSON itself has no
      // comments.
      const bool known = it.key() == "objects" || it.key() == "patch" || it.key() == "//";
      if (!known) problem(lineNo, 1, "the json block has an unknown key \"" + it.key() + "\" (expected objects, patch)");
    }
    // contains() comes first because operator[] on a non-const JSON object would add the missing
    // key with a null value.
    if (b.json.contains("objects") && !b.json["objects"].is_array()) {
      problem(lineNo, 1, "\"objects\" in the json block must be a list of scene objects");
    }
    if (b.json.contains("patch") && !b.json["patch"].is_object()) {
      problem(lineNo, 1, "\"patch\" in the json block maps object names to the keys to change");
    }
    out_.raws.push_back(std::move(b));
    return next;
  }

  /// An object path on a line of its own, then one indented line per language:
  /// "  ru Текст". "\\n" in a text is a line break.
  std::size_t textsBlock(int lineNo, std::size_t i) {
    std::vector<std::size_t> body;
    const std::size_t next = block(i, lineNo, "texts block", body);
    for (std::size_t k : body) {
      const std::string& line = lines_[k];
      const int at = static_cast<int>(k) + 1;
      if (blankOrComment(line)) continue;
      // Indentation alone tells the two kinds of line apart: a path starts at column 1, a language
      // line does not.
      const bool indented = line[0] == ' ' || line[0] == '\t';
      const auto start = line.find_first_not_of(" \t");
      // A line with nothing after its first word gives npos here, and min() turns that into the
      // line's length.
      const auto codeEnd = std::min(line.find_first_of(" \t", start), line.size());
      const std::string first = line.substr(start, codeEnd - start);
      if (!indented) {
        if (codeEnd < trimRight(line).size()) problem(at, static_cast<int>(codeEnd) + 1, "an object path has no spaces");
        // A new path ends the entry before it, so that one is checked for missing languages now,
        // before the new entry becomes the last.
        closeText();
        out_.texts.push_back({first, {at, 1}, {}});
        continue;
      }
      if (out_.texts.empty()) {
        problem(at, static_cast<int>(start) + 1, "a text line comes after the path of the object it belongs to");
        continue;
      }
      languageLine(out_.texts.back(), first, line, codeEnd, {at, static_cast<int>(start) + 1});
    }
    closeText();
    return next;
  }

  void languageLine(TextEntry& entry, const std::string& code, const std::string& line, std::size_t codeEnd,
                    SourcePos at) {
    // The game's own list decides which codes are known and, in closeText(), which are required. A
    // language added there is at once demanded of each entry; the message below names the codes by
    // hand and has to be kept in step.
    const bool known = std::any_of(game::kLanguages.begin(), game::kLanguages.end(),
                                   [&](const game::Language& l) { return l.code == code; });
    if (!known) {
      problem(at.line, at.column, "unknown language \"" + code + "\" (expected en, ru, es, de, it, zh, ja, ar, ko or fr)");
      return;
    }
    // The first text stands; the second is reported and dropped.
    if (entry.byCode.count(code)) {
      problem(at.line, at.column, "\"" + entry.path + "\" has its " + code + " text twice");
      return;
    }
    // The rest of the line is the text as written, inner spaces and any "//" included; only the
    // blanks at both ends are taken off. An empty text is not stored, so closeText() also lists
    // its language as missing.
    std::string text = trimRight(line.substr(codeEnd));
    text.erase(0, text.find_first_not_of(" \t"));
    if (text.empty()) {
      problem(at.line, at.column, "the " + code + " text of \"" + entry.path + "\" is empty");
      return;
    }
    entry.byCode[code] = withLineBreaks(text);
  }

  /// A text must exist in every language: a player never meets a blank or English line.
  void closeText() {
    if (out_.texts.empty()) return;
    const TextEntry& entry = out_.texts.back();
    std::string missing;
    for (const game::Language& l : game::kLanguages) {
      if (!entry.byCode.count(std::string(l.code))) missing += (missing.empty() ? "" : ", ") + std::string(l.code);
    }
    // The last entry of a block is checked at the block's end and again when a following texts
    // block opens with a path. The length of the list at each report is kept, so the same length
    // does not report twice.
    if (!missing.empty() && !closedMissing_.count(out_.texts.size())) {
      closedMissing_.insert(out_.texts.size());
      problem(entry.at.line, entry.at.column, "\"" + entry.path + "\" has no text in " + missing);
    }
  }

  std::set<std::size_t> closedMissing_;
  std::vector<std::string> lines_;
  LevelSource out_;
  std::vector<Problem>& problems_;
  bool included_ = false;
  std::set<char> fromInclude_;  ///< symbols the included file defined and the level has not replaced
  std::size_t includedRaws_ = 0;
};

}  // namespace

// Adds to `problems` without clearing it. When problems were added, the result may be partial,
// because bad lines are passed over.
LevelSource parseLevel(std::string_view text, const std::string& file, std::vector<Problem>& problems) {
  return Parser(text, file, problems).run();
}

}  // namespace tiptoe::levelbuild
