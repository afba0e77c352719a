/*
 * Runs timed sequences for components. A sequence advances until it waits, suspendFor records what
 * it waits for, and a later resumeDue pass checks that record against the clock and advances it
 * again. One that completes or is stopped goes through release, which destroys its coroutine frame
 * and lowers the owner's live count. Its state stays in the active list, marked finished, until a
 * resumeDue pass erases it, so code that walks the list must check that flag.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tiptoe {

namespace {
// Game time is a sum of float-ish frame steps; without a little slack a 13.5 s wait
// at 60 fps could land one frame late on rounding alone.
constexpr double kTimeSlack = 1e-7;
}  // namespace

namespace detail {
void suspendFor(SequenceState& s, WaitCondition::Kind kind, double seconds,
                std::shared_ptr<AsyncOperation> op, std::shared_ptr<SequenceState> other) {
  const Time& t = s.world->time();
  s.wait.kind = kind;
  s.wait.due = t.gameTime + std::max(0.0, seconds);
  // Holds every wait until at least the next frame: a wait of 0 s or less begun in frame 10 is due
  // in frame 11 at the earliest.
  s.wait.minFrame = t.frameCount + 1;
  s.wait.operation = std::move(op);
  s.wait.other = std::move(other);
}
}  // namespace detail

void SequenceHandle::stop() {
  if (state_ && !state_->finished) state_->world->sequences().stop(*state_);
}

SequenceRunner::~SequenceRunner() {
  for (auto& s : active_) {
    if (s->handle) s->handle.destroy();
    s->handle = nullptr;
    s->finished = true;
  }
}

SequenceHandle SequenceRunner::start(Component& owner, Sequence sequence) {
  auto state = std::make_shared<SequenceState>();
  state->owner = &owner;
  state->world = &world_;
  state->handle = sequence.release();
  state->handle.promise().state = state.get();
  active_.push_back(state);
  // Counted before the first step, because a sequence that finishes within it is released at once
  // and release takes this one off again.
  ++owner.liveSequences_;
  resume(*state);
  return SequenceHandle(state);
}

bool SequenceRunner::isDue(const SequenceState& s) const {
  const Time& t = world_.time();
  if (t.frameCount < s.wait.minFrame) return false;
  switch (s.wait.kind) {
    case WaitCondition::Kind::Frame:
      return true;
    case WaitCondition::Kind::Seconds:
      return t.gameTime + kTimeSlack >= s.wait.due;
    case WaitCondition::Kind::Operation:
      return !s.wait.operation || s.wait.operation->isDone();
    case WaitCondition::Kind::OtherSequence:
      return !s.wait.other || s.wait.other->finished;
  }
  return true;
}

void SequenceRunner::resume(SequenceState& s) {
  s.running = true;
  s.handle.resume();
  s.running = false;
  // Taken out before release, which destroys the coroutine frame and the promise holding the
  // error. The rethrow comes last, when the state is already tidy.
  std::exception_ptr error = s.handle.promise().error;
  if (s.handle.done() || s.stopRequested) release(s);
  if (error) std::rethrow_exception(error);
}

void SequenceRunner::release(SequenceState& s) {
  if (s.finished) return;
  s.finished = true;
  if (s.handle) s.handle.destroy();
  s.handle = nullptr;
  if (s.owner) --s.owner->liveSequences_;
}

void SequenceRunner::resumeDue() {
  // Sequences started during this pass already ran their first step; the index
  // bound keeps them out, and their wait could not be due before the next frame.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A shared copy, not a reference: the resumed step may start another sequence, and the push
    // into active_ can move its elements.
    std::shared_ptr<SequenceState> s = active_[i];
    if (s->finished || s->running) continue;
    if (isDue(*s)) resume(*s);
  }
  std::erase_if(active_, [](const auto& s) { return s->finished; });
}

void SequenceRunner::stop(SequenceState& s) {
  if (s.finished) return;
  if (s.running) {
    s.stopRequested = true;  // released once its current step returns
    return;
  }
  release(s);
}

void SequenceRunner::stopAll(const Component& owner) {
  if (owner.liveSequences_ == 0) return;
  for (auto& s : active_) {
    if (s->owner == &owner) stop(*s);
  }
}

std::size_t SequenceRunner::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(active_.begin(), active_.end(), [](const auto& s) { return !s->finished; }));
}

std::vector<const Component*> SequenceRunner::owners() const {
  std::vector<const Component*> out;
  for (const auto& s : active_) {
    if (!s->finished) out.push_back(s->owner);
  }
  return out;
}

}  // namespace tiptoe
