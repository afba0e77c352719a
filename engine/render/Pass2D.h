#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"

namespace tiptoe {

enum class HAlign { Left, Center, Right };
enum class VAlign { Bottom, Middle, Top };

struct TextStyle {
  int size = 24;                    ///< px
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  HAlign horizontal = HAlign::Center;
  VAlign vertical = VAlign::Middle;
  std::string font;                 ///< a font name to prefer (TextRenderer::fontNames); empty: each script's own
};

/// Flat drawing over the 3D picture, for the UI: filled rectangles, images and
/// text, in screen pixels (bottom-left origin, y up). Calls queue quads in order;
/// later calls draw over earlier ones. The renderer draws the queue when the frame
/// ends or a screenshot is taken.
class Pass2D {
 public:
  Pass2D(TextRenderer& text, Log& log);
  ~Pass2D();
  Pass2D(const Pass2D&) = delete;
  Pass2D& operator=(const Pass2D&) = delete;

  void fillRect(const ScreenRect& rect, Vec4 color);
  /// `uv` is (u0, v0, u1, v1) of the texture spread over the rect.
  void drawImage(const ScreenRect& rect, const Texture& texture, Vec4 tint = Vec4(1.0f),
                 Vec4 uv = {0.0f, 0.0f, 1.0f, 1.0f});
  /// One line of text placed in `rect` by the style's alignment (it may overflow the
  /// rect; it is not clipped). Returns the line's layout, with any missing glyphs.
  const TextLine& drawText(const ScreenRect& rect, std::string_view text, const TextStyle& style);
  /// The size a line of text takes, in px.
  Vec2 measureText(std::string_view text, int size, std::string_view font = {});

  /// Draws everything queued onto the bound framebuffer of `width` x `height` px.
  void flush(int width, int height);
  /// Forgets text lines not drawn for a while, so changing labels do not pile up.
  void endFrame();
  /// Draws one small quad of each kind the UI draws with (a texture clamped or
  /// repeated, with or without mip levels, sides powers of two or not; plain fills
  /// blended or not) onto the bound framebuffer, until `more` says stop (at least
  /// one a call). A software rasteriser compiles a shader variant for each kind the
  /// first time it is drawn. True once every kind has been drawn.
  bool warmUp(int width, int height, const std::function<bool()>& more);
  /// Draw calls the last flush made: quads that do not overlap share one per texture.
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };
  // Quads wait for the flush, which draws them in as few batches as their overlaps allow.
  struct Quad {
    ScreenRect rect;
    Vec4 uv;
    Vec4 color;
    unsigned texture;
    bool blend;
    int level = 0;  // draw round: after every overlapped quad of another batch
  };
  struct Batch {
    unsigned texture;
    bool blend;
    std::size_t first;
    std::size_t count;
  };
  struct CachedText {
    Texture texture;
    TextLine line;
    std::uint64_t lastUsed = 0;
  };

  void quad(const ScreenRect& rect, unsigned texture, Vec4 color, Vec4 uv);
  void batchQuads();
  CachedText& cachedText(std::string_view text, int size, const std::string& font);

  TextRenderer& text_;
  [[maybe_unused]] Log& log_;
  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned white_ = 0;
  int screenLocation_ = -1;
  unsigned plainProgram_ = 0;  // for batches of the white texture: no fetch
  int plainScreenLocation_ = -1;
  std::vector<Quad> quads_;
  std::vector<std::size_t> order_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::map<std::tuple<std::string, int, std::string>, CachedText> textCache_;
  std::uint64_t frame_ = 0;
  int drawCalls_ = 0;
  std::vector<unsigned> warmTextures_;  // made at the first warm-up
  std::size_t warmed_ = 0;              // of the warm-up's quads, drawn so far
};

}  // namespace tiptoe
