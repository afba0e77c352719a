#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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
  std::string fontFile; ///< the font file the run is drawn with ("" when none opened)
  long fontIndex = 0;   ///< the face in that file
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
///
/// A text may ask for a font by name (a label's font, see fontNames()). The named
/// font draws the runs of the scripts it is made for, when it has all their glyphs;
/// every other run keeps its script's font, so a Latin title font never turns
/// Chinese into holes. An unknown name is reported once and changes nothing.
class TextRenderer {
 public:
  explicit TextRenderer(Log& log, std::filesystem::path fontRoot = "/usr/share/fonts");
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Lays out one line at `pixelSize`. With `shaping` off every run is set left to
  /// right with no script, as a renderer without shaping would: for comparison.
  /// `font` names the font to prefer (empty: each script's own).
  TextLine layout(std::string_view text, int pixelSize, bool shaping = true, std::string_view font = {});
  /// Lays out and draws one line in white coverage.
  TextBitmap render(std::string_view text, int pixelSize, bool shaping = true, std::string_view font = {});

  /// The font names a text may ask for, each with the Debian package it comes from.
  static const std::vector<std::string>& fontNames();
  static bool knowsFont(std::string_view name);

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
    std::string path;
    long index;
    TextScript script;
    int size;
    bool shaped;
    auto operator<=>(const FontKey&) const = default;
  };
  struct PlacedRun {
    ScriptRun run;
    const FontFile* file = nullptr;
  };

  void chooseFonts(const std::filesystem::path& root);
  TTF_Font* font(TextScript script, int size, bool shaped);
  TTF_Font* font(const FontFile* file, TextScript script, int size, bool shaped);
  /// The named font when it is made for the script and has every glyph of `text`,
  /// otherwise the script's own.
  const FontFile* fileFor(const FontFile* named, const std::string& name, TextScript script, std::string_view text,
                          int size, bool shaped);
  const FontFile* namedFont(std::string_view name);
  /// Moves what a run's font cannot draw but the Latin font can into Latin runs.
  std::vector<PlacedRun> withFallback(std::vector<ScriptRun> runs, int size, bool shaped, std::string_view fontName);
  int countGlyphs(const ScriptRun& run, const FontFile& file, bool shaped);
  void reportMissing(TextScript script, char32_t cp, std::string_view text);
  void report(std::string line);

  Log& log_;
  bool ttfStarted_ = false;
  bool harfBuzzWarned_ = false;
  std::filesystem::path fontRoot_;
  std::map<TextScript, FontFile> files_;
  std::map<std::string, std::optional<FontFile>, std::less<>> named_;
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<std::string, hb_face_t*> faces_;
  std::map<std::pair<TextScript, char32_t>, bool> reportedGlyphs_;
  std::vector<std::string> problems_;
  int missingGlyphReports_ = 0;
};

}  // namespace tiptoe
