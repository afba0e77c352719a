#pragma once
// Small OpenGL helpers shared by the world and 2D passes.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace tiptoe::gl {

/// Compiles and links a program; throws RenderError with the driver's log.
GLuint program(const char* name, const char* vertexSource, const char* fragmentSource);
/// An RGBA8 texture from rows ordered bottom to top; `repeat` tiles, else clamps.
GLuint texture(int width, int height, const std::uint8_t* rgba, bool repeat, bool mipmaps);

}  // namespace tiptoe::gl
