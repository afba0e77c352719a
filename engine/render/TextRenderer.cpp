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
struct ScriptFonts {
  TextScript script;
  const char* name;
  const char* package;
  std::vector<Candidate> candidates;
};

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

const char* harfBuzzScript(TextScript s) {
  switch (s) {
    case TextScript::Latin: return "Latn";
    case TextScript::Cyrillic: return "Cyrl";
    case TextScript::Arabic: return "Arab";
    case TextScript::Cjk: return "Hani";
  }
  return "Latn";
}

std::string hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

bool isInvisible(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF; }

}  // namespace

int TextLine::glyphCount() const {
  int n = 0;
  for (const TextRunLayout& r : runs) n += r.glyphCount;
  return n;
}

std::vector<char32_t> TextLine::missing() const {
  std::vector<char32_t> out;
  for (const TextRunLayout& r : runs) out.insert(out.end(), r.missing.begin(), r.missing.end());
  return out;
}

TextRenderer::TextRenderer(Log& log, std::filesystem::path fontRoot) : log_(log) {
  if (TTF_Init() != 0) throw RenderError(std::string("text: SDL2_ttf could not start: ") + TTF_GetError());
  ttfStarted_ = true;
  chooseFonts(fontRoot);
  if (files_.empty()) {
    report("text: no font found under " + fontRoot.string() +
           " (install the Debian packages fonts-dejavu-core fonts-noto-core fonts-wqy-microhei); text will not be drawn");
  }
}

TextRenderer::~TextRenderer() {
  for (auto& [key, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  for (auto& [path, face] : faces_) hb_face_destroy(face);
  if (ttfStarted_) TTF_Quit();
}

void TextRenderer::report(std::string line) {
  log_.write(line);
  problems_.push_back(std::move(line));
}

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

TTF_Font* TextRenderer::font(TextScript script, int size, bool shaped) {
  const FontKey key{script, size, shaped};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (auto file = files_.find(script); file != files_.end()) {
    f = TTF_OpenFontIndex(file->second.path.c_str(), size, file->second.index);
    if (!f) {
      report("text: could not open font " + file->second.path + " at " + std::to_string(size) + " px: " + TTF_GetError());
    } else if (shaped) {
      const bool rtl = script == TextScript::Arabic;
      const bool ok = TTF_SetFontScriptName(f, harfBuzzScript(script)) == 0 &&
                      TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
      if (!ok && !harfBuzzWarned_) {
        harfBuzzWarned_ = true;
        report(std::string("text: SDL2_ttf cannot shape (built without HarfBuzz?): ") + TTF_GetError() +
               "; Arabic will be drawn unjoined");
      }
    }
  }
  fonts_[key] = f;
  return f;
}

int TextRenderer::countGlyphs(const ScriptRun& run, bool shaped) {
  // SDL2_ttf shapes with HarfBuzz but does not tell how many glyphs came out; the
  // same shaping on the same font file does.
  auto file = files_.find(run.script);
  if (file == files_.end()) return 0;
  hb_face_t*& face = faces_[file->second.path];
  if (!face) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file->second.path.c_str());
    if (!blob) return 0;
    face = hb_face_create(blob, static_cast<unsigned>(file->second.index));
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

void TextRenderer::reportMissing(TextScript script, char32_t cp, std::string_view text) {
  if (!reportedGlyphs_.emplace(std::pair{script, cp}, true).second) return;
  ++missingGlyphReports_;
  const std::string path = fontPath(script);
  report("text: no glyph for " + hex(cp) + " in " + (path.empty() ? std::string("any font") : path) + " (in \"" +
         std::string(text) + "\")");
}

std::vector<ScriptRun> TextRenderer::withFallback(std::vector<ScriptRun> runs, int size, bool shaped) {
  std::vector<ScriptRun> out;
  TTF_Font* latin = font(TextScript::Latin, size, shaped);
  for (ScriptRun& run : runs) {
    TTF_Font* own = font(run.script, size, shaped);
    if (run.script == TextScript::Latin || !own || !latin) {
      out.push_back(std::move(run));
      continue;
    }
    // Neutral marks ride along with the script around them, but its font may lack
    // them (a typing cursor "|" in Arabic): those stretches borrow the Latin font.
    std::vector<ScriptRun> parts;
    for (std::size_t i = 0; i < run.text.size();) {
      const std::size_t start = i;
      const auto cp = static_cast<Uint32>(text_units::next(run.text, i));
      const bool borrow = !isInvisible(cp) && !TTF_GlyphIsProvided32(own, cp) && TTF_GlyphIsProvided32(latin, cp);
      const TextScript script = borrow ? TextScript::Latin : run.script;
      if (parts.empty() || parts.back().script != script) parts.push_back({script, "", !borrow && run.rightToLeft});
      parts.back().text.append(run.text, start, i - start);
    }
    // A right-to-left run's pieces lie on the line in the opposite order.
    if (run.rightToLeft) std::reverse(parts.begin(), parts.end());
    for (ScriptRun& p : parts) out.push_back(std::move(p));
  }
  return out;
}

TextLine TextRenderer::layout(std::string_view text, int pixelSize, bool shaping) {
  TextLine line;
  int descent = 0;
  for (ScriptRun& run : withFallback(splitScriptRuns(text), pixelSize, shaping)) {
    TextRunLayout r;
    r.script = run.script;
    r.rightToLeft = shaping && run.rightToLeft;
    r.x = line.width;
    TTF_Font* f = font(run.script, pixelSize, shaping);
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
      descent = std::max(descent, -TTF_FontDescent(f));
      run.rightToLeft = r.rightToLeft;
      r.glyphCount = countGlyphs(run, shaping);
    }
    line.width += r.width;
    r.text = std::move(run.text);
    line.runs.push_back(std::move(r));
  }
  line.height = line.ascent + descent;
  return line;
}

TextBitmap TextRenderer::render(std::string_view text, int pixelSize, bool shaping) {
  TextBitmap bitmap;
  bitmap.line = layout(text, pixelSize, shaping);
  const TextLine& line = bitmap.line;
  bitmap.width = std::max(line.width, 1);
  bitmap.height = std::max(line.height, 1);
  bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
  for (const TextRunLayout& r : line.runs) {
    TTF_Font* f = font(r.script, pixelSize, shaping);
    if (!f || r.text.empty()) continue;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) continue;
    // Runs of different fonts share one baseline.
    const int top = line.ascent - TTF_FontAscent(f);
    for (int y = 0; y < rgba->h; ++y) {
      const int ty = top + y;
      if (ty < 0 || ty >= bitmap.height) continue;
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        const int tx = r.x + x;
        if (tx < 0 || tx >= bitmap.width) continue;
        std::uint8_t& dst = bitmap.coverage[static_cast<std::size_t>(ty * bitmap.width + tx)];
        dst = std::max(dst, row[x * 4 + 3]);
      }
    }
    SDL_FreeSurface(rgba);
  }
  return bitmap;
}

}  // namespace tiptoe
