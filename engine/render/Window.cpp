/*
 * Opens an SDL window with an OpenGL 3.3 core context and keeps its size in step with what the
 * window system does. The constructor starts the video driver, sets the context attributes, then
 * creates window and context; a step that fails undoes the earlier ones before it throws.
 * Fullscreen changes go through SDL first, and on X11 without a window manager the size is then
 * sent to the X server directly. The windowed size is remembered so that leaving fullscreen can
 * restore it.
 */
#include "engine/render/Window.h"

#include <epoxy/gl.h>
// epoxy first: SDL's GL header must not declare the functions epoxy dispatches.
#include <SDL.h>
#include <SDL_syswm.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#endif

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/RenderError.h"

namespace tiptoe {

namespace {

std::string glString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  // glGetString can return null, and building a std::string from null is undefined.
  return s ? s : "?";
}

// SDL's own idea of the window's size follows its requests. On X11 a fullscreen
// request is carried out by the window manager; with none running (Xvfb, a kiosk)
// it never happens, yet SDL reports the display's size, and a picture drawn at that
// size comes out cropped. So the window system is asked what it really did.
struct X11Window {
#ifdef SDL_VIDEO_DRIVER_X11
  Display* display = nullptr;
  ::Window window = 0;
#endif
};

std::optional<X11Window> x11Of(SDL_Window* w) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  // SDL requires the caller's version in the struct before the query.
  SDL_VERSION(&info.version);
  // SDL built with X11 support may still run on another driver such as Wayland, so this is checked
  // at run time.
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
#else
  (void)w;
  return std::nullopt;
#endif
}

#ifdef SDL_VIDEO_DRIVER_X11
bool hasWindowManager(Display* display) {
  // True asks for the atom only if it already exists. If nobody has created it, no window manager
  // can have set the property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &left, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  // Xlib may hand back a buffer even when the type or count does not fit, so it is freed whatever
  // `found` says.
  if (data) XFree(data);
  return found;
}
#endif

}  // namespace

Window::Window(const WindowSettings& settings, Log& log) : log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    throw RenderError(std::string("window: no video driver could start (DISPLAY is ") + (display ? display : "not set") +
                      "): " + SDL_GetError() + "; run under a display, xvfb-run, or use --headless");
  }
  driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
  log_.write("window: video driver " + driver_);

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (!window_) {
    // The message is copied first, because the clean-up call may replace SDL's last error.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("window: could not open a " + std::to_string(settings.width) + "x" +
                      std::to_string(settings.height) + " OpenGL window with the " + driver_ + " driver: " + why);
  }
  fullscreen_ = settings.fullscreen;
  // A window that opens in fullscreen also needs a size to go back to, so the requested one is
  // kept.
  windowedSize_ = {settings.width, settings.height};
  if (fullscreen_) enforceSize();
  context_ = SDL_GL_CreateContext(window_);
  // epoxy gives the version as major times ten plus minor, so 33 means 3.3. OpenGL ES is turned
  // down even with a high enough number.
  if (!context_ || epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    // The reason is built before the context goes, since glGetString needs it. The destructor does
    // not run for a constructor that throws, so everything is released here by hand.
    const std::string why = context_ ? "the context offers only " + glString(GL_VERSION) : SDL_GetError();
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("window: OpenGL 3.3 core is not available (" + why +
                      "); install Mesa (libgl1-mesa-dri) or update the graphics driver");
  }
  glDescription_ = glString(GL_VENDOR) + ", " + glString(GL_RENDERER) + ", " + glString(GL_VERSION);
  log_.write("window: OpenGL " + glDescription_);
  // The swap interval belongs to the current context, so this has to follow its creation.
  setVsync(settings.vsync);
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Prefers the size the X server reports; on other drivers, or if the query fails, SDL's drawable
// size is used.
glm::ivec2 Window::onScreenSize() const {
#ifdef SDL_VIDEO_DRIVER_X11
  if (const auto x = x11Of(window_)) {
    XWindowAttributes a;
    if (XGetWindowAttributes(x->display, x->window, &a)) return {a.width, a.height};
  }
#endif
  return drawableSize();
}

void Window::enforceSize() {
#ifdef SDL_VIDEO_DRIVER_X11
  const auto x = x11Of(window_);
  // A running window manager carries out the requests itself, so the size is forced only when
  // there is none.
  if (!x || hasWindowManager(x->display)) return;
  if (fullscreen_) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &r) != 0) return;
    XMoveResizeWindow(x->display, x->window, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  } else {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    XResizeWindow(x->display, x->window, static_cast<unsigned>(w), static_cast<unsigned>(h));
  }
  // Waits until the server has handled the resize, so a size query right after sees the result.
  // False leaves queued events in place for SDL.
  XSync(x->display, False);
#endif
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::setVsync(bool on) {
  // Adaptive first, then plain; a driver that refuses both simply runs unsynced.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Only a refused request to switch vsync on is logged, not one to switch it off.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) log_.write("window: vsync is not available: " + std::string(SDL_GetError()));
}

void Window::setFullscreen(bool on) {
  // Saved only on the way from windowed to fullscreen; a repeated request would otherwise store
  // the display's size.
  if (on && !fullscreen_) SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
  // If SDL refuses, `fullscreen_` stays as it was and nothing is resized.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = on;
  // Back to the size from before; without a window manager SDL would keep the display's.
  if (!on && windowedSize_.x > 0) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
  // Comes last because it reads `fullscreen_` and, when windowed, the size SDL was just given.
  enforceSize();
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace tiptoe
