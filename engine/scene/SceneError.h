#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace tiptoe {

/// A scene, template or content file that cannot be used. Every problem is one line
/// naming the file, and where it applies the object's path, the component and the
/// field.
class SceneError : public std::runtime_error {
 public:
  explicit SceneError(std::vector<std::string> problems);
  explicit SceneError(const std::string& problem) : SceneError(std::vector<std::string>{problem}) {}
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

/// Joins problems one per line.
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace tiptoe
