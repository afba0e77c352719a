/*
 * Plays the numbered levels in turn with random input and reports errors, leftover timers and
 * memory use. Soak::run() picks the next level, visitLevel() plays it for a set stretch of game
 * time, and RandomPlayer feeds the session's input sink before each frame. Each visit adds to one
 * shared report, and a visit that throws becomes a finding while the run goes on to the next
 * level. Resident memory is read after each visit, for a first and a last figure to compare.
 */
#include "tools/soak/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <memory>
#include <random>
#include <stdexcept>
#include <unordered_set>

#include "engine/app/AppServices.h"
#include "engine/app/EngineModules.h"
#include "engine/app/GameSession.h"
#include "engine/app/ModuleList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/World.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/GameModule.h"

namespace tiptoe::soak {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The second number in statm is the resident page count, so 25600 pages of 4096 bytes give 100 MB.
// If the file cannot be read, both counts stay 0 and so does the result.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<std::string> levelScenes(const fs::path& assets) {
  std::vector<std::string> levels;
  const SceneList list = SceneList::load(assets / "scenes.json");
  for (const std::string& name : list.names()) {
    // Only names made wholly of digits count as levels: "12" is kept, "1b" and "Menu" are not.
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) levels.push_back(name);
  }
  // run() takes the visit number modulo the size of this list, so it must not be empty.
  if (levels.empty()) throw std::runtime_error("scenes.json lists no level scenes (\"1\", \"2\", ...)");
  return levels;
}

/// Presses what a restless player would: sticks, keys and whatever button is on screen.
class RandomPlayer {
 public:
  RandomPlayer(World& world, ScriptedInputSink& sink, std::uint64_t seed) : world_(world), sink_(sink), random_(seed) {}

  /// Called every frame; acts a few times a second.
  void act(double now, int& clicks) {
    if (now < next_) return;
    // The gap is in game time: at 60 frames a second, 0.1 to 0.5 s means acting about every 6 to
    // 30 frames. next_ starts at 0, so the first call acts at once.
    next_ = now + pick(0.1, 0.5);
    for (const char* axis : {"Horizontal", "Vertical", "Horizontal1", "Vertical1"}) {
      if (chance(0.4)) send({now, ScriptedInputEvent::Kind::Axis, axis, static_cast<float>(pick(-1.0, 1.0))});
    }
    if (chance(0.3)) {
      static const char* keys[] = {"Space", "Escape", "E", "F", "Q", "LeftShift", "Tab", "W", "Return"};
      const std::string key = keys[std::uniform_int_distribution<std::size_t>(0, std::size(keys) - 1)(random_)];
      send({now, ScriptedInputEvent::Kind::KeyDown, key, 0.0f});
      send({now, ScriptedInputEvent::Kind::KeyUp, key, 0.0f});
    }
    // The dice are rolled first, so the walk over all objects happens in only about 12% of the
    // acts. A click counts only when the sink accepted it.
    if (chance(0.12) && clickSomething(now)) ++clicks;
  }

 private:
  bool clickSomething(double now) {
    std::vector<std::string> buttons;
    // The list is gathered afresh for each click, because buttons come and go with windows and
    // scenes.
    for (Object* o : world_.allObjects()) {
      if (o->activeInHierarchy() && o->getComponent<Button>()) buttons.push_back(o->path());
    }
    // With an empty list, size() - 1 would wrap round to a huge index.
    if (buttons.empty()) return false;
    const std::string& target = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(random_)];
    return send({now, ScriptedInputEvent::Kind::Click, target, 0.0f});
  }
  bool send(const ScriptedInputEvent& e) {
    std::string ignored;  // a widget that went away between the pick and the press
    return sink_.apply(e, ignored);
  }
  double pick(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  bool chance(double p) { return pick(0.0, 1.0) < p; }

  World& world_;
  ScriptedInputSink& sink_;
  std::mt19937_64 random_;
  double next_ = 0.0;
};

/// Timed sequences and scheduled calls whose component no longer exists.
std::string leftBehind(World& world) {
  // Owners are compared by address only and never dereferenced, since the component behind one may
  // already be destroyed. An owner listed twice counts twice.
  std::unordered_set<const Component*> live;
  for (Object* o : world.allObjects()) {
    for (const auto& c : o->components()) live.insert(c.get());
  }
  auto gone = [&](const std::vector<const Component*>& owners) {
    return std::count_if(owners.begin(), owners.end(), [&](const Component* c) { return !live.count(c); });
  };
  const auto sequences = gone(world.sequences().owners());
  const auto calls = gone(world.scheduled().owners());
  if (sequences == 0 && calls == 0) return {};
  return std::to_string(sequences) + " timed sequence(s) and " + std::to_string(calls) +
         " scheduled call(s) of components that are gone";
}

class Soak {
 public:
  // The options are kept by reference, so the caller's object must outlive this one.
  Soak(const SoakOptions& options, std::ostream& progress) : options_(options), progress_(progress) {
    addEngineModules(modules_);
    modules_.add<game::GameModule>();
    prefs_ = fs::temp_directory_path() / ("tiptoe-soak-" + std::to_string(::getpid()) + ".json");
    fs::remove(prefs_);
    session_ = std::make_unique<GameSession>(modules_, SessionConfig{options.assets, prefs_, options.seed, true});
    session_->app().setOpener([](const std::string&) { return true; });
    session_->world().log().addSink([](std::string_view) {});
    auto* sink = session_->world().services().find<ScriptedInputSink>();
    if (!sink) throw std::runtime_error("no engine module takes scripted input in this build");
    player_ = std::make_unique<RandomPlayer>(session_->world(), *sink, options.seed);
  }
  ~Soak() {
    session_.reset();
    std::error_code ec;
    fs::remove(prefs_, ec);
  }

  SoakReport run() {
    const std::vector<std::string> levels = levelScenes(options_.assets);
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(options_.minutes * 60.0);
    std::vector<double> firstMinute, lastMinute;
    for (int visit = 0;; ++visit) {
      const bool timed = options_.minutes > 0.0;
      // With minutes set, the clock decides, and it is checked only between visits, so a visit
      // under way is finished. Otherwise the count decides: 3 rounds of 5 levels make 15 visits.
      if (timed ? Clock::now() >= end : visit >= options_.rounds * static_cast<int>(levels.size())) break;
      visitLevel(levels[static_cast<std::size_t>(visit) % levels.size()]);
      const double rss = residentMb();
      const double wall = std::chrono::duration<double>(Clock::now() - start).count();
      if (timed) {
        if (wall <= 60.0) firstMinute.push_back(rss);
        // In a 10 minute run, visits ending by 60 s go into the first mean and those ending from
        // 540 s on into the last. Runs shorter than two minutes have overlapping windows, and one
        // reading can count in both.
        if (wall >= options_.minutes * 60.0 - 60.0) lastMinute.push_back(rss);
      } else if (visit + 1 == static_cast<int>(levels.size())) {
        report_.firstRssMb = rss;
      }
      report_.lastRssMb = rss;
    }
    if (!firstMinute.empty()) report_.firstRssMb = mean(firstMinute);
    if (!lastMinute.empty()) report_.lastRssMb = mean(lastMinute);
    // When no visit ended within the first minute there is no early reading, so the last one
    // stands in and the two figures come out equal.
    if (report_.firstRssMb == 0.0) report_.firstRssMb = report_.lastRssMb;
    report_.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    report_.checkMemory = options_.checkMemory;
    return report_;
  }

 private:
  static double mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    // An empty list would divide zero by zero, so run() checks for that before calling.
    return sum / static_cast<double>(v.size());
  }

  void visitLevel(const std::string& level) {
    ++report_.visits;
    try {
      // The count was raised just above, so 1 marks the first visit, the only one that goes
      // through startScene().
      if (report_.visits == 1) session_->startScene(level);
      else session_->scenes().loadScene(level);
      const double dt = 1.0 / options_.fps;
      // The length of a visit is measured on the session's own clock: 20 s at 60 frames a second
      // is about 1200 frames, however quickly they are computed.
      const double until = session_->world().time().unscaledTime + options_.visitSeconds;
      std::string scene = session_->scenes().activeSceneName();
      while (session_->world().time().unscaledTime < until) {
        player_->act(session_->world().time().unscaledTime, report_.clicks);
        session_->runFrame(dt);
        ++report_.frames;
        // Play itself can lead to another scene, by a button for instance. The check for leftovers
        // runs right after the frame in which the name changed.
        if (session_->scenes().activeSceneName() != scene) {
          scene = session_->scenes().activeSceneName();
          if (std::string left = leftBehind(session_->world()); !left.empty()) {
            report_.findings.push_back("after the change to scene \"" + scene + "\": " + left);
          }
        }
      }
    } catch (const SceneError& e) {
      // A scene error can carry several problems, and each becomes a finding of its own.
      for (const std::string& p : e.problems()) report_.findings.push_back("level " + level + ": " + p);
    } catch (const std::exception& e) {
      report_.findings.push_back("level " + level + " (scene \"" + session_->scenes().activeSceneName() + "\"): " + e.what());
    }
    progress_ << "visit " << report_.visits << ": level " << level << ", now in \"" << session_->scenes().activeSceneName()
              << "\", " << std::fixed << std::setprecision(1) << residentMb() << " MB\n";
  }

  const SoakOptions& options_;
  std::ostream& progress_;
  ModuleList modules_;
  fs::path prefs_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<RandomPlayer> player_;
  SoakReport report_;
};

}  // namespace

// The temporary Soak lives until run() has returned its copy of the report; then its destructor
// ends the session and removes the preference file.
SoakReport runSoak(const SoakOptions& options, std::ostream& progress) { return Soak(options, progress).run(); }

}  // namespace tiptoe::soak
