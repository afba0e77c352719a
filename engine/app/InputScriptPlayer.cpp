/*
 * Keeps a parsed script and an index into it, and hands each due event to the world's sink once.
 * The calls must come in the order load, attach, feed, since feed uses the sink that attach found
 * without testing it.
 */
#include "engine/app/InputScriptPlayer.h"

#include "engine/core/World.h"

namespace tiptoe {

bool InputScriptPlayer::load(const std::optional<std::filesystem::path>& file, std::string& error) {
  if (!file) return true;
  file_ = file->string();
  try {
    script_ = InputScript::load(file_);
  } catch (const InputScriptError& e) {
    error = e.what();
    return false;
  }
  return true;
}

bool InputScriptPlayer::attach(World& world, std::string& error) {
  sink_ = world.services().find<ScriptedInputSink>();
  if (!script_.events.empty() && !sink_) {
    error = file_ + ": no engine module takes scripted input in this build";
    return false;
  }
  return true;
}

bool InputScriptPlayer::feed(double now, std::string& error) {
  // The small slack absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly
  // less than 1, which would otherwise delay an event at 1.0 by a frame.
  while (next_ < script_.events.size() && script_.events[next_].event.time <= now + 1e-9) {
    const InputScript::Line& line = script_.events[next_];
    if (!sink_->apply(line.event, error)) {
      error = file_ + " line " + std::to_string(line.line) + ": " + error;
      return false;
    }
    ++next_;
  }
  return true;
}

}  // namespace tiptoe
