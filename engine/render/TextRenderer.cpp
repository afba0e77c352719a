/*
 * Turns UTF-8 labels into coverage bitmaps with SDL2_ttf, one stretch of a single script at a
 * time. The constructor starts the library and settles on a font file per script. render calls
 * layout, which splits the text into script runs, lets withFallback give each a font file, and
 * measures them end to end; render then draws the runs on one baseline. Open fonts, HarfBuzz faces
 * and looked-up font names are cached in the object, failed font opens and unknown names included,
 * so these are not reported again on the next label. Font problems are logged and collected, not
 * thrown; a library that does not start throws.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/RenderError.h"
#include "engine/ui/TextUnits.h"

namespace tiptoe {

namespace {

struct Candidate {
  const char* path;  // under the font root
  long index;
};
// Candidates stand in order of preference, and the first that opens wins. The name and package
// serve the message logged when none does.
struct ScriptFonts {
  TextScript script;
  const char* name;
  const char* package;
  std::vector<Candidate> candidates;
};

// Latin has to stay first: chooseFonts walks this table in order and can lend the Latin font just
// to scripts that come after it.
const std::vector<ScriptFonts>& fontTable() {
  static const std::vector<ScriptFonts> table = {
      {TextScript::Latin, "Latin", "fonts-dejavu-core",
       {{"truetype/dejavu/DejaVuSans.ttf", 0}, {"truetype/noto/NotoSans-Regular.ttf", 0}}},
      {TextScript::Cyrillic, "Cyrillic", "fonts-dejavu-core",
       {{"truetype/dejavu/DejaVuSans.ttf", 0}, {"truetype/noto/NotoSans-Regular.ttf", 0}}},
      {TextScript::Arabic, "Arabic", "fonts-noto-core",
       {{"truetype/noto/NotoSansArabic-Regular.ttf", 0},
        {"truetype/noto/NotoNaskhArabic-Regular.ttf", 0},
        {"truetype/dejavu/DejaVuSans.ttf", 0}}},
      {TextScript::Cjk, "Chinese, Japanese and Korean", "fonts-wqy-microhei",
       {{"truetype/wqy/wqy-microhei.ttc", 0}}},
  };
  return table;
}

// Fonts a label may name. Each draws only the scripts it is made for: DejaVu Sans
// has some Arabic letters too, but an Arabic label asking for it gets Noto's.
struct NamedFont {
  const char* name;
  const char* path;  // under the font root
  long index;
  std::vector<TextScript> scripts;
};

// A script not listed for a font sends that part of the label to the script's own font: Cyrillic
// in a label naming WenQuanYiMicroHei is drawn with the Cyrillic choice, its Latin with WenQuanYi.
const std::vector<NamedFont>& namedFontTable() {
  using S = TextScript;
  static const std::vector<NamedFont> table = {
      {"DejaVuSans", "truetype/dejavu/DejaVuSans.ttf", 0, {S::Latin, S::Cyrillic}},
      {"DejaVuSans-Bold", "truetype/dejavu/DejaVuSans-Bold.ttf", 0, {S::Latin, S::Cyrillic}},
      {"DejaVuSerif", "truetype/dejavu/DejaVuSerif.ttf", 0, {S::Latin, S::Cyrillic}},
      {"DejaVuSerif-Bold", "truetype/dejavu/DejaVuSerif-Bold.ttf", 0, {S::Latin, S::Cyrillic}},
      {"DejaVuSansMono", "truetype/dejavu/DejaVuSansMono.ttf", 0, {S::Latin, S::Cyrillic}},
      {"NotoSans", "truetype/noto/NotoSans-Regular.ttf", 0, {S::Latin, S::Cyrillic}},
      {"NotoSans-Bold", "truetype/noto/NotoSans-Bold.ttf", 0, {S::Latin, S::Cyrillic}},
      {"NotoSansArabic", "truetype/noto/NotoSansArabic-Regular.ttf", 0, {S::Arabic}},
      {"NotoSansArabic-Bold", "truetype/noto/NotoSansArabic-Bold.ttf", 0, {S::Arabic}},
      {"NotoNaskhArabic", "truetype/noto/NotoNaskhArabic-Regular.ttf", 0, {S::Arabic}},
      {"NotoKufiArabic", "truetype/noto/NotoKufiArabic-Regular.ttf", 0, {S::Arabic}},
      {"WenQuanYiMicroHei", "truetype/wqy/wqy-microhei.ttc", 0, {S::Cjk, S::Latin}},
  };
  return table;
}

// Matches the whole name, case included. The pointer stays valid, as the table is static and
// constant.
const NamedFont* findNamedFont(std::string_view name) {
  for (const NamedFont& f : namedFontTable()) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// False for an unknown name too, so callers need not check the name first.
bool madeFor(std::string_view name, TextScript script) {
  const NamedFont* f = findNamedFont(name);
  return f && std::find(f->scripts.begin(), f->scripts.end(), script) != f->scripts.end();
}

// The four-letter ISO 15924 tag that both SDL2_ttf and HarfBuzz take. font() and countGlyphs share
// it so that drawing and counting shape under the same script.
const char* harfBuzzScript(TextScript s) {
  switch (s) {
    case TextScript::Latin: return "Latn";
    case TextScript::Cyrillic: return "Cyrl";
    case TextScript::Arabic: return "Arab";
    case TextScript::Cjk: return "Hani";
  }
  return "Latn";
}

// Pads to at least four digits: 0x7C gives U+007C, 0x1F600 gives U+1F600. Even eight digits fit
// the buffer.
std::string hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// Control characters (newline and tab among them), zero-width characters and direction marks, and
// the byte order mark. A font without glyphs for these is not counted as lacking anything, so they
// neither change the font chosen nor get reported.
bool isInvisible(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF; }

}  // namespace

int TextLine::glyphCount() const {
  int n = 0;
  for (const TextRunLayout& r : runs) n += r.glyphCount;
  return n;
}

// In run order with repeats kept: a character missing twice is listed twice, although
// reportMissing logs it once.
std::vector<char32_t> TextLine::missing() const {
  std::vector<char32_t> out;
  for (const TextRunLayout& r : runs) out.insert(out.end(), r.missing.begin(), r.missing.end());
  return out;
}

TextRenderer::TextRenderer(Log& log, std::filesystem::path fontRoot) : log_(log), fontRoot_(fontRoot) {
  if (TTF_Init() != 0) throw RenderError(std::string("text: SDL2_ttf could not start: ") + TTF_GetError());
  ttfStarted_ = true;
  chooseFonts(fontRoot);
  // Reached when not even one script found a file, so this summary follows the separate line
  // chooseFonts has logged for each script.
  if (files_.empty()) {
    report("text: no font found under " + fontRoot.string() +
           " (install the Debian packages fonts-dejavu-core fonts-noto-core fonts-wqy-microhei); text will not be drawn");
  }
}

TextRenderer::~TextRenderer() {
  // Fonts must be closed before TTF_Quit shuts the library down. The cache also holds null entries
  // for fonts that failed to open, hence the check.
  for (auto& [key, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  for (auto& [path, face] : faces_) hb_face_destroy(face);
  if (ttfStarted_) TTF_Quit();
}

void TextRenderer::report(std::string line) {
  // The log gets the line first, because the next statement moves it away.
  log_.write(line);
  problems_.push_back(std::move(line));
}

// Gives each script its first candidate that opens. A script with none borrows the Latin file if
// Latin found one; otherwise it gets no entry in files_, which later lookups treat as having no
// font.
void TextRenderer::chooseFonts(const std::filesystem::path& root) {
  std::optional<FontFile> latin;
  for (const ScriptFonts& s : fontTable()) {
    std::string tried;
    for (const Candidate& c : s.candidates) {
      const std::string path = (root / c.path).string();
      // Opening at a size proves the file is a font SDL2_ttf can read, not just a file.
      if (TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, c.index)) {
        TTF_CloseFont(probe);
        files_[s.script] = {path, c.index};
        break;
      }
      tried += (tried.empty() ? "" : ", ") + path;
    }
    if (files_.count(s.script)) {
      if (s.script == TextScript::Latin) latin = files_[s.script];
      continue;
    }
    std::string line = std::string("text: no font for ") + s.name + " text: tried " + tried + " (install the Debian package " +
                       s.package + ")";
    if (latin) {
      files_[s.script] = *latin;
      line += "; using " + latin->path + " instead";
    }
    report(line);
  }
}

std::string TextRenderer::fontPath(TextScript script) const {
  auto it = files_.find(script);
  return it == files_.end() ? std::string() : it->second.path;
}

// Built from the table on the first call, and independent of which files are installed.
const std::vector<std::string>& TextRenderer::fontNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const NamedFont& f : namedFontTable()) out.emplace_back(f.name);
    return out;
  }();
  return names;
}

// Tells whether the name is in the table, not whether its file can be opened; namedFont finds that
// out.
bool TextRenderer::knowsFont(std::string_view name) { return findNamedFont(name) != nullptr; }

// Resolves a label's font name to a file, or null for an empty name, an unknown one or a file that
// does not open. Null means that each script's own font is used.
const TextRenderer::FontFile* TextRenderer::namedFont(std::string_view name) {
  if (name.empty()) return nullptr;
  // An entry without a value records an earlier failure: it returns null without probing the disk
  // or reporting again.
  if (auto it = named_.find(name); it != named_.end()) return it->second ? &*it->second : nullptr;
  std::optional<FontFile> file;
  if (const NamedFont* f = findNamedFont(name)) {
    const std::string path = (fontRoot_ / f->path).string();
    if (TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 16, f->index)) {
      TTF_CloseFont(probe);
      file = FontFile{path, f->index};
    } else {
      report("text: font \"" + std::string(name) + "\" (" + path + ") could not be opened; each script's own font draws instead");
    }
  } else {
    std::string known;
    for (const std::string& n : fontNames()) known += (known.empty() ? "" : ", ") + n;
    report("text: no font is called \"" + std::string(name) + "\" (known: " + known + "); each script's own font draws instead");
  }
  const auto it = named_.emplace(std::string(name), std::move(file)).first;
  return it->second ? &*it->second : nullptr;
}

// Picks the named font for a run only if it is made for the script, opens at this size and has
// every visible character. One missing character moves the whole run to the script's own font, so
// a word does not mix two typefaces. Null when the script has no file either.
const TextRenderer::FontFile* TextRenderer::fileFor(const FontFile* named, const std::string& name, TextScript script,
                                                    std::string_view text, int size, bool shaped) {
  if (named && madeFor(name, script)) {
    TTF_Font* f = font(named, script, size, shaped);
    bool all = f != nullptr;
    for (char32_t cp : decodeUtf8(text)) {
      if (all && !isInvisible(cp) && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) all = false;
    }
    if (all) return named;
  }
  auto own = files_.find(script);
  return own == files_.end() ? nullptr : &own->second;
}

// Opens the script's own font, ignoring any name the label gives.
TTF_Font* TextRenderer::font(TextScript script, int size, bool shaped) {
  auto file = files_.find(script);
  return font(file == files_.end() ? nullptr : &file->second, script, size, shaped);
}

// Returns the cached font, opening it on first use; null without a file or when opening fails. The
// cache owns the result, so callers must not close it. Script and shaping belong to the key
// because they are set on the font object itself: one file serving Latin and Cyrillic is opened
// once for each.
TTF_Font* TextRenderer::font(const FontFile* file, TextScript script, int size, bool shaped) {
  if (!file) return nullptr;
  FontKey key{file->path, file->index, script, size, shaped};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  {
    f = TTF_OpenFontIndex(file->path.c_str(), size, file->index);
    if (!f) {
      report("text: could not open font " + file->path + " at " + std::to_string(size) + " px: " + TTF_GetError());
    } else if (shaped) {
      const bool rtl = script == TextScript::Arabic;
      const bool ok = TTF_SetFontScriptName(f, harfBuzzScript(script)) == 0 &&
                      TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
      // The font is kept even if shaping could not be set up. The flag limits this warning to one
      // per renderer, as other sizes and scripts would fail the same way.
      if (!ok && !harfBuzzWarned_) {
        harfBuzzWarned_ = true;
        report(std::string("text: SDL2_ttf cannot shape (built without HarfBuzz?): ") + TTF_GetError() +
               "; Arabic will be drawn unjoined");
      }
    }
  }
  // Stores null after a failed open as well, so the same request is neither retried nor reported
  // again.
  fonts_[std::move(key)] = f;
  return f;
}

// Counts glyphs after shaping, which can differ from the number of characters: Arabic lam and alef
// may join into one. No pixel size is set, since only the count is read. Returns 0 when the file
// cannot be loaded.
int TextRenderer::countGlyphs(const ScriptRun& run, const FontFile& file, bool shaped) {
  // SDL2_ttf shapes with HarfBuzz but does not tell how many glyphs came out; the
  // same shaping on the same font file does.
  hb_face_t*& face = faces_[file.path + "#" + std::to_string(file.index)];
  if (!face) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.path.c_str());
    if (!blob) return 0;
    face = hb_face_create(blob, static_cast<unsigned>(file.index));
    // The face holds its own reference to the blob, so this one can go.
    hb_blob_destroy(blob);
  }
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, run.text.data(), static_cast<int>(run.text.size()), 0, -1);
  if (shaped) {
    hb_buffer_set_script(buffer, hb_script_from_string(harfBuzzScript(run.script), -1));
    hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  } else {
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);  // no script: no joining, as SDL2_ttf's default
  }
  hb_shape(font, buffer, nullptr, 0);
  const int count = static_cast<int>(hb_buffer_get_length(buffer));
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  return count;
}

// Logs a character once per script, however many labels contain it. The script's own font is the
// right one to name even if the label asked for another, since fileFor hands out a named font only
// when it has every visible character.
void TextRenderer::reportMissing(TextScript script, char32_t cp, std::string_view text) {
  if (!reportedGlyphs_.emplace(std::pair{script, cp}, true).second) return;
  ++missingGlyphReports_;
  const std::string path = fontPath(script);
  report("text: no glyph for " + hex(cp) + " in " + (path.empty() ? std::string("any font") : path) + " (in \"" +
         std::string(text) + "\")");
}

// Assigns a font file to each run, cutting a run into parts where its font lacks a character that
// the Latin font has. The result is in drawing order, left to right.
std::vector<TextRenderer::PlacedRun> TextRenderer::withFallback(std::vector<ScriptRun> runs, int size, bool shaped,
                                                                 std::string_view fontName) {
  std::vector<PlacedRun> out;
  const std::string name(fontName);
  const FontFile* named = namedFont(fontName);
  auto place = [&](ScriptRun run) {
    // Chosen before the run is moved, because the choice reads its text.
    const FontFile* file = fileFor(named, name, run.script, run.text, size, shaped);
    out.push_back({std::move(run), file});
  };
  // Used to ask whether Latin could supply a character. The borrowed part then goes through place,
  // so a font the label names for Latin can still draw it.
  TTF_Font* latin = font(TextScript::Latin, size, shaped);
  for (ScriptRun& run : runs) {
    const FontFile* ownFile = fileFor(named, name, run.script, run.text, size, shaped);
    TTF_Font* own = font(ownFile, run.script, size, shaped);
    // Nothing to borrow, or nothing to compare with: the run stays whole, possibly without a file,
    // and layout records what is missing.
    if (run.script == TextScript::Latin || !own || !latin) {
      out.push_back({std::move(run), ownFile});
      continue;
    }
    // Neutral marks ride along with the script around them, but its font may lack
    // them (a typing cursor "|" in Arabic): those stretches borrow the Latin font.
    std::vector<ScriptRun> parts;
    for (std::size_t i = 0; i < run.text.size();) {
      const std::size_t start = i;
      const auto cp = static_cast<Uint32>(text_units::next(run.text, i));
      // A character that the Latin font lacks as well stays in its run, to be reported under its
      // own script.
      const bool borrow = !isInvisible(cp) && !TTF_GlyphIsProvided32(own, cp) && TTF_GlyphIsProvided32(latin, cp);
      const TextScript script = borrow ? TextScript::Latin : run.script;
      // Neighbouring characters with the same outcome share a part, so letters that join are
      // shaped together. Borrowed parts run left to right.
      if (parts.empty() || parts.back().script != script) parts.push_back({script, "", !borrow && run.rightToLeft});
      parts.back().text.append(run.text, start, i - start);
    }
    // A right-to-left run's pieces lie on the line in the opposite order.
    if (run.rightToLeft) std::reverse(parts.begin(), parts.end());
    for (ScriptRun& p : parts) {
      if (p.script == run.script) {
        out.push_back({std::move(p), ownFile});
      } else {
        place(std::move(p));
      }
    }
  }
  return out;
}

// Measures the runs and places each where the previous one ended. Missing characters are recorded
// on their run, and a run without a font still appears in the result, with all its visible
// characters listed as missing.
TextLine TextRenderer::layout(std::string_view text, int pixelSize, bool shaping, std::string_view fontName) {
  TextLine line;
  int descent = 0;
  for (PlacedRun& placed : withFallback(splitScriptRuns(text), pixelSize, shaping, fontName)) {
    ScriptRun& run = placed.run;
    TextRunLayout r;
    r.script = run.script;
    r.rightToLeft = shaping && run.rightToLeft;
    r.x = line.width;
    if (placed.file) {
      r.fontFile = placed.file->path;
      r.fontIndex = placed.file->index;
    }
    TTF_Font* f = font(placed.file, run.script, pixelSize, shaping);
    for (char32_t cp : decodeUtf8(run.text)) {
      if (isInvisible(cp)) continue;
      if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) {
        r.missing.push_back(cp);
        reportMissing(run.script, cp, text);
      }
    }
    if (f) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0) r.width = w;
      line.ascent = std::max(line.ascent, TTF_FontAscent(f));
      // SDL2_ttf gives the descent as a negative number below the baseline: -5 counts as 5 rows
      // here.
      descent = std::max(descent, -TTF_FontDescent(f));
      run.rightToLeft = r.rightToLeft;
      r.glyphCount = countGlyphs(run, *placed.file, shaping);
    }
    line.width += r.width;
    // Moved last, since measuring and counting above still read the text.
    r.text = std::move(run.text);
    line.runs.push_back(std::move(r));
  }
  // The tallest ascent plus the deepest descent, which may come from different fonts: ascents 20
  // and 15 with descents 4 and 6 make 26 rows.
  line.height = line.ascent + descent;
  return line;
}

// Draws the laid-out runs into one byte of coverage per pixel, rows from the top. A run that has
// no font or fails to draw leaves its place blank.
TextBitmap TextRenderer::render(std::string_view text, int pixelSize, bool shaping, std::string_view fontName) {
  TextBitmap bitmap;
  bitmap.line = layout(text, pixelSize, shaping, fontName);
  const TextLine& line = bitmap.line;
  // At least one pixel each way, so an empty label still yields a valid 1 by 1 bitmap with zero
  // coverage.
  bitmap.width = std::max(line.width, 1);
  bitmap.height = std::max(line.height, 1);
  bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
  for (const TextRunLayout& r : line.runs) {
    const FontFile file{r.fontFile, r.fontIndex};
    // The same file, script, size and shaping as in layout, so this finds the very font the run
    // was measured with.
    TTF_Font* f = r.fontFile.empty() ? nullptr : font(&file, r.script, pixelSize, shaping);
    if (!f || r.text.empty()) continue;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) continue;
    // RGBA32 fixes the byte order on every platform, so alpha is the fourth byte of a pixel. The
    // text is drawn in white, and its alpha is the coverage.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) continue;
    // Runs of different fonts share one baseline.
    const int top = line.ascent - TTF_FontAscent(f);
    for (int y = 0; y < rgba->h; ++y) {
      const int ty = top + y;
      if (ty < 0 || ty >= bitmap.height) continue;
      // Steps by pitch, not by width times four, as surface rows may be padded.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        const int tx = r.x + x;
        // Glyphs can reach past the measured size; what falls outside is cut off.
        if (tx < 0 || tx >= bitmap.width) continue;
        std::uint8_t& dst = bitmap.coverage[static_cast<std::size_t>(ty * bitmap.width + tx)];
        // Keeps the stronger value where runs overlap, so the empty margin of one does not erase
        // the edge of its neighbour.
        dst = std::max(dst, row[x * 4 + 3]);
      }
    }
    SDL_FreeSurface(rgba);
  }
  return bitmap;
}

}  // namespace tiptoe
