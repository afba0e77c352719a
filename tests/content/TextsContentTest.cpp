// Every text a player reads in what the game ships exists in all ten languages, and
// no language is left in English or in another language's script.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextUnits.h"
#include "game/flow/Languages.h"
#include "game/flow/TextTranslator.h"
#include "tests/content/ShippedTexts.h"

namespace tiptoe::game::test {
namespace {

// Words that are the same in English and in that language (kept to real words).
const std::set<std::pair<std::string, std::string>> kSameAsEnglish = {{"fr", "Options"}, {"de", "Gold"}};
// Names a label may show as they are in every language.
// The game's name, and each language's own name on its button in the options: the same
// for every player.
const std::set<std::string> kNames = {"Tiptoe", "TIPTOE", "English", "Русский", "Español", "Deutsch", "Italiano",
                                      "中文", "日本語", "العربية", "한국어", "Français"};

enum Script { kLatin = 1, kCyrillic = 2, kHan = 4, kKana = 8, kHangul = 16, kArabic = 32 };

int scriptsOf(const std::string& text) {
  int found = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = text_units::next(text, i);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7)) found |= kLatin;
    else if (c >= 0x400 && c <= 0x4FF) found |= kCyrillic;
    else if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) found |= kHan;
    else if (c >= 0x3040 && c <= 0x30FF) found |= kKana;
    else if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF)) found |= kHangul;
    else if (c >= 0x600 && c <= 0x6FF) found |= kArabic;
  }
  return found;
}

/// What is wrong with one language's text, or "".
std::string checkLanguage(const Language& l, const std::string& text, const std::string& english) {
  if (text.empty()) return "no " + std::string(l.name) + " text";
  const int s = scriptsOf(text);
  const std::string quoted = " (\"" + text + "\")";
  if (l.index != 0 && text == english && !kSameAsEnglish.count({std::string(l.code), text})) {
    return std::string(l.name) + " is still English" + quoted;
  }
  const std::string lang(l.code);
  auto need = [&](int script, const char* what) {
    return (s & script) ? std::string() : std::string(l.name) + " has no " + what + quoted;
  };
  if (lang == "ru") return need(kCyrillic, "Cyrillic letters");
  if (lang == "zh") return (s & (kKana | kHangul)) ? "Chinese holds Japanese or Korean letters" + quoted : need(kHan, "Chinese characters");
  if (lang == "ja") return need(kKana | kHan, "Japanese letters");
  if (lang == "ko") return need(kHangul, "Hangul");
  if (lang == "ar") return need(kArabic, "Arabic letters");
  if (s & ~kLatin) return std::string(l.name) + " holds letters of another script" + quoted;
  return need(kLatin, "letters");
}

std::vector<std::string> problemsOf(const ShippedLabel& shipped) {
  const std::string& shown = shipped.label->getText();
  const TextTranslator* t = shipped.translator;
  if (!t) {
    // Empty, a number, a name: set by code or the same for everyone.
    if (shown.empty() || scriptsOf(shown) == 0 || kNames.count(shown)) return {};
    return {"\"" + shown + "\" has no TextTranslator"};
  }
  bool any = false;
  for (const Language& l : kLanguages) any = any || !t->textFor(l.index)->empty();
  // A template's empty text that each level fills in through its own texts.
  if (!any && shown.empty()) return {};
  std::vector<std::string> problems;
  if (shown != t->defaultText) problems.push_back("the label shows \"" + shown + "\", its English text is \"" + t->defaultText + "\"");
  if (kNames.count(t->defaultText)) return problems;
  for (const Language& l : kLanguages) {
    std::string p = checkLanguage(l, *t->textFor(l.index), t->defaultText);
    if (!p.empty()) problems.push_back(std::move(p));
  }
  return problems;
}

TEST(ShippedTexts, EveryTextOnScreenHasAllTenLanguagesAndNoneIsLeftInEnglish) {
  const ShippedTexts shipped;
  ASSERT_TRUE(shipped.problems().empty()) << shipped.problems().front();
  ASSERT_GT(shipped.labels().size(), 30u) << "the gameplay screen alone has more labels";
  std::set<std::string> problems;  // the template's texts repeat in every level
  int translated = 0;
  for (const ShippedLabel& l : shipped.labels()) {
    translated += l.translator != nullptr;
    for (const std::string& p : problemsOf(l)) problems.insert(l.where + ": " + p);
  }
  for (const auto& [where, disc] : shipped.namedDiscs()) {
    bool captioned = false;
    for (const Object* child : disc->children()) captioned = captioned || child->getComponent<Label>();
    if (!captioned) problems.insert(where + ": an on-screen button shows its English name; give it a caption label");
  }
  EXPECT_GT(translated, 20);
  std::string all;
  for (const std::string& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):" << all;
}

TEST(ShippedTexts, TheCheckCatchesMissingEnglishAndForeignTexts) {
  // A few wrong texts through the same rules, so a rule that lets everything pass shows.
  const Language& ru = kLanguages[1];
  const Language& zh = kLanguages[5];
  const Language& fr = kLanguages[9];
  EXPECT_NE(checkLanguage(ru, "Options", "Options"), "");
  EXPECT_NE(checkLanguage(ru, "", "Options"), "");
  EXPECT_NE(checkLanguage(zh, "オプション", "Options"), "");
  EXPECT_NE(checkLanguage(kLanguages[2], "Настройки", "Options"), "");
  EXPECT_EQ(checkLanguage(fr, "Options", "Options"), "") << "the same word in French";
  EXPECT_NE(checkLanguage(fr, "Run", "Run"), "");
  EXPECT_EQ(checkLanguage(ru, "Настройки", "Options"), "");
  EXPECT_EQ(checkLanguage(kLanguages[7], "الخيارات", "Options"), "");
}

}  // namespace
}  // namespace tiptoe::game::test
