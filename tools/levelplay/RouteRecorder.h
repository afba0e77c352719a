#pragma once
// Turns a route plan (where to walk, what to press, what to wait for) into a timed
// input script by playing it: each frame it steers the player the way the plan says and
// writes down what it pressed, so replaying the script on the same seed repeats the run
// exactly. A plan that the guards' seeded rounds break is simply recorded again.
#include <string>

namespace tiptoe::levelplay {

class LevelRun;

struct RecordResult {
  bool ok = false;
  std::string error;   ///< "PLAN line N: ..." when not ok
  std::string script;  ///< the input script, comments from the plan included
};

/// Plays `plan` (see the usage text of levelplay) on `run` from its first frame.
RecordResult recordRoute(LevelRun& run, const std::string& plan, const std::string& planName);

}  // namespace tiptoe::levelplay
