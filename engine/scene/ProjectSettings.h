#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace tiptoe {

class LayerNames;

/// assets/project.json: the 32 layer slots, the tags, and one section per engine
/// module (handed to each module as it is installed).
struct ProjectSettings {
  nlohmann::json json = nlohmann::json::object();

  /// Reads and checks the file; throws SceneError naming the file and the entry.
  static ProjectSettings load(const std::filesystem::path& file, const std::string& shownAs = "project.json");
  /// Puts the layer names and tags into `layers`.
  void apply(LayerNames& layers) const;
};

}  // namespace tiptoe
