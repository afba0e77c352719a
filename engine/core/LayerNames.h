#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tiptoe {

/// The project's 32 named layers and its tags. Layer 0 is "Default"; unnamed slots
/// are empty strings. "Untagged" and "MainCamera" are always known tags.
class LayerNames {
 public:
  LayerNames();
  void setLayer(int index, std::string name);
  const std::string& layerName(int index) const;
  std::optional<int> layerIndex(std::string_view name) const;
  /// Mask with the bits of the named layers; unknown names are skipped.
  unsigned maskOf(std::initializer_list<std::string_view> names) const;
  unsigned maskOf(std::span<const std::string_view> names) const;

  void addTag(std::string tag);
  bool hasTag(std::string_view tag) const;
  const std::vector<std::string>& tags() const { return tags_; }

 private:
  std::array<std::string, 32> layers_;
  std::vector<std::string> tags_;
};

}  // namespace tiptoe
