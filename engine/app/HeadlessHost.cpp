/*
 * Takes the program from its arguments to an exit code. runHost parses the command line and passes
 * the options to the asset check, the headless run or the desktop entry. The headless run builds a
 * GameSession, connects the input script and the trace to it, loads the first scene and then steps
 * frames of a fixed length without waiting for real time. Traces and results go to one stream,
 * while the log and error messages go to the other.
 */
#include "engine/app/HeadlessHost.h"

#include <iostream>
#include <memory>

#include "engine/app/GameSession.h"
#include "engine/app/InputScriptPlayer.h"
#include "engine/app/Trace.h"
#include "engine/core/ScriptedInput.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoading.h"

namespace tiptoe {

namespace {
// kBadArguments also covers a trace that does not parse, and kBadFile a script event refused in
// the middle of a run. kRunFailed is for exceptions that leave the frame loop.
constexpr int kDone = 0;
constexpr int kBadArguments = 1;
constexpr int kBadFile = 2;
constexpr int kRunFailed = 3;

void printProblems(std::ostream& err, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) err << "tiptoe: " << p << '\n';
}

/// Sends the world's log to the error stream for as long as it lives.
class LogToStream {
 public:
  // The sink keeps a reference to the stream and the destructor uses the log, so both must outlive
  // this object.
  LogToStream(Log& log, std::ostream& err)
      : log_(log), id_(log.addSink([&err](std::string_view line) { err << line << '\n'; })) {}
  ~LogToStream() { log_.removeSink(id_); }

 private:
  Log& log_;
  int id_;
};
}  // namespace

int runCheck(const HostOptions& options, const ModuleList& modules, std::ostream& out, std::ostream& err) {
  try {
    // The empty second path means no preference store, so a check never touches the player's saved
    // preferences. Building the session is part of the check: a broken project file or scene list
    // throws SceneError here.
    GameSession session(modules, {options.assets, {}, options.seed, true});
    std::vector<std::string> warnings;
    const auto problems = checkAssets(session.assets(), session.types(), session.world().layers(), &warnings);
    // Warnings are printed but leave the exit code alone; only problems make the check fail.
    for (const std::string& w : warnings) err << "warning: " << w << '\n';
    if (!problems.empty()) {
      printProblems(err, problems);
      err << "tiptoe: --check found " << problems.size() << " problem(s) in " << options.assets.string() << '\n';
      return kBadFile;
    }
    out << "tiptoe: " << options.assets.string() << ": every scene and template is valid ("
        << session.scenes().scenes().size() << " scenes in the build list)\n";
    return kDone;
  } catch (const SceneError& e) {
    printProblems(err, e.problems());
    return kBadFile;
  }
}

int runHeadless(const HostOptions& options, const ModuleList& modules, std::ostream& out, std::ostream& err) {
  InputScriptPlayer input;
  // Loaded before the session, so a broken script ends the run before any world is built.
  if (std::string error; !input.load(options.input, error)) {
    err << "tiptoe: " << error << '\n';
    return kBadFile;
  }
  std::unique_ptr<GameSession> session;
  try {
    // Leaving the preference option out selects the default file, while giving it an empty path
    // runs without a store.
    session = std::make_unique<GameSession>(
        modules, SessionConfig{options.assets, options.prefs.value_or(PreferenceStore::defaultFile()), options.seed, true,
                                options.settings.value_or(std::filesystem::path())});
  } catch (const SceneError& e) {
    printProblems(err, e.problems());
    return kBadFile;
  }
  // Declared after the session so that it is destroyed first, while the log still exists. Lines
  // logged by the session's destructor therefore do not reach this sink.
  LogToStream logSink(session->world().log(), err);
  World& world = session->world();
  session->scenes().setDeterministic(true);
  session->app().setOpener([&world](const std::string& url) {
    world.log().write("open address: " + url + " (headless: not opened)");
    return true;
  });

  Trace trace;
  try {
    trace = Trace::parse(options.trace, session->types());
  } catch (const std::invalid_argument& e) {
    err << "tiptoe: " << e.what() << '\n';
    return kBadArguments;
  }
  // Needs the finished session, because the sink it looks up is a world service, there only once
  // something has provided it.
  if (std::string error; !input.attach(world, error)) {
    err << "tiptoe: " << error << '\n';
    return kBadFile;
  }
  try {
    session->startScene(options.scene);
  } catch (const SceneError& e) {
    printProblems(err, e.problems());
    return kBadFile;
  }

  // Every frame gets the same step whatever the real time taken: at 50 frames per second each is
  // 0.02 s. This keeps runs repeatable.
  const double dt = 1.0 / options.fps;
  const std::uint64_t frames = options.frameCount();
  try {
    for (std::uint64_t f = 0; f < frames; ++f) {
      // Behind a cover the game stands still (see GameSession::runFrame). The script
      // reads the game's unscaled clock, so a route resumes where it was.
      if (std::string error; !input.feed(world.time().unscaledTime, error)) {
        err << "tiptoe: " << error << '\n';
        return kBadFile;
      }
      session->runFrame(dt);
      if (!trace.empty()) trace.sample(world, out);
      // Tested after the sample, so the frame in which the game asks to quit still appears in the
      // trace.
      if (session->app().quitRequested()) break;
    }
  } catch (const std::exception& e) {
    err << "tiptoe: the game stopped at frame " << world.time().frameCount << ": " << e.what() << '\n';
    return kRunFailed;
  }
  out.flush();
  return kDone;
}

int runHost(const std::vector<std::string>& args, const ModuleList& modules, std::ostream& out, std::ostream& err,
            const DesktopEntry& desktop) {
  std::string error;
  const auto options = parseCommandLine(args, error);
  if (!options) {
    err << "tiptoe: " << error << '\n';
    return kBadArguments;
  }
  if (options->help) {
    out << usageText();
    return kDone;
  }
  // The order decides when several flags are set: help comes before the check, the check before
  // the headless run, and the desktop is what remains.
  if (options->check) return runCheck(*options, modules, out, err);
  if (options->headless) return runHeadless(*options, modules, out, err);
  if (desktop) return desktop(*options, modules);
  err << "tiptoe: the desktop front end is not built yet; use --headless (see --help)\n";
  return kBadArguments;
}

int runHost(int argc, char** argv, const ModuleList& modules, const DesktopEntry& desktop) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return runHost(args, modules, std::cout, std::cerr, desktop);
}

}  // namespace tiptoe
