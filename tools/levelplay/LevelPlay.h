#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tiptoe::levelplay {

/// `levelplay record|report ...` (see the usage text); returns the exit code.
int runLevelPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tiptoe::levelplay
