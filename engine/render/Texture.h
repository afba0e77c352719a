#pragma once

namespace tiptoe {

/// A picture on the graphics card: an image file, a rendered text line or a
/// camera's render target. Texture coordinates (0, 0) are its bottom-left corner.
/// The renderer owns it; a handle stays valid until the renderer goes.
struct Texture {
  unsigned id = 0;   ///< OpenGL texture name
  int width = 0;     ///< px
  int height = 0;    ///< px

  explicit operator bool() const { return id != 0; }
};

/// A rectangle on screen in pixels, (x, y) its bottom-left corner, y up: the same
/// frame as screen points (see Screen).
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace tiptoe
