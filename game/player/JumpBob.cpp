/*
 * Runs a jump's bob as a sequence that raises offset_ to bobAmount and lowers it again, each half
 * lasting bobDuration.
 */
#include "game/player/JumpBob.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::game {

Sequence JumpBob::DoBobCycle() {
  for (float t = 0.0f; t < bobDuration; t += time().frameDelta) {
    offset_ = bobAmount * std::clamp(t / bobDuration, 0.0f, 1.0f);
    co_await nextFrame();
  }
  // Starting again from zero gives the full bobAmount first; a quarter of the way through, three
  // quarters of it remain.
  for (float t = 0.0f; t < bobDuration; t += time().frameDelta) {
    offset_ = bobAmount * (1.0f - std::clamp(t / bobDuration, 0.0f, 1.0f));
    co_await nextFrame();
  }
  // The loop ends before writing an exact zero, so the leftover is cleared here.
  offset_ = 0.0f;
}

void registerJumpBob(TypeRegistry& registry) {
  registerType<JumpBob>(registry, "JumpBob", [](TypeBuilder<JumpBob>& t) {
    t.field("bobDuration", &JumpBob::bobDuration);
    t.field("bobAmount", &JumpBob::bobAmount);
    t.op("DoBobCycle", &JumpBob::DoBobCycle);
    t.validate([](const JumpBob& b) {
      std::vector<std::string> problems;
      if (!(b.bobDuration > 0.0f)) problems.push_back("bobDuration: must be above 0");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
