#pragma once
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"

namespace tiptoe {

class Component;
class World;

/// Owns the suspended timed sequences and resumes those whose wait is over.
class SequenceRunner {
 public:
  explicit SequenceRunner(World& world) : world_(world) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  /// Registers the sequence and runs its first step inside this call.
  SequenceHandle start(Component& owner, Sequence sequence);
  /// Resumes every sequence whose wait is over, once each, in start order.
  void resumeDue();
  void stop(SequenceState& state);
  void stopAll(const Component& owner);
  std::size_t activeCount() const;
  /// The component of each sequence still running (for checks that none outlives its scene).
  std::vector<const Component*> owners() const;

 private:
  void resume(SequenceState& state);
  bool isDue(const SequenceState& state) const;
  void release(SequenceState& state);

  World& world_;
  std::vector<std::shared_ptr<SequenceState>> active_;
};

}  // namespace tiptoe
