#include "engine/render/Pass2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/UiShaders.h"

namespace tiptoe {

namespace {

// Text lines not drawn for this many frames give their texture back.
constexpr std::uint64_t kTextKeepFrames = 120;

}  // namespace

Pass2D::Pass2D(TextRenderer& text, Log& log) : text_(text), log_(log) {
  const std::string vertex = detail::kDesktopVersion + std::string(detail::kUiVertex);
  const std::string fragment = detail::kDesktopVersion + std::string(detail::kUiFragment);
  const std::string plain = detail::kDesktopVersion + std::string(detail::kUiPlainFragment);
  program_ = gl::program("2D", vertex.c_str(), fragment.c_str());
  screenLocation_ = glGetUniformLocation(program_, "uScreen");
  plainProgram_ = gl::program("2D plain", vertex.c_str(), plain.c_str());
  plainScreenLocation_ = glGetUniformLocation(plainProgram_, "uScreen");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = gl::texture(1, 1, white, false, false);
}

Pass2D::~Pass2D() {
  for (auto& [key, t] : textCache_) glDeleteTextures(1, &t.texture.id);
  glDeleteTextures(1, &white_);
  if (!warmTextures_.empty()) glDeleteTextures(static_cast<GLsizei>(warmTextures_.size()), warmTextures_.data());
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
  glDeleteProgram(plainProgram_);
}

void Pass2D::quad(const ScreenRect& r, unsigned texture, Vec4 color, Vec4 uv) {
  // A filled rectangle of full opacity covers what is below it either way; blending
  // would only make the rasteriser read the picture back for nothing.
  const bool blend = texture != white_ || color.a < 1.0f;
  quads_.push_back({r, uv, color, texture, blend});
}

namespace {

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void Pass2D::batchQuads() {
  // Each draw call costs a software driver a state check and, with another texture,
  // another shader variant, while a UI alternates panels and captions. So quads are
  // drawn in rounds: a quad goes in the round after any earlier quad of another
  // batch that it overlaps, and in that quad's round when they share a batch. Quads
  // of one round and batch are then drawn together in the order they were queued:
  // every overlapping pair still draws in its queued order, and quads that do not
  // overlap may swap freely.
  for (std::size_t i = 0; i < quads_.size(); ++i) {
    Quad& q = quads_[i];
    q.level = 0;
    for (std::size_t j = 0; j < i; ++j) {
      const Quad& below = quads_[j];
      if (!overlap(q.rect, below.rect)) continue;
      const bool sameBatch = below.texture == q.texture && below.blend == q.blend;
      q.level = std::max(q.level, below.level + (sameBatch ? 0 : 1));
    }
  }
  order_.resize(quads_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    const Quad& qa = quads_[a];
    const Quad& qb = quads_[b];
    if (qa.level != qb.level) return qa.level < qb.level;
    if (qa.texture != qb.texture) return qa.texture < qb.texture;
    return qa.blend < qb.blend;
  });
  vertices_.clear();
  batches_.clear();
  for (std::size_t i : order_) {
    const Quad& q = quads_[i];
    if (batches_.empty() || batches_.back().texture != q.texture || batches_.back().blend != q.blend) {
      batches_.push_back({q.texture, q.blend, vertices_.size(), 0});
    }
    const ScreenRect& r = q.rect;
    const Vec4& uv = q.uv;
    const Vertex a{{r.x, r.y}, {uv.x, uv.y}, q.color};
    const Vertex b{{r.x + r.width, r.y}, {uv.z, uv.y}, q.color};
    const Vertex c{{r.x + r.width, r.y + r.height}, {uv.z, uv.w}, q.color};
    const Vertex d{{r.x, r.y + r.height}, {uv.x, uv.w}, q.color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    batches_.back().count += 6;
  }
}

void Pass2D::fillRect(const ScreenRect& rect, Vec4 color) { quad(rect, white_, color, {0, 0, 1, 1}); }

void Pass2D::drawImage(const ScreenRect& rect, const Texture& texture, Vec4 tint, Vec4 uv) {
  quad(rect, texture ? texture.id : white_, tint, uv);
}

Pass2D::CachedText& Pass2D::cachedText(std::string_view text, int size, const std::string& font) {
  auto key = std::tuple{std::string(text), size, font};
  auto it = textCache_.find(key);
  if (it == textCache_.end()) {
    const TextBitmap bitmap = text_.render(text, size, true, font);
    // White with the coverage as alpha, rows turned bottom to top for OpenGL.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bitmap.width * bitmap.height) * 4, 255);
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        rgba[static_cast<std::size_t>(((bitmap.height - 1 - y) * bitmap.width + x) * 4 + 3)] = bitmap.at(x, y);
      }
    }
    CachedText entry;
    entry.texture = {gl::texture(bitmap.width, bitmap.height, rgba.data(), false, false), bitmap.width, bitmap.height};
    entry.line = bitmap.line;
    it = textCache_.emplace(std::move(key), std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second;
}

const TextLine& Pass2D::drawText(const ScreenRect& rect, std::string_view text, const TextStyle& style) {
  CachedText& t = cachedText(text, style.size, style.font);
  const auto w = static_cast<float>(t.texture.width);
  const auto h = static_cast<float>(t.texture.height);
  float x = rect.x;
  if (style.horizontal == HAlign::Center) x += (rect.width - w) * 0.5f;
  if (style.horizontal == HAlign::Right) x += rect.width - w;
  float y = rect.y;
  if (style.vertical == VAlign::Middle) y += (rect.height - h) * 0.5f;
  if (style.vertical == VAlign::Top) y += rect.height - h;
  // Whole pixels keep the glyphs as sharp as SDL2_ttf drew them.
  quad({std::round(x), std::round(y), w, h}, t.texture.id, style.color, {0, 0, 1, 1});
  return t.line;
}

Vec2 Pass2D::measureText(std::string_view text, int size, std::string_view font) {
  const TextLine line = text_.layout(text, size, true, font);
  return {static_cast<float>(line.width), static_cast<float>(line.height)};
}

void Pass2D::flush(int width, int height) {
  if (quads_.empty()) return;
  batchQuads();
  drawCalls_ = static_cast<int>(batches_.size());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(plainProgram_);
  glUniform2f(plainScreenLocation_, static_cast<float>(width), static_cast<float>(height));
  glUseProgram(program_);
  glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
  unsigned currentProgram = program_;
  unsigned currentTexture = 0;
  bool blending = false;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    const unsigned program = b.texture == white_ ? plainProgram_ : program_;
    if (program != currentProgram) {
      glUseProgram(program);
      currentProgram = program;
    }
    if (b.texture != white_ && b.texture != currentTexture) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      currentTexture = b.texture;
    }
    if (b.blend != blending) {
      if (b.blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      blending = b.blend;
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  quads_.clear();
  vertices_.clear();
  batches_.clear();
}

bool Pass2D::warmUp(int width, int height, const std::function<bool()>& more) {
  if (warmTextures_.empty()) {
    // Text lines and camera pictures are clamped without mip levels, images repeat
    // with them, the pad's disc is clamped with them; the sides decide the rest.
    const std::vector<std::uint8_t> pixels(6 * 6 * 4, 255);
    for (const auto& [w, h] : {std::pair{4, 4}, {6, 4}, {4, 6}, {6, 6}}) {
      warmTextures_.push_back(gl::texture(w, h, pixels.data(), false, false));
    }
    warmTextures_.push_back(gl::texture(4, 4, pixels.data(), true, true));
    warmTextures_.push_back(gl::texture(4, 4, pixels.data(), false, true));
  }
  const std::size_t total = warmTextures_.size() + 2;  // and a plain fill, opaque and blended
  for (bool first = true; warmed_ < total && (first || more()); first = false, ++warmed_) {
    if (warmed_ < warmTextures_.size()) {
      quad({0, 0, 1, 1}, warmTextures_[warmed_], Vec4(1.0f), {0, 0, 1, 1});
    } else {
      fillRect({0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, warmed_ == warmTextures_.size() ? 1.0f : 0.5f});
    }
    flush(width, height);
  }
  return warmed_ >= total;
}

void Pass2D::endFrame() {
  ++frame_;
  for (auto it = textCache_.begin(); it != textCache_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      glDeleteTextures(1, &it->second.texture.id);
      it = textCache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tiptoe
