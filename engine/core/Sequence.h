#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace tiptoe {

class Component;
class World;
class AsyncOperation;
struct SequenceState;

/// A timed sequence: a coroutine member function of a component that returns
/// Sequence and waits with `co_await wait(s)`, `co_await nextFrame()`,
/// `co_await until(operation)` or `co_await otherSequenceHandle`.
///
/// Write sequence bodies as member functions or pass state by value: a capturing
/// lambda coroutine dies before its frame does.
class Sequence {
 public:
  struct promise_type {
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    SequenceState* state = nullptr;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

/// What a suspended sequence waits for. Every wait ends at a frame boundary: the
/// sequence resumes no earlier than the frame after the one in which it waited.
struct WaitCondition {
  enum class Kind { Frame, Seconds, Operation, OtherSequence };
  Kind kind = Kind::Frame;
  double due = 0.0;  ///< game time, for Seconds
  std::uint64_t minFrame = 0;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<SequenceState> other;
};

struct SequenceState {
  Component* owner = nullptr;
  World* world = nullptr;
  Sequence::Handle handle;
  WaitCondition wait;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

/// Stops one sequence; harmless once the sequence has ended.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
  void stop();
  bool done() const { return !state_ || state_->finished; }
  const std::shared_ptr<SequenceState>& state() const { return state_; }

 private:
  std::shared_ptr<SequenceState> state_;
};

namespace detail {
void suspendFor(SequenceState& s, WaitCondition::Kind kind, double seconds,
                std::shared_ptr<AsyncOperation> op, std::shared_ptr<SequenceState> other);
}

struct WaitAwaiter {
  WaitCondition::Kind kind;
  double seconds = 0.0;
  std::shared_ptr<AsyncOperation> operation;
  std::shared_ptr<SequenceState> other;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    detail::suspendFor(*h.promise().state, kind, seconds, operation, other);
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (negative counts as 0); resumes in the first frame
/// at or after that time, and never in the frame it began.
inline WaitAwaiter wait(double seconds) { return {WaitCondition::Kind::Seconds, seconds, {}, {}}; }
/// Waits until the next frame.
inline WaitAwaiter nextFrame() { return {WaitCondition::Kind::Frame, 0.0, {}, {}}; }
/// Waits until the operation is done (checked once per frame).
inline WaitAwaiter until(std::shared_ptr<AsyncOperation> op) {
  return {WaitCondition::Kind::Operation, 0.0, std::move(op), {}};
}
inline WaitAwaiter operator co_await(const SequenceHandle& h) {
  return {WaitCondition::Kind::OtherSequence, 0.0, {}, h.state()};
}

}  // namespace tiptoe
