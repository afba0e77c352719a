#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/ModuleList.h"

namespace tiptoe {

/// Runs `tiptoe` with these arguments: --help, --check, --headless, or the desktop
/// game through `desktop` (null: not built). Traces go to `out`, the log and every
/// message to `err`. Returns the exit code (see usageText).
using DesktopEntry = std::function<int(const HostOptions&, const ModuleList&)>;
int runHost(const std::vector<std::string>& args, const ModuleList& modules, std::ostream& out, std::ostream& err,
            const DesktopEntry& desktop = nullptr);
int runHost(int argc, char** argv, const ModuleList& modules, const DesktopEntry& desktop = nullptr);

/// The headless run alone, with parsed options.
int runHeadless(const HostOptions& options, const ModuleList& modules, std::ostream& out, std::ostream& err);
/// `--check`: validates the assets folder; 0 when clean, 2 with the problems.
int runCheck(const HostOptions& options, const ModuleList& modules, std::ostream& out, std::ostream& err);

}  // namespace tiptoe
