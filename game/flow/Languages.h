#pragma once
#include <array>
#include <string_view>

namespace tiptoe::game {

/// One interface language: its stored "Language" index, the code level sources and
/// the system locale use for it, and the TextTranslator field that holds its text.
struct Language {
  int index;
  std::string_view code;
  std::string_view field;
  std::string_view name;  ///< in English, for messages and docs
};

/// The ten interface languages in index order. The translator's fields are declared
/// in another order (Spanish before Russian); lookups always go by index.
inline constexpr std::array<Language, 10> kLanguages{{
    {0, "en", "defaultText", "English"},
    {1, "ru", "russianText", "Russian"},
    {2, "es", "spanishText", "Spanish"},
    {3, "de", "germanText", "German"},
    {4, "it", "italianText", "Italian"},
    {5, "zh", "chineseText", "Chinese"},
    {6, "ja", "japaneseText", "Japanese"},
    {7, "ar", "arabicText", "Arabic"},
    {8, "ko", "koreanText", "Korean"},
    {9, "fr", "frenchText", "French"},
}};

}  // namespace tiptoe::game
