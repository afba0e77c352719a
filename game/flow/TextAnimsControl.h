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

/// A typewriter on the label of its object: each enable clears the label and types
/// what it showed back one 16-bit unit every `charDelay` s, with a "|" cursor behind
/// the last typed character that stays once the text is complete.
///
/// The text is taken from the label at every enable, so an effect switched off
/// mid-typing types what the label showed then (cursor included) the next time.
class TextAnimsControl : public Component {
 public:
  Ref<Label> textLabel;  ///< the label on this object, found on enable
  std::string fullText;   ///< the label's text at the last enable
  std::string typedText;  ///< what is typed so far (whole characters)
  float charDelay = 0.4f;  ///< s between two typed units

  void onEnable() override;
  void onDisable() override;

  void TextTyping();
  Sequence TypingSequence(std::string text);

  static constexpr const char* kCursor = "|";
};

void registerTextAnimsControl(TypeRegistry& registry);

}  // namespace tiptoe::game
