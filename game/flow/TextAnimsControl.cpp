#include "game/flow/TextAnimsControl.h"

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextUnits.h"

namespace tiptoe::game {

void TextAnimsControl::onEnable() {
  textLabel = getComponent<Label>();
  fullText = textLabel->getText();
  if (object().activeSelf()) TextTyping();
}

void TextAnimsControl::onDisable() { world().sequences().stopAll(*this); }

void TextAnimsControl::TextTyping() {
  // Bound to a button it may be pressed mid-typing: start over rather than type twice.
  world().sequences().stopAll(*this);
  if (!textLabel) textLabel = getComponent<Label>();  // pressed before its first enable
  typedText.clear();
  textLabel->setText("");
  startSequence(TypingSequence(fullText));
}

Sequence TextAnimsControl::TypingSequence(std::string text) {
  const std::size_t units = text_units::length(text);
  for (std::size_t typed = 1; typed <= units; ++typed) {
    // The first unit of a two-unit character adds nothing until its second one.
    typedText = text_units::prefix(text, typed);
    textLabel->setText(typedText + kCursor);
    co_await wait(charDelay);
  }
}

void registerTextAnimsControl(TypeRegistry& registry) {
  registerType<TextAnimsControl>(registry, "TextAnimsControl", [](TypeBuilder<TextAnimsControl>& t) {
    t.field("textLabel", &TextAnimsControl::textLabel);
    t.field("fullText", &TextAnimsControl::fullText);
    t.field("typedText", &TextAnimsControl::typedText);
    t.field("charDelay", &TextAnimsControl::charDelay);
    t.partner(PartnerInfo::Kind::ComponentOnSelf, "Label");
    t.op("TextTyping", &TextAnimsControl::TextTyping);
    t.validate([](const TextAnimsControl& a) {
      std::vector<std::string> problems;
      if (!(a.charDelay >= 0.0f)) problems.push_back("field \"charDelay\": must be 0 or more");
      return problems;
    });
  });
}

}  // namespace tiptoe::game
