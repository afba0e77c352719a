/*
 * Turns shader sources and pixel rows into OpenGL objects whose names the caller then owns and
 * must delete. Both program() and texture() need a context current on the calling thread. A shader
 * failure throws RenderError carrying the driver's log; texture() does not look for GL errors.
 */
#include "engine/render/detail/Gl.h"

#include "engine/render/RenderError.h"

namespace tiptoe::gl {

namespace {

GLuint compile(const char* name, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw RenderError(std::string("render: the ") + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                      " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

GLuint program(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // The program keeps attached shaders alive, so these calls only mark them, and they go away with
  // the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw RenderError(std::string("render: the ") + name + " shaders do not link: " + log);
  }
  return p;
}

// Leaves the new texture bound to GL_TEXTURE_2D and the unpack alignment at 1, which later uploads
// inherit.
GLuint texture(int width, int height, const std::uint8_t* rgba, bool repeat, bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter reads mipmaps, so without them the texture would be incomplete
    // unless this is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

}  // namespace tiptoe::gl
