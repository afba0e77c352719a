/*
 * Maps layer numbers to names and back through a table of 32 slots, and turns lists of names into
 * bit masks by looking up each one. Indices outside 0..31 and unknown names are passed over
 * without an error.
 */
#include "engine/core/LayerNames.h"

#include <algorithm>

namespace tiptoe {

LayerNames::LayerNames() {
  layers_[0] = "Default";
  tags_ = {"Untagged", "MainCamera"};
}

void LayerNames::setLayer(int index, std::string name) {
  if (index >= 0 && index < 32) layers_[static_cast<size_t>(index)] = std::move(name);
}

const std::string& LayerNames::layerName(int index) const {
  static const std::string none;
  return index >= 0 && index < 32 ? layers_[static_cast<size_t>(index)] : none;
}

std::optional<int> LayerNames::layerIndex(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < 32; ++i) {
    if (layers_[static_cast<size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

unsigned LayerNames::maskOf(std::initializer_list<std::string_view> names) const {
  return maskOf(std::span<const std::string_view>(names.begin(), names.size()));
}

unsigned LayerNames::maskOf(std::span<const std::string_view> names) const {
  unsigned mask = 0;
  for (std::string_view n : names) {
    // With "Default" at 0 and another name at 3, the mask is 1 + 8 = 9.
    if (auto i = layerIndex(n)) mask |= 1u << *i;
  }
  return mask;
}

void LayerNames::addTag(std::string tag) {
  if (!hasTag(tag)) tags_.push_back(std::move(tag));
}

bool LayerNames::hasTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

}  // namespace tiptoe
