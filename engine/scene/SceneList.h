#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

/// The build's scene list (assets/scenes.json): the scenes the game can load, in
/// build-index order. Scene "N" lives in assets/scenes/N.json.
class SceneList {
 public:
  SceneList() = default;
  explicit SceneList(std::vector<std::string> names) : names_(std::move(names)) {}

  /// Reads the list; throws SceneError naming the file and the entry.
  static SceneList load(const std::filesystem::path& file, const std::string& shownAs = "scenes.json");

  const std::vector<std::string>& names() const { return names_; }
  std::size_t size() const { return names_.size(); }
  /// -1 when the scene is not in the list.
  int indexOf(std::string_view name) const;
  std::optional<std::string> nameAt(int index) const;
  /// The scene file's path under the assets folder.
  static std::string fileOf(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

 private:
  std::vector<std::string> names_;
};

}  // namespace tiptoe
