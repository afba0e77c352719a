#include "tools/levelplay/RouteRecorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "game/actors/GuardsAI.h"
#include "game/world/DoorsLogicScript.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerLook.h"
#include "tools/levelplay/LevelRun.h"

namespace tiptoe::levelplay {

namespace {

constexpr double kMaxTurn = 6.0;         ///< degrees a frame: a brisk turn on a look pad
constexpr double kAimed = 0.4;           ///< degrees of heading error a walk starts with
constexpr double kArrived = 0.12;        ///< m from a place counts as there
constexpr double kStuckAfter = 1.0;      ///< s without getting closer
constexpr double kCloseEnough = 0.4;     ///< m short of a place that stops a walk at a wall
constexpr double kDefaultTimeout = 60.0; ///< s an "until" or a button waits at most
constexpr double kGameOverWait = 10.0;   ///< s from a catch to the game-over window, at most
constexpr const char* kButtons = "Canvas/Controls/ActionButtons/";
constexpr double kLookAhead = 1.0;       ///< m ahead of the player a walk checks for eyes
constexpr float kWideAngle = 170.0f;     ///< a guard this far round sees; a turn on the spot is quick
constexpr double kLongestHold = 60.0;    ///< s a walk waits for a way past the guards

struct PlanLine {
  int line = 0;
  std::vector<std::string> words;
  std::string comment;  ///< "# ..." lines pass into the script
};

std::vector<PlanLine> parsePlan(const std::string& text) {
  std::vector<PlanLine> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    PlanLine p;
    p.line = n;
    if (line[first] == '#') {
      p.comment = line.substr(first);
      while (!p.comment.empty() && (p.comment.back() == '\r' || p.comment.back() == ' ')) p.comment.pop_back();
    } else {
      std::istringstream words(line.substr(0, line.find(" #")));
      for (std::string w; words >> w;) p.words.push_back(w);
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::optional<double> number(const std::string& s) {
  double v = 0.0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

double signedYaw(Vec3 from, Vec3 to) {
  return glm::degrees(std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z));
}

class Recorder {
 public:
  Recorder(LevelRun& run, std::string planName) : run_(run), planName_(std::move(planName)) {}

  RecordResult play(const std::vector<PlanLine>& plan) {
    RecordResult result;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const PlanLine& p = plan[i];
      line_ = p.line;
      if (!p.comment.empty()) {
        script_ += p.comment + "\n";
        continue;
      }
      if (!command(p.words)) {
        if (ended_) {
          // A caught route ends with the catch, unless the plan goes on from a restart.
          const std::size_t next = nextRestart(plan, i + 1);
          if (next == plan.size()) break;
          i = next - 1;
          continue;
        }
        result.error = planName_ + " line " + std::to_string(line_) + ": " + error_;
        result.script = script_;
        return result;
      }
    }
    result.ok = true;
    result.script = script_;
    return result;
  }

 private:
  static std::size_t nextRestart(const std::vector<PlanLine>& plan, std::size_t from) {
    while (from < plan.size() && (plan[from].words.empty() || plan[from].words[0] != "restart")) ++from;
    return from;
  }

  /// After a catch: the game-over window's restart button, and the level from scratch, where
  /// guards may no longer see the player. The hands come off the controls first.
  bool restart() {
    if (!run_.player().levelLost) return fail("restart: the level has not been lost");
    for (const auto& [name, value] : std::map<std::string, std::string>(axes_)) {
      if (value != "0.00000" && !axis(name, 0.0)) return false;
    }
    const std::string path = "Canvas/GameOverWindow/RestartButton";
    Object* button = run_.world().findPath(path);
    if (!button) return fail("no button \"" + path + "\"");
    const double end = run_.now() + kGameOverWait;
    while (!button->activeInHierarchy()) {
      if (run_.now() > end) return fail("the game-over window did not show");
      run_.step();
    }
    if (!send(ScriptedInputEvent::Kind::Click, path, "click")) return false;
    run_.step();  // the level loads again at the end of the click's frame
    if (!run_.onLevel() || run_.player().levelLost) return fail("restart: the level did not start again");
    ended_ = false;
    allowSeen_ = false;
    return true;
  }

  // ---- what a frame does ----
  bool frame() {
    run_.step();
    for (game::GuardsAI* g : run_.guards()) {
      if (g->alerted() && !allowSeen_) {
        const Vec3 at = g->object().position();
        char buf[96];
        std::snprintf(buf, sizeof buf, " from x %.2f z %.2f (cell %.1f %.1f)", at.x, at.z, grid_ > 0 ? at.x / grid_ - 0.5 : 0.0,
                      grid_ > 0 ? -at.z / grid_ - 0.5 : 0.0);
        return fail(LevelRun::nameOf(*g) + " saw the player" + buf);
      }
    }
    if (run_.player().levelLost) {
      if (!allowSeen_) return fail("the player was caught at " + clock());
      ended_ = true;
      return false;
    }
    return true;
  }

  std::string clock() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f s", run_.now());
    return buf;
  }

  /// Says where the player stood and looked when the plan broke.
  bool fail(std::string message) {
    if (!error_.empty()) return false;
    const Vec3 p = run_.playerObject().position();
    const Vec3 f = run_.playerObject().forward();
    char buf[160];
    std::snprintf(buf, sizeof buf, " (player at x %.2f, y %.2f, z %.2f, cell %.1f %.1f, facing %.0f degrees, at %.2f s)", p.x,
                  p.y, p.z, grid_ > 0 ? p.x / grid_ - 0.5 : 0.0, grid_ > 0 ? -p.z / grid_ - 0.5 : 0.0,
                  glm::degrees(std::atan2(f.x, f.z)), run_.now());
    error_ = std::move(message) + buf;
    return false;
  }

  /// Sends one event now and writes it down; axis values go as the script will read them.
  bool send(ScriptedInputEvent::Kind kind, const std::string& name, const std::string& word, double value = 0.0) {
    char v[32] = "";
    if (kind == ScriptedInputEvent::Kind::Axis) std::snprintf(v, sizeof v, "%.5f", value);
    char t[32];
    std::snprintf(t, sizeof t, "%.4f", std::floor(run_.now() * 10000.0) / 10000.0);
    ScriptedInputEvent e;
    e.kind = kind;
    e.name = name;
    e.time = run_.now();
    if (kind == ScriptedInputEvent::Kind::Axis) {
      float parsed = 0.0f;
      std::from_chars(v, v + std::char_traits<char>::length(v), parsed);
      e.value = parsed;
      auto held = axes_.find(name);
      if (held == axes_.end() ? parsed == 0.0f : held->second == v) return true;  // held already
      axes_[name] = v;
    }
    std::string error;
    if (!run_.apply(e, error)) return fail(error);
    script_ += std::string(t) + " " + word + " " + name + (v[0] ? std::string(" ") + v : "") + "\n";
    return true;
  }
  bool axis(const std::string& name, double value) { return send(ScriptedInputEvent::Kind::Axis, name, "axis", value); }

  // ---- places ----
  std::optional<Vec3> place(const std::vector<std::string>& w, std::size_t i) {
    if (i < w.size() && w[i].size() > 1 && w[i][0] == '@') {
      Object* o = run_.world().findObject(w[i].substr(1));
      if (!o) o = run_.world().findPath(w[i].substr(1));
      if (!o) {
        fail("no object \"" + w[i].substr(1) + "\" in the level");
        return std::nullopt;
      }
      return o->position();
    }
    if (i + 2 < w.size() && w[i + 2] == "up") {
      fail("\"up\" is not a place");
      return std::nullopt;
    }
    if (i + 1 >= w.size()) {
      fail("expected a place: column and row (after \"grid\"), x and z in metres, or @Object");
      return std::nullopt;
    }
    auto a = number(w[i]), b = number(w[i + 1]);
    if (!a || !b) {
      fail("expected two numbers, got \"" + w[i] + " " + w[i + 1] + "\"");
      return std::nullopt;
    }
    if (grid_ > 0.0) return Vec3(static_cast<float>((*a + 0.5) * grid_), 0.0f, static_cast<float>(-(*b + 0.5) * grid_));
    return Vec3(static_cast<float>(*a), 0.0f, static_cast<float>(*b));
  }

  Vec3 flat(Vec3 v) const { return {v.x, 0.0f, v.z}; }
  double yawStep() const { return run_.player().look->XSensitivity / 20.0; }
  double pitchStep() const { return run_.player().look->YSensitivity / 20.0; }

  /// Heading error to `target`, degrees.
  double aimError(Vec3 target) {
    const Vec3 to = flat(target) - flat(run_.playerObject().position());
    return signedYaw(flat(run_.playerObject().forward()), to);
  }

  /// One frame's turn of at most kMaxTurn toward `error` degrees.
  bool turnBy(double error) {
    const double turn = std::clamp(error, -kMaxTurn, kMaxTurn);
    return axis("Horizontal1", turn / yawStep());
  }

  bool face(Vec3 target) {
    for (int frames = 0; frames < 600; ++frames) {
      const double e = aimError(target);
      if (std::abs(e) <= kAimed) return axis("Horizontal1", 0.0);
      if (!turnBy(e) || !frame()) return false;
    }
    return fail("could not turn toward the place");
  }

  /// Would a guard see someone standing at `at` now or in a moment? Its own test, a little
  /// wider: any guard within its sight distance with nothing solid between, facing within
  /// kWideAngle if it stands waiting at a point; one on its way may turn any time.
  bool exposed(Vec3 at) {
    PhysicsWorld& physics = run_.world().services().get<PhysicsWorld>();
    const unsigned mask = ~run_.world().layers().maskOf({"DoorLayer", "PlayerLayer", "FloorColidersLayer", "PlayerBody"});
    for (game::GuardsAI* g : run_.guards()) {
      const Vec3 from = g->object().position();
      const Vec3 eye = from + kUp;
      const Vec3 sight = at - eye;
      const float length = glm::length(sight);
      if (length > g->sightDistance || length < 1e-3f || g->dizzy()) continue;
      const bool steady = g->waiting() || boldly_;
      if (steady && game::GuardsAI::viewingAngle(g->object().forward(), at - from) >= kWideAngle) continue;
      const auto hit = physics.raycast(eye, sight, length, mask, TriggerHits::Hit);
      if (!hit || hit->distance > length - 0.3f) return true;
    }
    return false;
  }

  bool go(Vec3 target, bool running) {
    if (!axis("Vertical", 0.0) || !face(target)) return false;
    if (running && !send(ScriptedInputEvent::Kind::PointerDown, "Canvas/Controls/RunButton", "down")) return false;
    double best = 1e9, bestAt = run_.now(), holding = 0.0;
    bool walking = false;
    while (true) {
      const double d = glm::length(flat(target) - flat(run_.playerObject().position()));
      if (d < best - 0.05) {
        best = d;
        bestAt = run_.now();
      }
      // A step is about a tenth of a metre: stop when the next one would not bring us closer.
      const double stride = (running ? game::FirstPersonController::kRunSpeed : game::FirstPersonController::kWalkSpeed) *
                            run_.world().time().physicsStep;
      if (d < std::max(kArrived, stride * 0.5)) break;
      // Sneaking: where the next metre of the way is in a guard's view, stand and wait.
      const Vec3 here = run_.playerObject().position();
      const Vec3 ahead = here + glm::normalize(flat(target) - flat(here)) * static_cast<float>(std::min(d, kLookAhead));
      if (!allowSeen_ && (exposed(here) || exposed(ahead))) {
        if (walking && !axis("Vertical", 0.0)) return false;
        walking = false;
        holding += run_.frameTime();
        bestAt += run_.frameTime();
        if (holding > kLongestHold) return fail("waited a minute for the guards to look away");
        if (!axis("Horizontal1", 0.0) || !frame()) return false;
        continue;
      }
      holding = 0.0;
      if (run_.now() - bestAt > kStuckAfter) {
        if (d < kCloseEnough) break;  // against a wall or a piece beside the place
        return fail("stuck " + std::to_string(d) + " m short of the place");
      }
      const double e = aimError(target);
      if (d > 0.4 && std::abs(e) > 2.0) {
        if (!turnBy(e)) return false;
      } else if (!axis("Horizontal1", 0.0)) {
        return false;
      }
      if (!walking) {
        if (!axis("Vertical", 1.0)) return false;
        walking = true;
      }
      if (!frame()) return false;
    }
    if (running && !send(ScriptedInputEvent::Kind::PointerUp, "Canvas/Controls/RunButton", "up")) return false;
    return axis("Horizontal1", 0.0) && axis("Vertical", 0.0);
  }

  bool pitch(double degrees) {
    Object* camera = run_.player().playerCamera.get();
    for (int frames = 0; frames < 300; ++frames) {
      const double now = glm::degrees(std::asin(std::clamp(camera->forward().y, -1.0f, 1.0f)));
      const double e = degrees - now;
      if (std::abs(e) <= 0.3) return axis("Vertical1", 0.0);
      if (!axis("Vertical1", std::clamp(e, -kMaxTurn, kMaxTurn) / pitchStep()) || !frame()) return false;
    }
    return fail("could not look to that pitch");
  }

  bool waitFor(double seconds) {
    const double end = run_.now() + seconds;
    while (run_.now() + 1e-9 < end) {
      if (!frame()) return false;
    }
    return true;
  }

  bool waitUntil(const std::function<bool()>& done, const std::string& what, double timeout = kDefaultTimeout) {
    const double end = run_.now() + timeout;
    while (!done()) {
      if (run_.now() > end) return fail("waited " + std::to_string(static_cast<int>(timeout)) + " s for " + what);
      if (!frame()) return false;
    }
    return true;
  }

  std::string buttonPath(const std::string& name) const { return name.find('/') == std::string::npos ? kButtons + name : name; }

  bool click(const std::string& path) {
    Object* button = run_.world().findPath(path);
    if (!button) return fail("no button \"" + path + "\"");
    if (!waitUntil([button] { return button->activeInHierarchy(); }, path + " to show", 3.0)) return false;
    return send(ScriptedInputEvent::Kind::Click, path, "click");
  }

  bool throwAt(double power) {
    const std::string path = std::string(kButtons) + "ThrowButton";
    if (!send(ScriptedInputEvent::Kind::PointerDown, path, "down")) return false;
    game::FirstPersonController& p = run_.player();
    if (!waitUntil([&p, power] { return p.throwPowerSlider->value() >= power - 0.04; }, "the throw meter", 5.0)) return false;
    return send(ScriptedInputEvent::Kind::PointerUp, path, "up");
  }

  /// The nearest door within reach that is not yet the way we want it: turn to its
  /// panel, press the door button, and wait until it has swung.
  bool useDoor(bool open) {
    const Vec3 here = run_.playerObject().position();
    game::DoorsLogicScript* best = nullptr;
    float bestDistance = 3.2f;
    for (Object* o : run_.world().allObjects()) {
      auto* door = o->getComponent<game::DoorsLogicScript>();
      if (!door || door->isOpen == open || o->children().empty()) continue;
      const float d = glm::length(o->children().front()->position() - here);  // the floor counts
      if (d < bestDistance) {
        best = door;
        bestDistance = d;
      }
    }
    if (!best) return fail(std::string("no ") + (open ? "closed" : "open") + " door within 3 m");
    Object& panel = *best->object().children().front();
    if (!face(panel.position())) return false;
    const Vec3 eye = run_.player().playerCamera->position();
    if (!pitch(glm::degrees(std::atan2(panel.position().y - eye.y, glm::length(flat(panel.position()) - flat(eye))))))
      return false;
    if (!click(std::string(kButtons) + "DoorButton")) return false;
    if (!waitUntil([best, open] { return best->isOpen == open; }, "the door", 2.0) || !waitFor(0.8)) return false;
    return pitch(0.0);
  }

  game::GuardsAI* guard(const std::string& name) {
    for (game::GuardsAI* g : run_.guards())
      if (LevelRun::nameOf(*g) == name) return g;
    fail("no guard \"" + name + "\"");
    return nullptr;
  }

  using Condition = std::function<bool()>;

  /// One condition on a guard: GUARD far|near R [place] | in|out PLACE PLACE | away |
  /// waiting | dizzy. Empty (with the error set) when it does not parse.
  Condition condition(const std::vector<std::string>& w) {
    const char* usage = "until GUARD far|near R [PLACE] | in|out PLACE PLACE | away | waiting | dizzy [and ...]";
    if (w.size() < 2) return fail(usage), Condition();
    game::GuardsAI* g = guard(w[0]);
    if (!g) return {};
    const std::string& what = w[1];
    Object& body = run_.playerObject();
    if (what == "away" && w.size() == 2) {
      return [g, &body] {
        return game::GuardsAI::viewingAngle(g->object().forward(), body.position() - g->object().position()) > 165.0f;
      };
    }
    if ((what == "in" || what == "out") && w.size() == 6) {
      // A box of places, two corners: the guard is in a room of it, or out of it.
      auto a = place(w, 2), b = place(w, 4);
      if (!a || !b) return {};
      const float x0 = std::min(a->x, b->x), x1 = std::max(a->x, b->x), z0 = std::min(a->z, b->z), z1 = std::max(a->z, b->z);
      const bool in = what == "in";
      return [g, in, x0, x1, z0, z1] {
        const Vec3 p = g->object().position();
        return (p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1) == in;
      };
    }
    if (what == "waiting" && w.size() == 2) return [g] { return g->waiting(); };
    if (what == "dizzy" && w.size() == 2) return [g] { return g->dizzy(); };
    if ((what == "far" || what == "near") && w.size() >= 3) {
      auto r = number(w[2]);
      if (!r) return fail("expected a distance in metres, got \"" + w[2] + "\""), Condition();
      std::optional<Vec3> from;
      if (w.size() > 3) {
        from = place(w, 3);
        if (!from) return {};
      }
      const bool far = what == "far";
      return [this, g, &body, from, far, r] {
        const Vec3 there = from ? *from : body.position();
        const double d = glm::length(flat(g->object().position()) - flat(there));
        return far ? d > *r : d < *r;
      };
    }
    return fail(usage), Condition();
  }

  /// until CONDITION [and CONDITION ...] [within S]: all of them at once.
  bool until(std::vector<std::string> w) {
    double timeout = kDefaultTimeout;
    if (w.size() > 3 && w[w.size() - 2] == "within") {
      auto v = number(w.back());
      if (!v || *v <= 0.0) return fail("\"within\" takes the longest wait in seconds");
      timeout = *v;
      w.resize(w.size() - 2);
    }
    std::vector<Condition> all;
    std::vector<std::string> part;
    for (std::size_t i = 1; i <= w.size(); ++i) {
      if (i < w.size() && w[i] != "and") {
        part.push_back(w[i]);
        continue;
      }
      Condition c = condition(part);
      if (!c) return false;
      all.push_back(std::move(c));
      part.clear();
    }
    std::string what;
    for (std::size_t i = 1; i < w.size(); ++i) what += (i > 1 ? " " : "") + w[i];
    return waitUntil([&all] {
      for (const Condition& c : all)
        if (!c()) return false;
      return true;
    }, what, timeout);
  }

  bool command(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "grid" && w.size() == 2) {
      auto v = number(w[1]);
      if (!v || *v <= 0.0) return fail("grid takes the cell size in metres");
      grid_ = *v;
      return true;
    }
    if (c == "allow" && w.size() == 2 && w[1] == "seen") {
      allowSeen_ = true;
      return true;
    }
    if (c == "boldly" && w.size() == 2 && (w[1] == "on" || w[1] == "off")) {
      boldly_ = w[1] == "on";
      return true;
    }
    if (c == "go" || c == "run") {
      auto p = place(w, 1);
      return p && go(*p, c == "run");
    }
    if (c == "face") {
      auto p = place(w, 1);
      return p && face(*p);
    }
    if (c == "aim" && w.size() == 2) {
      // Yaw and pitch onto a thing: a lock, a door, an item to pick up.
      auto p = place(w, 1);
      if (!p || !face(*p)) return false;
      const Vec3 eye = run_.player().playerCamera->position();
      const double across = glm::length(flat(*p) - flat(eye));
      return pitch(glm::degrees(std::atan2(p->y - eye.y, across)));
    }
    if (c == "pitch" && w.size() == 2) {
      auto v = number(w[1]);
      return v ? pitch(*v) : fail("pitch takes degrees, up positive");
    }
    if (c == "wait" && w.size() == 2) {
      auto v = number(w[1]);
      return v ? waitFor(*v) : fail("wait takes seconds");
    }
    if (c == "click" && w.size() == 2) return click(buttonPath(w[1]));
    if ((c == "open" || c == "shut") && w.size() == 1) return useDoor(c == "open");
    if (c == "hide") return click(std::string(kButtons) + "HideButton");
    if (c == "unhide") return click("Canvas/Controls/LeaveBedButton");
    if (c == "throw" && w.size() == 2) {
      auto v = number(w[1]);
      return v ? throwAt(*v) : fail("throw takes the meter's power, 0 to 2.3");
    }
    if (c == "until") return until(w);
    if (c == "restart" && w.size() == 1) return restart();
    if (c == "walk" && w.size() == 2) {
      // Straight ahead for this long, whatever is in the way: for walking into a guard.
      auto v = number(w[1]);
      return v && axis("Vertical", 1.0) && waitFor(*v) && axis("Vertical", 0.0);
    }
    return fail("unknown plan line \"" + c + "\"");
  }

  LevelRun& run_;
  std::string planName_;
  std::string script_;
  std::string error_;
  std::map<std::string, std::string> axes_;
  double grid_ = 0.0;
  bool allowSeen_ = false;
  bool ended_ = false;
  bool boldly_ = false;  ///< trust a walking guard's facing too
  int line_ = 0;
};

}  // namespace

RecordResult recordRoute(LevelRun& run, const std::string& plan, const std::string& planName) {
  return Recorder(run, planName).play(parsePlan(plan));
}

}  // namespace tiptoe::levelplay
