#include "game/flow/TextTranslator.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextUnits.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

void TextTranslator::onEnable() {
  textLabel = getComponent<Label>();
  UpdateLang();
}

void TextTranslator::onDisable() {
  // Switching only this component off must stop the typing too, or the next enable
  // would type over a sequence still running.
  world().sequences().stopAll(*this);
}

const std::string* TextTranslator::textFor(int language) const {
  return const_cast<TextTranslator*>(this)->textFor(language);
}

std::string* TextTranslator::textFor(int language) {
  switch (language) {
    case 0: return &defaultText;
    case 1: return &russianText;
    case 2: return &spanishText;
    case 3: return &germanText;
    case 4: return &italianText;
    case 5: return &chineseText;
    case 6: return &japaneseText;
    case 7: return &arabicText;
    case 8: return &koreanText;
    case 9: return &frenchText;
    default: return nullptr;
  }
}

void TextTranslator::UpdateLang() {
  if (!textLabel) textLabel = getComponent<Label>();  // called before its first enable
  const int language = world().services().get<PreferenceStore>().getInt(prefkeys::kLanguage);
  if (const std::string* text = textFor(language)) {
    textLabel->font = languageFont;
    textLabel->setText(*text);
  }
  if (typeOnEnable) {
    // Called again while typing (a scene may bind it), the new typing replaces the old.
    world().sequences().stopAll(*this);
    typedText = textLabel->getText();
    textLabel->setText("");
    startSequence(TranslatorTyping());
  }
}

Sequence TextTranslator::TranslatorTyping() {
  // The text as it stood when typing began; typedText may be changed meanwhile.
  const std::string text = typedText;
  const std::size_t units = text_units::length(text);
  for (std::size_t typed = 1; typed <= units; ++typed) {
    // A character of two units shows once both are typed, never as half of itself.
    textLabel->setText(text_units::prefix(text, typed));
    co_await wait(kTypingDelay);
  }
}

void registerTextTranslator(TypeRegistry& registry) {
  registerType<TextTranslator>(registry, "TextTranslator", [](TypeBuilder<TextTranslator>& t) {
    t.field("typeOnEnable", &TextTranslator::typeOnEnable);
    t.field("typedText", &TextTranslator::typedText);
    t.field("defaultText", &TextTranslator::defaultText);
    t.field("spanishText", &TextTranslator::spanishText);
    t.field("russianText", &TextTranslator::russianText);
    t.field("germanText", &TextTranslator::germanText);
    t.field("italianText", &TextTranslator::italianText);
    t.field("chineseText", &TextTranslator::chineseText);
    t.field("japaneseText", &TextTranslator::japaneseText);
    t.field("arabicText", &TextTranslator::arabicText);
    t.field("koreanText", &TextTranslator::koreanText);
    t.field("frenchText", &TextTranslator::frenchText);
    t.field("textLabel", &TextTranslator::textLabel);
    t.field("languageFont", &TextTranslator::languageFont);
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "Label");
    t.op("UpdateLang", &TextTranslator::UpdateLang);
    t.op("TranslatorTyping", &TextTranslator::TranslatorTyping);
  });
}

}  // namespace tiptoe::game
