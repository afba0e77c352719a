/*
 * Reads the project's JSON file and passes its layer names and tags on to LayerNames. load() stops
 * at once on an unreadable file, bad JSON or a non-object root, but gathers every bad layer and
 * tag into one SceneError. apply() repeats none of these checks, so it relies on json having come
 * through load(); other sections are kept in json unchecked.
 */
#include "engine/scene/ProjectSettings.h"

#include "engine/core/StrictJson.h"
#include "engine/core/LayerNames.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TextFile.h"

namespace tiptoe {

ProjectSettings ProjectSettings::load(const std::filesystem::path& file, const std::string& shownAs) {
  std::string error;
  const auto text = readTextFile(file, error);
  if (!text) throw SceneError(shownAs + ": the file " + error);
  ProjectSettings s;
  try {
    s.json = parseStrictJson(*text);
  } catch (const nlohmann::json::exception& e) {
    throw SceneError(shownAs + ": not valid JSON: " + e.what());
  }
  std::vector<std::string> problems;
  if (!s.json.is_object()) throw SceneError(shownAs + ": expected a JSON object");
  if (auto l = s.json.find("layers"); l != s.json.end()) {
    if (!l->is_array() || l->size() > 32) {
      problems.push_back(shownAs + ": \"layers\" must be a list of at most 32 names (\"\" for an unused slot)");
    } else {
      for (std::size_t i = 0; i < l->size(); ++i) {
        if (!(*l)[i].is_string()) problems.push_back(shownAs + ": layer " + std::to_string(i) + ": expected a name");
        // Each name is compared with the ones before it: ["A", "", "B", "B"] reports layer 3 as
        // also being layer 2. Empty names are unused slots and may repeat.
        for (std::size_t k = 0; k < i; ++k) {
          if ((*l)[i].is_string() && !(*l)[i].get_ref<const std::string&>().empty() && (*l)[i] == (*l)[k]) {
            problems.push_back(shownAs + ": layer " + std::to_string(i) + ": \"" + (*l)[i].get<std::string>() +
                               "\" is also layer " + std::to_string(k));
          }
        }
      }
    }
  }
  if (auto t = s.json.find("tags"); t != s.json.end()) {
    if (!t->is_array()) {
      problems.push_back(shownAs + ": \"tags\" must be a list of names");
    } else {
      for (const auto& tag : *t) {
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
          problems.push_back(shownAs + ": \"tags\": every tag must be a non-empty string");
        }
      }
    }
  }
  if (!problems.empty()) throw SceneError(problems);
  return s;
}

// Either list may be absent. A slot's number is its place in the list, and slots past the end of a
// shorter list are not touched.
void ProjectSettings::apply(LayerNames& layers) const {
  if (auto l = json.find("layers"); l != json.end()) {
    for (std::size_t i = 0; i < l->size(); ++i) layers.setLayer(static_cast<int>(i), (*l)[i].get<std::string>());
  }
  if (auto t = json.find("tags"); t != json.end()) {
    for (const auto& tag : *t) layers.addTag(tag.get<std::string>());
  }
}

}  // namespace tiptoe
