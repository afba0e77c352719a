#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

class Component;
class World;
struct OperationInfo;

/// Component operations called by their registered names after a delay, once or
/// repeatedly, in game time. They die with their component.
class ScheduledCalls {
 public:
  explicit ScheduledCalls(World& world) : world_(world) {}

  void add(Component& owner, const OperationInfo& op, double delay, double period);
  void cancel(const Component& owner, std::string_view op);
  bool has(const Component& owner, std::string_view op) const;
  void dropAll(const Component& owner);
  /// Runs every call that is due, catching up on missed repeats.
  void runDue();
  std::size_t count() const { return entries_.size(); }
  /// The component of each call still to come.
  std::vector<const Component*> owners() const;

 private:
  struct Entry {
    Component* owner;
    const OperationInfo* op;
    double due;
    double period;
    bool dead;
  };
  World& world_;
  std::vector<Entry> entries_;
};

}  // namespace tiptoe
