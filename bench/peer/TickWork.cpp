/*
 * Holds one tick's counted operations against the amount the guard count calls for, then adds them
 * to the running totals. Callers count into current() and close with endTick(), which zeroes the
 * counters for the next tick. The first mismatch is kept as text and survives resetTotals().
 */
#include "bench/peer/TickWork.h"

namespace tiptoe::peer {

WorkCount TickWork::expectedPerTick() const {
  WorkCount w;
  w.moves = 1 + (guardsMove_ ? guards_ : 0);
  w.rays = 3 + guards_;
  w.sphereCasts = 1;
  return w;
}

std::string TickWork::describe() const {
  const WorkCount w = expectedPerTick();
  return "every tick: " + std::to_string(w.moves) + " character moves, " + std::to_string(w.rays) + " rays, " +
         std::to_string(w.sphereCasts) + " sphere cast, one path query per arrival or stuck repath";
}

bool TickWork::endTick() {
  const WorkCount want = expectedPerTick();
  std::string fault;
  auto check = [&](const char* what, std::int64_t got, std::int64_t expected) {
    if (got != expected && fault.empty())
      fault = std::string(what) + ": " + std::to_string(got) + " instead of " + std::to_string(expected);
  };
  check("moves", tick_.moves, want.moves);
  check("rays", tick_.rays, want.rays);
  check("sphere casts", tick_.sphereCasts, want.sphereCasts);
  check("path queries (one per arrival or stuck repath)", tick_.pathQueries, tick_.repicks);
  // ticksEver_ runs on through resetTotals(), so the number counts from 0 over all ticks, not from
  // the measured window.
  if (!fault.empty() && fault_.empty()) fault_ = "tick " + std::to_string(ticksEver_) + ": " + fault;

  totals_.moves += tick_.moves;
  totals_.rays += tick_.rays;
  totals_.sphereCasts += tick_.sphereCasts;
  totals_.pathQueries += tick_.pathQueries;
  totals_.repicks += tick_.repicks;
  ++ticks_;
  ++ticksEver_;
  tick_ = {};
  // Speaks for this tick alone: after an earlier fault a good tick returns true while ok() stays
  // false.
  return fault.empty();
}

void TickWork::resetTotals() {
  totals_ = {};
  ticks_ = 0;
}

}  // namespace tiptoe::peer
