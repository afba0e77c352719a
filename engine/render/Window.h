#pragma once
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace tiptoe {

class Log;

struct WindowSettings {
  std::string title = "Tiptoe";
  int width = 1280;   ///< px
  int height = 720;   ///< px
  bool resizable = true;
  bool vsync = true;
  bool fullscreen = false;
};

/// The game's window with its OpenGL 3.3 core context, made current on the calling
/// thread. Without a display SDL may pick its offscreen driver; the driver in use
/// is logged either way, so a screenshot run says what it drew with.
class Window {
 public:
  /// Throws RenderError naming what is missing: no video driver or display, no
  /// OpenGL 3.3 core context.
  Window(const WindowSettings& settings, Log& log);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  /// Pixels of the drawable area (what the Screen service should hold).
  glm::ivec2 drawableSize() const;
  void setSize(int width, int height);
  void setVsync(bool on);
  /// Fullscreen on the window's display, or back to the size it had before.
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  /// The size the window system gives the window, in pixels; what drawableSize()
  /// must agree with after every change.
  glm::ivec2 onScreenSize() const;
  /// Shows what was drawn this frame.
  void swap();

  const std::string& videoDriver() const { return driver_; }
  /// "vendor, renderer, version" of the OpenGL implementation.
  const std::string& glDescription() const { return glDescription_; }

 private:
  /// Carries out a size SDL asked for where nobody else will (see Window.cpp).
  void enforceSize();

  SDL_Window* window_ = nullptr;
  glm::ivec2 windowedSize_{0};
  void* context_ = nullptr;
  bool fullscreen_ = false;
  std::string driver_;
  std::string glDescription_;
  Log& log_;
};

}  // namespace tiptoe
