/*
 * Measures a played route and prints it as a table row. After each frame `sample` adds the ground
 * distance, then casts a ray from every guard to the player to find the nearest unalerted guard in
 * clear line and to count close passes. The per-guard state carries a pass from one frame to the
 * next, so it counts once. Sampling stops after the frame that wins.
 */
#include "tools/levelplay/LevelReport.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/GuardsAI.h"
#include "game/player/FirstPersonController.h"
#include "tools/levelplay/LevelRun.h"

namespace tiptoe::levelplay {

ReportWatcher::ReportWatcher(LevelRun& run) : run_(run) {
  report_.level = run.world().services().get<SceneManager>().activeSceneName();
  // The line a guard would see along: its own sight ray's layers.
  sightMask_ = ~run.world().layers().maskOf({"DoorLayer", "PlayerLayer", "FloorColidersLayer"});
}

void ReportWatcher::sample() {
  if (report_.won) return;  // the route is measured up to its win
  World& world = run_.world();
  game::FirstPersonController& player = run_.player();
  Object& body = run_.playerObject();
  const Vec3 at = body.position();
  // The first sample has no earlier position, so it adds nothing. Height is left out: a step of 3
  // along x and 4 along z adds 5, whatever the climb.
  if (havePrevious_) report_.length += std::hypot(at.x - prevX_, at.z - prevZ_);
  havePrevious_ = true;
  prevX_ = at.x;
  prevZ_ = at.z;
  report_.seconds = run_.now();
  // Stays true once set, even when a restart after the loss leads to a win.
  report_.lost = report_.lost || player.levelLost;

  PhysicsWorld& physics = world.services().get<PhysicsWorld>();
  for (game::GuardsAI* guard : run_.guards()) {
    if (guard->alerted()) report_.seen = true;
    const Vec3 from = guard->object().position();
    const Vec3 eye = from + kUp;
    const Vec3 sight = at - eye;
    const float distance = glm::length(at - from);
    // An alerted guard is no longer unaware, and a ray of almost no length has no direction to
    // cast along.
    if (guard->alerted() || glm::dot(sight, sight) < 1e-12f) continue;
    // The ray reaches 0.5 past the player's position, and the line is clear only if what it hits
    // is the player's own object.
    const auto hit = physics.raycast(eye, sight, glm::length(sight) + 0.5f, sightMask_, TriggerHits::Hit);
    const bool clear = hit && hit->object == &body;
    if (!clear) continue;
    if (report_.closestUnseen < 0.0 || distance < report_.closestUnseen) report_.closestUnseen = distance;
    const bool behind = game::GuardsAI::viewingAngle(guard->object().forward(), at - from) >= game::GuardsAI::kViewAngle;
    const bool unseen = behind || player.isHidden || guard->dizzy();
    GuardState& state = guards_[LevelRun::nameOf(*guard)];
    if (distance < kCloseDistance && unseen) {
      // A pass counts on entry, and only if the last close frame is over a second old. Close until
      // 10.0 s and again from 10.5 s is one pass; close until 10.5 s, in view, then close from
      // 11.6 s makes a second.
      if (!state.inPass && run_.now() - state.lastClose > kPassGap) {
        ++report_.closePasses;
        ++report_.passesBy[LevelRun::nameOf(*guard)];
      }
      state.inPass = true;
      state.lastClose = run_.now();
    } else {
      state.inPass = false;
    }
  }
  // Set last, so the winning frame itself is still measured.
  if (player.levelWon) report_.won = true;
}

void printReportHeader(std::ostream& out) {
  out << "| level | route | time | closest unseen | close passes | guards passed |\n"
      << "|---|---|---|---|---|---|\n";
}

void printReportRow(std::ostream& out, const RouteReport& r) {
  char buf[160];
  std::string closest = r.closestUnseen < 0.0 ? "-" : "";
  if (r.closestUnseen >= 0.0) {
    std::snprintf(buf, sizeof buf, "%.1f m", r.closestUnseen);
    // Copied out because `buf` is used again below for the first three columns.
    closest = buf;
  }
  std::string by;
  for (const auto& [name, n] : r.passesBy) by += (by.empty() ? "" : ", ") + name + " " + std::to_string(n);
  std::snprintf(buf, sizeof buf, "| %s | %.0f m | %.1f s%s | ", r.level.c_str(), r.length, r.seconds,
                r.won ? "" : " (not won)");
  out << buf << closest << " | " << r.closePasses << " | " << (by.empty() ? "-" : by) << " |\n";
}

}  // namespace tiptoe::levelplay
