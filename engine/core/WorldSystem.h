#pragma once

namespace tiptoe {

class World;

/// An engine subsystem that takes part in the frame (physics, animation, audio, UI
/// input). Systems run in the order they were added; see World for where each hook
/// falls in the frame.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Before anything else in the frame: input, UI events.
  virtual void frameBegin(World&) {}
  /// After the components' physics-step hooks of one step.
  virtual void physicsStep(World&, float /*step*/) {}
  /// After the frame updates, before sequences resume: animation.
  virtual void afterUpdate(World&) {}
  /// After the late updates: audio, cameras, drawing lists.
  virtual void lateUpdate(World&) {}
  /// After destroyed objects are gone and end-of-frame work ran.
  virtual void frameEnd(World&) {}
};

}  // namespace tiptoe
