/*
 * Turns level sources into scene files, each with a navigation bake beside it when a bake function
 * is given. buildLevelFile does the work for one source in memory: read, parse, compile, then
 * serialise. runLevelBuild parses the arguments, calls it for each source, bakes the resulting
 * text and then either compares both results with the files on disk or writes them. Status 1 means
 * a source failed or a file is stale, and the remaining sources are still handled; status 2 means
 * bad usage or a failed write and ends the run at once.
 */
#include "tools/levelbuild/LevelBuild.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tiptoe::levelbuild {

namespace {

std::filesystem::path bakeFileOf(const std::filesystem::path& scene) {
  std::filesystem::path p = scene;
  return p.replace_extension(".nav");
}

bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
  // Binary mode keeps the bytes exactly as built, which the comparison in --check relies on.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so a write that fails only then still shows in the returned state.
  out.close();
  return static_cast<bool>(out);
}

bool readFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // An empty file sets the fail bit of s alone, which is not tested, so it reads as empty text and
  // succeeds.
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

constexpr const char* kUsage =
    "usage: levelbuild [--assets DIR] [--out FILE | --check] SOURCE...\n"
    "  Compiles each level source into DIR/scenes/<level>.json (DIR defaults to \"assets\")\n"
    "  and bakes its navigation mesh into DIR/scenes/<level>.nav.\n"
    "  --out FILE  write the one SOURCE's scene to FILE instead (and its bake beside it)\n"
    "  --check     write nothing; fail when a scene or its bake differs from what its source builds\n";

}  // namespace

// Messages are appended, not cleared. The scene text and level name are set only on success, but
// compiled may already be overwritten when compiling reports problems, so use it only after true
// is returned.
bool buildLevelFile(const std::filesystem::path& file, const std::string& shownAs, const CompileOptions& options,
                    std::string& sceneText, std::string& level, CompiledLevel& compiled,
                    std::vector<std::string>& messages, const std::string& headerName) {
  std::string text;
  if (!readFile(file, text)) {
    messages.push_back(shownAs + ": cannot read the file");
    return false;
  }
  std::vector<Problem> problems;
  LevelSource source = parseLevel(text, shownAs, problems);
  // Compiling needs a source that parsed without problems; otherwise only the parser's problems
  // are reported.
  if (problems.empty()) compiled = compileLevel(source, options, problems);
  // Stable, so problems at the same file, line and column keep the order they were found in.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    if (a.at.file != b.at.file) return a.at.file < b.at.file;  // the source itself (no name) first
    return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
  });
  for (const Problem& p : problems) messages.push_back(formatProblem(shownAs, p));
  if (!problems.empty()) return false;
  level = source.level;
  sceneText = writeScene(compiled.scene, headerName.empty() ? shownAs : headerName);
  return true;
}

int runLevelBuild(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const NavBakeFn& bake) {
  std::filesystem::path assets = "assets";
  std::filesystem::path outFile;
  bool check = false;
  std::vector<std::string> sources;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The next argument is taken as the value whatever it looks like, so "--out --check" names a
    // file "--check". As the last argument the option has no value and falls through to the error
    // below.
    if ((a == "--assets" || a == "--out") && i + 1 < args.size()) {
      (a == "--assets" ? assets : outFile) = args[++i];
    } else if (a == "--check") {
      check = true;
    } else if (a == "--help" || a == "-h") {
      out << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      err << "levelbuild: unknown option \"" << a << "\"" << (a == "--assets" || a == "--out" ? " without a value" : "")
          << "\n" << kUsage;
      return 2;
    } else {
      sources.push_back(a);
    }
  }
  // One output file can hold only one scene, so --out takes a single source, and it cannot be
  // combined with --check.
  if (sources.empty() || (!outFile.empty() && (sources.size() != 1 || check))) {
    err << kUsage;
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    err << "levelbuild: the assets folder " << assets << " does not exist\n";
    return 2;
  }
  CompileOptions options;
  options.assets = assets;
  int status = 0;
  for (const std::string& src : sources) {
    std::string text, level;
    CompiledLevel compiled;
    std::vector<std::string> messages;
    // The scene names its source from the project's root (the assets folder's parent),
    // the same from any working directory.
    std::string shownIn = src;
    const auto root = std::filesystem::weakly_canonical(assets, ec).parent_path();
    // With assets in /p/assets, the source /p/levels/a.level becomes levels/a.level. This name
    // goes into the scene text, so a differing one would make --check report the scene as stale.
    const auto rel = std::filesystem::weakly_canonical(src, ec).lexically_relative(root);
    // A source outside the root would start with "..", and keeps the name it was given.
    if (!ec && !rel.empty() && *rel.begin() != "..") shownIn = rel.generic_string();
    if (!buildLevelFile(src, src, options, text, level, compiled, messages, shownIn)) {
      for (const auto& m : messages) err << m << "\n";
      status = std::max(status, 1);
      continue;
    }
    // Warnings are printed but leave the status unchanged.
    for (const Problem& w : compiled.warnings) err << formatProblem(src, {w.at, "warning: " + w.message}) << "\n";
    // The file is named after the level declared in the source, not after the source file.
    const std::filesystem::path target = outFile.empty() ? assets / "scenes" / (level + ".json") : outFile;
    std::string baked, bakeNote;
    // The bake works from the text in memory, so it also runs under --check, before anything is
    // written. A failed bake is only a warning, and its file is then neither compared nor written.
    const bool hasBake = bake && [&] {
      std::vector<unsigned char> bytes;
      if (!bake(text, "scenes/" + level + ".json", bytes, bakeNote)) return false;
      baked.assign(bytes.begin(), bytes.end());
      return true;
    }();
    if (bake && !hasBake) err << src << ": warning: no navigation bake: " << bakeNote << "\n";
    if (check) {
      std::string current;
      // A scene that cannot be read counts as out of date. The bake is compared only once the
      // scene matches, so a source gets at most one of these messages.
      if (!readFile(target, current) || current != text) {
        err << target.string() << ": out of date with " << src << " (run levelbuild " << src << ")\n";
        status = std::max(status, 1);
      } else if (hasBake && (!readFile(bakeFileOf(target), current) || current != baked)) {
        err << bakeFileOf(target).string() << ": the navigation bake is missing or out of date with " << src
            << " (run levelbuild " << src << ")\n";
        status = std::max(status, 1);
      }
      continue;
    }
    // A failed write stops the run here; files already written for earlier sources stay.
    if (!writeFile(target, text)) {
      err << target.string() << ": cannot write the scene\n";
      return 2;
    }
    if (hasBake && !writeFile(bakeFileOf(target), baked)) {
      err << bakeFileOf(target).string() << ": cannot write the navigation bake\n";
      return 2;
    }
    out << src << " -> " << target.string() << ": " << compiled.structuralPieces << " boxes, " << compiled.instances
        << " template instances" << (hasBake ? ", navigation baked (" + bakeNote + ")" : std::string()) << "\n";
  }
  return status;
}

}  // namespace tiptoe::levelbuild
