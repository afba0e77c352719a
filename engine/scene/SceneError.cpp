/*
 * Joins the problems into the exception's message before the list moves into its member, so what()
 * and problems() both carry every line.
 */
#include "engine/scene/SceneError.h"

namespace tiptoe {

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    if (!out.empty()) out += '\n';
    out += l;
  }
  return out;
}

SceneError::SceneError(std::vector<std::string> problems)
    : std::runtime_error(joinLines(problems)), problems_(std::move(problems)) {}

}  // namespace tiptoe
