#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextScript.h"

typedef struct _TTF_Font TTF_Font;
struct hb_face_t;

namespace tiptoe {

class Log;

/// One script run as it lies on the line.
struct TextRunLayout {
  TextScript script = TextScript::Latin;
  std::string text;
  bool rightToLeft = false;
  int x = 0;            ///< px from the line's left edge
  int width = 0;        ///< px advance
  int glyphCount = 0;   ///< glyphs after shaping (joined forms and ligatures count once)
  std::vector<char32_t> missing;  ///< code points the run's font has no glyph for
};

/// A single line of text laid out in runs, left to right as drawn.
struct TextLine {
  int width = 0;
  int height = 0;
  int ascent = 0;   ///< px from the top to the baseline
  std::vector<TextRunLayout> runs;

  int glyphCount() const;
  std::vector<char32_t> missing() const;
};

/// A rendered line: coverage 0..255 per pixel, rows from the top.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
  TextLine line;

  std::uint8_t at(int x, int y) const { return coverage[static_cast<std::size_t>(y * width + x)]; }
};

/// Text through SDL2_ttf with one font per script, found among the Debian font
/// packages: DejaVu Sans for Latin and Cyrillic (fonts-dejavu-core), Noto Sans
/// Arabic (fonts-noto-core), WenQuanYi Micro Hei for Chinese, Japanese and Korean
/// (fonts-wqy-microhei). SDL2_ttf shapes with HarfBuzz, but script and direction
/// belong to a font, so each run gets a font opened for its script; Arabic runs
/// are shaped as "Arab", right to left, which joins their letters.
///
/// A font that is missing is named once in the log and its script falls back to
/// the Latin font; a code point no chosen font has is reported once in the log and
/// in the layout, so a label with holes is never silent.
class TextRenderer {
 public:
  explicit TextRenderer(Log& log, std::filesystem::path fontRoot = "/usr/share/fonts");
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Lays out one line at `pixelSize`. With `shaping` off every run is set left to
  /// right with no script, as a renderer without shaping would: for comparison.
  TextLine layout(std::string_view text, int pixelSize, bool shaping = true);
  /// Lays out and draws one line in white coverage.
  TextBitmap render(std::string_view text, int pixelSize, bool shaping = true);

  /// The font file a script is drawn with ("" when none opened).
  std::string fontPath(TextScript script) const;
  /// Everything missing so far: fonts not found, glyphs not provided (one line each).
  const std::vector<std::string>& problems() const { return problems_; }
  /// How many distinct missing glyphs have been reported.
  int missingGlyphReports() const { return missingGlyphReports_; }

 private:
  struct FontFile {
    std::string path;
    long index = 0;
  };
  struct FontKey {
    TextScript script;
    int size;
    bool shaped;
    auto operator<=>(const FontKey&) const = default;
  };

  void chooseFonts(const std::filesystem::path& root);
  TTF_Font* font(TextScript script, int size, bool shaped);
  /// Moves what a run's font cannot draw but the Latin font can into Latin runs.
  std::vector<ScriptRun> withFallback(std::vector<ScriptRun> runs, int size, bool shaped);
  int countGlyphs(const ScriptRun& run, bool shaped);
  void reportMissing(TextScript script, char32_t cp, std::string_view text);
  void report(std::string line);

  Log& log_;
  bool ttfStarted_ = false;
  bool harfBuzzWarned_ = false;
  std::map<TextScript, FontFile> files_;
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<std::string, hb_face_t*> faces_;
  std::map<std::pair<TextScript, char32_t>, bool> reportedGlyphs_;
  std::vector<std::string> problems_;
  int missingGlyphReports_ = 0;
};

}  // namespace tiptoe
