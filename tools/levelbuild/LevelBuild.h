#pragma once
// The levelbuild command as a function, so tests run it without a process.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/levelbuild/LevelCompiler.h"

namespace tiptoe::levelbuild {

/// Reads and compiles one level source file. `shownAs` names it in messages and, unless
/// `headerName` is given, in the output's header (e.g. "levels/2.level"). False when
/// there were problems; each is in `messages` as "file:line:column: what".
bool buildLevelFile(const std::filesystem::path& file, const std::string& shownAs, const CompileOptions& options,
                    std::string& sceneText, std::string& level, CompiledLevel& compiled,
                    std::vector<std::string>& messages, const std::string& headerName = {});

/// Bakes the navigation mesh of a compiled scene (`sceneFile` as the game names it,
/// "scenes/2.json"). False with `message` when the scene has no mesh to bake.
using NavBakeFn = std::function<bool(const std::string& sceneText, const std::string& sceneFile,
                                     std::vector<unsigned char>& bake, std::string& message)>;

/// `levelbuild [--assets DIR] [--out FILE | --check] SOURCE...`; returns the exit code
/// (0 built, 1 a source has problems or an output is stale, 2 bad usage or I/O). With
/// `bake`, each scene's navigation bake is written (or checked) beside it.
int runLevelBuild(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const NavBakeFn& bake = {});

}  // namespace tiptoe::levelbuild
