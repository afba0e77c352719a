#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace tiptoe {
class Label;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// A text a player reads, held once per interface language. Each time it is enabled
/// it puts the stored "Language"'s text and `languageFont` on the label of its object,
/// and with `typeOnEnable` types the text out one 16-bit unit every 0.1 s.
///
/// A language changed while the text is showing reaches it only when it is enabled
/// again: a menu switches its window off and on after storing the new language.
class TextTranslator : public Component {
 public:
  bool typeOnEnable = false;
  std::string typedText;  ///< the text being typed, copied from the label
  std::string defaultText;  ///< English, and every language without its own
  std::string spanishText;
  std::string russianText;
  std::string germanText;
  std::string italianText;
  std::string chineseText;
  std::string japaneseText;
  std::string arabicText;
  std::string koreanText;
  std::string frenchText;
  Ref<Label> textLabel;  ///< the label on this object, found on enable
  std::string languageFont = "DejaVuSans";  ///< one font for all ten: the renderer falls back per script

  void onEnable() override;
  void onDisable() override;

  void UpdateLang();
  Sequence TranslatorTyping();

  /// The text for a language index, or null outside 0..9.
  const std::string* textFor(int language) const;
  std::string* textFor(int language);

  static constexpr double kTypingDelay = 0.1;  ///< s between two typed units
};

void registerTextTranslator(TypeRegistry& registry);

}  // namespace tiptoe::game
