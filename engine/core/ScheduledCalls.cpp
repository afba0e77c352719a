/*
 * Holds delayed calls and runs those whose game time has come. Cancelling only marks an entry
 * dead, and runDue erases the dead at its end, so indices stay valid while operations add or
 * cancel calls.
 */
#include "engine/core/ScheduledCalls.h"

#include <algorithm>

#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace tiptoe {

namespace {
// Lets a call whose due time is missed only by rounding still run this frame.
constexpr double kTimeSlack = 1e-7;
}

void ScheduledCalls::add(Component& owner, const OperationInfo& op, double delay, double period) {
  entries_.push_back({&owner, &op, world_.time().gameTime + delay, period, false});
}

void ScheduledCalls::cancel(const Component& owner, std::string_view op) {
  for (Entry& e : entries_) {
    if (e.owner == &owner && e.op->name == op) e.dead = true;
  }
}

bool ScheduledCalls::has(const Component& owner, std::string_view op) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.owner == &owner && e.op->name == op;
  });
}

void ScheduledCalls::dropAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner == &owner) e.dead = true;
  }
}

void ScheduledCalls::runDue() {
  const std::size_t count = entries_.size();  // calls added now wait for a later frame
  for (std::size_t i = 0; i < count; ++i) {
    while (!entries_[i].dead && world_.time().gameTime + kTimeSlack >= entries_[i].due) {
      // Copied because the operation may add calls and move the vector's storage.
      Entry e = entries_[i];
      if (e.period > 0.0) {
        // Counts from the old due time, not from now: due 1.0 with period 0.5 at time 2.1 runs
        // three times and leaves 2.5.
        entries_[i].due += e.period;
      } else {
        entries_[i].dead = true;
      }
      if (e.owner->isDestroyRequested()) break;
      e.op->invoke(*e.owner, {});
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

std::vector<const Component*> ScheduledCalls::owners() const {
  std::vector<const Component*> out;
  for (const Entry& e : entries_) {
    if (!e.dead) out.push_back(e.owner);
  }
  return out;
}

}  // namespace tiptoe
