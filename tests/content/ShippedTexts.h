#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tiptoe {
class Label;
class Object;
class RectLayout;
}  // namespace tiptoe

namespace tiptoe::game {
class TextTranslator;
}

namespace tiptoe::game::test {

/// A label somewhere in what the game ships, as built from its scene or template.
struct ShippedLabel {
  std::string where;  ///< "scenes/2.json: Canvas/OptionsWindow/Title"
  const Label* label = nullptr;
  const TextTranslator* translator = nullptr;  ///< on the same object, if any
  const RectLayout* layout = nullptr;          ///< null: not drawn
};

/// Every shipped scene (the build list and every other scene file) and every
/// template, built into scratch worlds without waking, so each label holds what the
/// files give it. New scenes, windows and templates are covered as they land.
class ShippedTexts {
 public:
  ShippedTexts();
  ~ShippedTexts();
  ShippedTexts(const ShippedTexts&) = delete;
  ShippedTexts& operator=(const ShippedTexts&) = delete;

  const std::vector<ShippedLabel>& labels() const { return labels_; }
  /// Objects that draw a text of their own which is not a label (an on-screen
  /// button's name), with where they are.
  const std::vector<std::pair<std::string, const Object*>>& namedDiscs() const { return discs_; }
  /// Problems building a scene or template (they have their own test; here they
  /// would hide labels).
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Impl;
  void collect(const std::string& file, const std::vector<Object*>& roots);

  std::unique_ptr<Impl> impl_;
  std::vector<ShippedLabel> labels_;
  std::vector<std::pair<std::string, const Object*>> discs_;
  std::vector<std::string> problems_;
};

}  // namespace tiptoe::game::test
