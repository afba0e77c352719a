#pragma once
#include "engine/core/ScriptedInput.h"

namespace tiptoe {

class InputService;

/// The headless host's timed input, turned into the same events a player makes:
/// axes are held until changed, keys go down and up, and widget clicks go through
/// the UI's own press dispatch (so an inactive button ignores them like a finger).
class ScriptedInputFeed : public ScriptedInputSink {
 public:
  explicit ScriptedInputFeed(InputService& input) : input_(input) {}
  bool apply(const ScriptedInputEvent& event, std::string& error) override;

 private:
  InputService& input_;
};

}  // namespace tiptoe
