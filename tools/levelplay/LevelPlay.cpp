/*
 * Implements the two modes of the levelplay command. `record` plays a plan through a LevelRun to
 * get an input script, then replays that script in a fresh run and writes it out only if the
 * replay ends the same way; `report` plays an existing script and prints one table row. Both modes
 * share `playScript`, which feeds timed events into a run frame by frame while a ReportWatcher
 * measures it. Errors travel as a string that is empty on success, and exceptions end in exit code
 * 2.
 */
#include "tools/levelplay/LevelPlay.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/app/EngineModules.h"
#include "engine/app/InputScript.h"
#include "engine/core/World.h"
#include "game/GameModule.h"
#include "game/player/FirstPersonController.h"
#include "tools/levelplay/LevelReport.h"
#include "tools/levelplay/LevelRun.h"
#include "tools/levelplay/RouteRecorder.h"

namespace tiptoe::levelplay {

namespace {

// Goes to stdout for --help and to stderr after an argument error. The 300 s limit quoted here is
// the default of Args::seconds, so the two must change together.
constexpr const char* kUsage =
    "usage: levelplay record [options] PLAN     write the input script PLAN plays (to --out or stdout)\n"
    "       levelplay report [options] SCRIPT   play a win route and print its row of the level report\n"
    "options: --scene N (required), --seed S (0), --assets DIR (assets), --out FILE (record),\n"
    "         --seconds T (report: longest run, 300), --header (report: print the table's head first),\n"
    "         --need-close-pass (report: fail when the route has no close pass)\n"
    "A plan has one step a line; '#' lines are copied into the script:\n"
    "  grid M                 later places are grid cells (column row) M metres wide, else x z in metres\n"
    "  go PLACE | run PLACE   turn toward the place, walk (or run) there; PLACE is C R, X Z or @Object\n"
    "  face PLACE             turn toward it       pitch DEG   look up (+) or down (-) to DEG\n"
    "  aim @Object            turn and look straight at it (a lock, a door, an item)\n"
    "  click BUTTON           press a button once it shows (a name under Controls/ActionButtons, or a path)\n"
    "  open | shut            the nearest door within 3 m that is shut (open): face it, press, let it swing\n"
    "  hide | unhide          the bed's buttons    throw P     let go of the throw button at power P\n"
    "  wait S                 stand still S s      walk S      straight ahead S s, whatever is there\n"
    "  until GUARD far|near R [PLACE]   (several joined by \"and\") until the guard is farther/nearer than R m from the player or PLACE\n"
    "  until GUARD in|out PLACE PLACE   until the guard is inside (outside) the box with these corners\n"
    "  until ... within S     wait at most S s (60 unless said)\n"
    "  until GUARD away|waiting|dizzy   until the player is behind it, it pauses at a point, it is stunned\n"
    "  allow seen             a caught route: guards may see the player\n"
    "  restart                after the catch, the game-over window's restart: the level again, unseen\n"
    "  boldly on|off          walk behind the back of a guard on its way, not only of one standing\n"
    "Walks wait while the next metre is in a guard's view: in line of a guard on its way, or in front\n"
    "of one standing at a point. Recording fails where a guard sees the player (unless allowed),\n"
    "naming the guard and the time.\n";

// The parsed command line. `file` is the plan in record mode and the script in report mode. `out`
// is used only by record; `seconds`, `header` and `needClosePass` only by report, though the
// parser accepts each in either mode.
struct Args {
  RunOptions run;
  std::string mode, file, out;
  double seconds = 300.0;
  bool header = false, needClosePass = false;
};

bool parseArgs(const std::vector<std::string>& a, Args& args, std::string& error) {
  if (a.empty() || (a[0] != "record" && a[0] != "report")) {
    error = "expected \"record\" or \"report\"";
    return false;
  }
  args.mode = a[0];
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string& s = a[i];
    const bool valued = s == "--scene" || s == "--seed" || s == "--assets" || s == "--out" || s == "--seconds";
    // Checked before any branch below reads a[++i], so those reads stay inside the vector.
    if (valued && i + 1 >= a.size()) {
      error = s + " needs a value";
      return false;
    }
    if (s == "--scene") args.run.scene = a[++i];
    else if (s == "--assets") args.run.assets = a[++i];
    else if (s == "--out") args.out = a[++i];
    else if (s == "--seed" || s == "--seconds") {
      const std::string& v = a[++i];
      double d = 0.0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), d);
      // The whole value must be a number: "12x" parses as 12 but leaves `ptr` short of the end,
      // and is refused like a negative one.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || d < 0.0) {
        error = s + " takes a number, got \"" + v + "\"";
        return false;
      }
      // The seed is read as a double too, so a fraction is cut off: "2.9" gives seed 2.
      if (s == "--seed") args.run.seed = static_cast<std::uint64_t>(d);
      else args.seconds = d;
    } else if (s == "--header") args.header = true;
    else if (s == "--need-close-pass") args.needClosePass = true;
    else if (!s.empty() && s[0] == '-') {
      error = "unknown option \"" + s + "\"";
      return false;
    } else if (args.file.empty()) args.file = s;
    else {
      error = "one plan or script at a time";
      return false;
    }
  }
  if (args.run.scene.empty() || args.file.empty()) {
    error = "needs --scene and a file";
    return false;
  }
  return true;
}

// Built on first use and then shared, so the recording run and its replay are set up from the same
// module list.
ModuleList& modules() {
  static ModuleList list = [] {
    ModuleList m;
    addEngineModules(m);
    m.add<game::GameModule>();
    return m;
  }();
  return list;
}

/// Plays `script` and watches it; stops half a second after a win, or a loss that ends it.
RouteReport playScript(const RunOptions& options, const InputScript& script, double seconds, std::string& error) {
  LevelRun run(modules(), options);
  ReportWatcher watch(run);
  std::size_t next = 0;
  double endAt = seconds;
  while (run.now() < endAt) {
    // Events due by now go in before the frame is stepped. The loop stops at the first later
    // event, so it relies on the script being in time order. The 1e-9 keeps rounding in the summed
    // clock from pushing an event to the next frame.
    while (next < script.events.size() && script.events[next].event.time <= run.now() + 1e-9) {
      if (!run.apply(script.events[next].event, error)) {
        error = "line " + std::to_string(script.events[next].line) + ": " + error;
        return watch.report();
      }
      ++next;
    }
    run.step();
    // Leaves before sampling, so that nothing of the following level gets into this level's
    // report.
    if (!run.onLevel()) break;  // on to the next level
    watch.sample();
    // A loss with more of the script to come is a restart's, not the end.
    const bool over = run.player().levelWon || (run.player().levelLost && next == script.events.size());
    // Only ever shortens the run, and settles after the first time: a win at 40.0 s moves a limit
    // of 300 to 40.5, and at 40.02 s the test 40.5 > 40.52 fails, so the end stays put.
    if (over && endAt > run.now() + 0.5) endAt = run.now() + 0.5;
  }
  return watch.report();
}

std::string readAll(const std::string& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // `ok` tells whether the file could be opened. An empty file counts as read, since inserting no
  // characters sets the fail bit on `s` and not on `in`.
  ok = static_cast<bool>(in) || in.eof();
  return s.str();
}

}  // namespace

// Exit codes: 0 when the work is done, 1 when the route itself falls short (recording fails, the
// replay differs, no win, no close pass), 2 for bad arguments, unreadable or unwritable files, a
// script event that cannot be applied in report mode, and exceptions.
int runLevelPlay(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  Args args;
  std::string error;
  if (!a.empty() && (a[0] == "--help" || a[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (!parseArgs(a, args, error)) {
    err << "levelplay: " << error << "\n" << kUsage;
    return 2;
  }
  bool ok = false;
  const std::string text = readAll(args.file, ok);
  if (!ok) {
    err << "levelplay: cannot read " << args.file << "\n";
    return 2;
  }
  try {
    if (args.mode == "record") {
      RecordResult r;
      bool won = false;
      double end = 0.0;
      {
        // The inner scope ends the recording run before the replay creates its own; the win flag
        // and end time are copied out because the replay check needs them.
        LevelRun run(modules(), args.run);
        r = recordRoute(run, text, args.file);
        won = run.player().levelWon;
        end = run.now();
      }
      if (!r.ok) {
        err << "levelplay: " << r.error << "\n";
        return 1;
      }
      // The script must replay to the same end, or it is worth nothing.
      const RouteReport replay = playScript(args.run, InputScript::parse(r.script, args.out), end + 1.0, error);
      // Only the win flag is compared, not the time, so a plan that ends without a win still
      // records if its replay does not win either. The replay may run one second past the recorded
      // end: 42.5 s gives a limit of 43.5.
      if (!error.empty() || replay.won != won) {
        err << "levelplay: the recorded script does not replay the plan's run" << (error.empty() ? "" : ": " + error)
            << "\n";
        return 1;
      }
      if (args.out.empty()) {
        out << r.script;
      } else {
        std::ofstream f(args.out, std::ios::binary | std::ios::trunc);
        f << r.script;
        if (!f) {
          err << "levelplay: cannot write " << args.out << "\n";
          return 2;
        }
      }
      // Status goes to `err` because `out` may be carrying the script itself.
      err << "levelplay: recorded " << args.file << " on seed " << args.run.seed << ": " << (won ? "won" : "not won")
          << " at " << end << " s\n";
      return 0;
    }
    const RouteReport r = playScript(args.run, InputScript::parse(text, args.file), args.seconds, error);
    if (!error.empty()) {
      err << "levelplay: " << args.file << " " << error << "\n";
      return 2;
    }
    if (args.header) printReportHeader(out);
    // Printed before the verdict, so a route that does not win still gets its row, marked "(not
    // won)".
    printReportRow(out, r);
    if (!r.won) {
      err << "levelplay: " << args.file << " does not win level " << args.run.scene << " on seed " << args.run.seed << "\n";
      return 1;
    }
    if (args.needClosePass && r.closePasses == 0) {
      err << "levelplay: the win route of level " << args.run.scene
          << " passes no guard closer than 6 m unseen: nothing on the way asks for stealth\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    err << "levelplay: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace tiptoe::levelplay
