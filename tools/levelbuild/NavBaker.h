#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tiptoe {
class GameSession;
class ModuleList;
}  // namespace tiptoe

namespace tiptoe::levelbuild {

/// Bakes compiled scenes' navigation meshes the way the game builds them at load: the
/// scene is parsed with the game's own types and templates from `assets`, and the mesh
/// is made with the project's navigation settings.
class NavBaker {
 public:
  explicit NavBaker(std::filesystem::path assets);
  ~NavBaker();
  NavBaker(const NavBaker&) = delete;
  NavBaker& operator=(const NavBaker&) = delete;

  /// The bake's bytes for `sceneText` (the scene file `sceneFile`, "scenes/2.json");
  /// false with `message` saying why there is none, else `message` describes the mesh.
  bool bake(const std::string& sceneText, const std::string& sceneFile, std::vector<unsigned char>& bytes,
            std::string& message);

 private:
  bool open(std::string& message);
  std::filesystem::path assets_;
  std::unique_ptr<ModuleList> modules_;
  std::unique_ptr<GameSession> session_;
  std::string openError_;
};

}  // namespace tiptoe::levelbuild
