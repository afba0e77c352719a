/*
 * Loads the build order from strict JSON and answers lookups both ways, from name to index and
 * from index to name. A fault that hides the list itself, such as an unreadable file or broken
 * JSON, is thrown at once, while bad entries are gathered and thrown together as one SceneError.
 * An entry's position in the array is its build index.
 */
#include "engine/scene/SceneList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/StrictJson.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TextFile.h"

namespace tiptoe {

SceneList SceneList::load(const std::filesystem::path& file, const std::string& shownAs) {
  std::string error;
  const auto text = readTextFile(file, error);
  if (!text) throw SceneError(shownAs + ": the file " + error);
  nlohmann::json j;
  try {
    j = parseStrictJson(*text);
  } catch (const nlohmann::json::exception& e) {
    throw SceneError(shownAs + ": not valid JSON: " + e.what());
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    throw SceneError(shownAs + ": expected {\"scenes\": [names in build order]}");
  }
  std::vector<std::string> problems;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    const auto& entry = j["scenes"][i];
    const std::string at = shownAs + ": build index " + std::to_string(i);
    if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
      problems.push_back(at + ": expected a scene name");
      continue;
    }
    const std::string name = entry.get<std::string>();
    // The name becomes part of a path in fileOf: "a/b" would give scenes/a/b.json, a file in a
    // subfolder.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
      problems.push_back(at + ": \"" + name + "\" is not a plain scene name");
    } else if (std::find(names.begin(), names.end(), name) != names.end()) {
      problems.push_back(at + ": \"" + name + "\" is listed twice");
    }
    // Added even when faulty, so a later repeat is still found; the throw below keeps such a list
    // from being returned.
    names.push_back(name);
  }
  if (!problems.empty()) throw SceneError(problems);
  return SceneList(std::move(names));
}

int SceneList::indexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

std::optional<std::string> SceneList::nameAt(int index) const {
  // An index outside the list, such as the -1 that indexOf gives, yields nullopt.
  if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) return std::nullopt;
  return names_[static_cast<std::size_t>(index)];
}

}  // namespace tiptoe
