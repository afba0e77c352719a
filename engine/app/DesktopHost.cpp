#include "engine/app/DesktopHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/app/DesktopCover.h"
#include "engine/app/DesktopInput.h"
#include "engine/app/GameSession.h"
#include "engine/app/InputScriptPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiCanvas.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneData.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/RenderSettings.h"

namespace tiptoe {

namespace {
constexpr double kPrepareAheadMs = 6.0;
// A shader variant the driver finds in its disk cache takes a few ms to draw first,
// one it has to compile 30-160 ms on a busy machine: the warm-up starts no further
// one once this much of the frame is gone, so each loading frame meets at most one.
constexpr double kWarmUpMs = 1.0;

void collectFogModes(const ObjectDesc& d, std::vector<int>& out) {
  const auto note = [&out](const Json& fields) {
    const auto it = fields.find("fogMode");
    if (it == fields.end() || !it->is_string()) return;
    for (const auto& [mode, name] : kFogModeNames) {
      if (name == it->get<std::string>()) out.push_back(static_cast<int>(mode));
    }
  };
  for (const ComponentDesc& c : d.components) {
    if (c.type && c.type->name == "RenderSettings") note(c.fields);
  }
  if (d.instanceOf) collectFogModes(d.instanceOf->root(), out);
  for (const OverrideDesc& o : d.overrides) {
    if (o.type && o.type->name == "RenderSettings") note(o.fields);
  }
  for (const ObjectDesc& child : d.children) collectFogModes(child, out);
}

/// The fog modes a scene's render settings ask for; none without render settings.
std::vector<int> fogModesOf(const SceneData& scene) {
  std::vector<int> out;
  for (const ObjectDesc& root : scene.roots) collectFogModes(root, out);
  return out;
}

/// What the loader's thread found about the scene being prepared, for the main thread.
struct IncomingScene {
  std::mutex mutex;
  std::vector<int> fogModes;
};
}  // namespace

namespace {

constexpr int kDone = 0;
constexpr int kBadFile = 2;
constexpr int kRunFailed = 3;
constexpr int kNoFrontEnd = 4;
// The longest frame the game is told about: after a stall (a drag of the window, a
// debugger) the world moves on by this much, not by the whole pause.
constexpr double kMaxFrame = 0.1;

class LogToStream {
 public:
  LogToStream(Log& log, std::ostream& err)
      : log_(log), id_(log.addSink([&err](std::string_view line) { err << line << '\n'; })) {}
  ~LogToStream() { log_.removeSink(id_); }
  LogToStream(const LogToStream&) = delete;
  LogToStream& operator=(const LogToStream&) = delete;

 private:
  Log& log_;
  int id_;
};

/// Frame times shown on F3, averaged so the numbers can be read.
class FrameOverlay {
 public:
  void add(double frame, double update, double draw) {
    constexpr double kKeep = 0.9;
    frame_ = frame_ * kKeep + frame * (1.0 - kKeep);
    update_ = update_ * kKeep + update * (1.0 - kKeep);
    draw_ = draw_ * kKeep + draw * (1.0 - kKeep);
  }

  void draw(Pass2D& p, const UiCanvasFit& fit, const RenderStats& render, const UiDrawStats& ui) const {
    char lines[3][96];
    std::snprintf(lines[0], sizeof lines[0], "%.2f ms  %.0f fps", frame_ * 1e3, frame_ > 0.0 ? 1.0 / frame_ : 0.0);
    std::snprintf(lines[1], sizeof lines[1], "update %.2f ms  draw %.2f ms", update_ * 1e3, draw_ * 1e3);
    std::snprintf(lines[2], sizeof lines[2], "%d meshes  %d draw calls  %d widgets", render.meshesDrawn, render.drawCalls,
                  ui.widgets);
    const float px = std::max(12.0f, std::round(14.0f * fit.scale));
    const float lineH = std::round(px * 1.3f);
    const float top = static_cast<float>(fit.pixelsHigh);
    p.fillRect({0.0f, top - lineH * 3.0f - 8.0f, px * 20.0f, lineH * 3.0f + 8.0f}, {0.0f, 0.0f, 0.0f, 0.65f});
    for (int i = 0; i < 3; ++i) {
      p.drawText({6.0f, top - 4.0f - lineH * static_cast<float>(i + 1), px * 20.0f, lineH}, lines[i],
                 {static_cast<int>(px), {0.8f, 1.0f, 0.8f, 1.0f}, HAlign::Left, VAlign::Middle});
    }
  }

 private:
  double frame_ = 1.0 / 60.0, update_ = 0.0, draw_ = 0.0;
};

/// What a picture that is meant to show the game lacked: textures of meshes and
/// sprites, fonts, glyphs. Empty when everything was there.
std::vector<std::string> missingPieces(World& world, Renderer& renderer, const UiRenderer& ui) {
  std::vector<std::string> out;
  auto note = [&out](std::string s) {
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
  };
  for (Object* o : world.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    const MeshRenderer* m = o->getComponent<MeshRenderer>();
    if (m && m->isLive() && !m->texture.empty() && !renderer.texture(m->texture)) {
      note("texture " + m->texture + " (MeshRenderer on \"" + o->path() + "\")");
    }
  }
  for (const std::string& s : ui.missingSprites()) note("sprite " + s);
  for (const std::string& p : renderer.text().problems()) note(p);
  if (ui.stats().missingGlyphs > 0) note(std::to_string(ui.stats().missingGlyphs) + " label(s) with glyphs no font has");
  return out;
}

/// SDL's game controller support for as long as the run lasts; without it the game
/// still plays on keyboard and mouse.
class GamepadSupport {
 public:
  explicit GamepadSupport(Log& log) : on_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!on_) log.write(std::string("input: no gamepad support: ") + SDL_GetError());
  }
  ~GamepadSupport() {
    if (on_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  GamepadSupport(const GamepadSupport&) = delete;
  GamepadSupport& operator=(const GamepadSupport&) = delete;

 private:
  bool on_;
};

struct HostServices {
  Screen* screen = nullptr;
  UiScreen* canvas = nullptr;
  UiSystem* ui = nullptr;
  InputService* input = nullptr;
  AudioSystem* audio = nullptr;
};

/// A left click on the cover's close button, or a closing key or pad button, asks it to close.
bool coverClicked(const SDL_Event& e, const DesktopCover& cover, Window& window) {
  if (closesCover(e)) return true;
  if (e.type != SDL_MOUSEBUTTONUP || e.button.button != SDL_BUTTON_LEFT) return false;
  // Mouse positions are in window points; the drawable may have more pixels.
  int w = 0, h = 0;
  SDL_GetWindowSize(window.sdl(), &w, &h);
  const glm::ivec2 drawable = window.drawableSize();
  const float sx = w > 0 ? static_cast<float>(drawable.x) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(drawable.y) / static_cast<float>(h) : 1.0f;
  return cover.hitsClose(static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy);
}

}  // namespace

int runDesktop(const HostOptions& options, const ModuleList& modules, std::ostream& err) {
  InputScriptPlayer script;
  if (std::string error; !script.load(options.input, error)) {
    err << "tiptoe: " << error << '\n';
    return kBadFile;
  }
  std::unique_ptr<GameSession> session;
  try {
    session = std::make_unique<GameSession>(
        modules, SessionConfig{options.assets, options.prefs.value_or(PreferenceStore::defaultFile()), options.seed, false,
                                options.settings.value_or(std::filesystem::path())});
  } catch (const SceneError& e) {
    for (const std::string& p : e.problems()) err << "tiptoe: " << p << '\n';
    return kBadFile;
  }
  World& world = session->world();
  LogToStream logSink(world.log(), err);
  auto sceneSwapped = std::make_shared<bool>(false);
  // What a background load has read goes onto the GPU and through the sound decoder a
  // few milliseconds a frame while the loading screen still draws; the new scene swaps
  // in once all of it is there, so its first frames do not wait for it.
  // Then the draw states the level will use are drawn once each, so the driver has
  // compiled them before the level's first frame.
  Renderer* gpu = nullptr;
  AudioBackend* sound = nullptr;
  auto incoming = std::make_shared<IncomingScene>();
  session->scenes().addPreparedHook([incoming](const SceneData& scene) {
    std::vector<int> fog = fogModesOf(scene);
    const std::lock_guard<std::mutex> lock(incoming->mutex);
    incoming->fogModes = std::move(fog);
  });
  // Asked by the scene manager and by the loop in the same frame: the work is done once.
  std::uint64_t preparedFrame = ~std::uint64_t{0};
  bool prepared = false;
  auto prepareAhead = [&] {
    if (preparedFrame == world.time().frameCount) return prepared;
    preparedFrame = world.time().frameCount;
    bool done = !gpu || gpu->prepareAhead(session->assets(), kPrepareAheadMs);
    if (sound) {
      for (const auto& clip : session->assets().cached(AudioClip::kAssetKind)) {
        sound->decodeAhead(std::static_pointer_cast<const AudioClip>(clip));
      }
      done = sound->decodedAhead() && done;
    }
    if (done && gpu && session->scenes().isLoadingInBackground()) {
      std::vector<int> fog;
      {
        const std::lock_guard<std::mutex> lock(incoming->mutex);
        fog = incoming->fogModes;
      }
      done = gpu->warmUp(fog, kWarmUpMs);
    }
    prepared = done;
    return done;
  };
  session->scenes().setActivationGate(prepareAhead);
  session->scenes().addBuiltHook(
      [sceneSwapped](World&, const SceneData&, const std::vector<Object*>&) { *sceneSwapped = true; });
  const bool screenshotRun = options.screenshot.has_value();
  // Stepped at a fixed rate, a screenshot run then plays a seeded scene as --headless does.
  if (screenshotRun) session->scenes().setDeterministic(true);
  if (std::string error; !script.attach(world, error)) {
    err << "tiptoe: " << error << '\n';
    return kBadFile;
  }

  WindowSettings ws;
  ws.width = options.width;
  ws.height = options.height;
  ws.fullscreen = options.fullscreen;
  // A screenshot run should not wait for the display between frames.
  ws.vsync = options.vsync && !screenshotRun;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiRenderer> uiRenderer;
  RendererSettings rs{options.assets};
  // Tests point this at an empty folder to see the message a machine without fonts gives.
  if (const char* fonts = std::getenv("TIPTOE_FONTS")) rs.fontRoot = fonts;
  try {
    window = std::make_unique<Window>(ws, world.log());
    renderer = std::make_unique<Renderer>(*window, world.log(), rs);
    uiRenderer = std::make_unique<UiRenderer>(*renderer);
  } catch (const RenderError& e) {
    err << "tiptoe: " << e.what() << '\n';
    return kNoFrontEnd;
  }
  // With no display SDL quietly draws into memory instead; that suits a screenshot,
  // but a player would wait for a window that never comes.
  const std::string& driver = window->videoDriver();
  if (!screenshotRun && (driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    err << "tiptoe: no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not set); run it on a "
           "desktop, under xvfb-run -a, or use --headless\n";
    return kNoFrontEnd;
  }
  if (renderer->text().fontPath(TextScript::Latin).empty()) {
    err << "tiptoe: no font to draw text with under " << rs.fontRoot.string() << "; install the Debian packages "
           "fonts-dejavu-core fonts-noto-core fonts-wqy-microhei\n";
    return kNoFrontEnd;
  }
  const GamepadSupport gamepads(world.log());

  const HostServices s{world.services().find<Screen>(), world.services().find<UiScreen>(), world.services().find<UiSystem>(),
                   world.services().find<InputService>(), world.services().find<AudioSystem>()};
  gpu = renderer.get();
  sound = s.audio ? &s.audio->backend() : nullptr;
  struct GateOff {
    SceneManager& scenes;
    ~GateOff() { scenes.setActivationGate({}); }
  } gateOff{session->scenes()};
  const Vec2 design = s.canvas ? s.canvas->size : Vec2(1280.0f, 720.0f);
  std::unique_ptr<DesktopInput> input;
  if (s.input) {
    input = std::make_unique<DesktopInput>(*s.input, s.ui, world.log(), [](bool captured) {
      SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    });
  }

  try {
    session->startScene(options.scene);
  } catch (const SceneError& e) {
    for (const std::string& p : e.problems()) err << "tiptoe: " << p << '\n';
    return kBadFile;
  }
  if (options.view) {
    // Above every camera a scene has, so the picture is this view's.
    const auto& v = *options.view;
    Object& eye = world.create("CommandLineView");
    eye.setPositionAndRotation({v[0], v[1], v[2]}, eulerDegrees({v[4], v[3], 0.0f}));
    Camera& camera = eye.addComponent<Camera>();
    camera.depth = 1000.0f;
    camera.clearFlags = ClearFlags::Sky;
    camera.nearClip = 0.05f;
  }

  using Clock = std::chrono::steady_clock;
  const double fixedStep = 1.0 / options.fps;
  // Where the driver cannot wait for the display (Xvfb, some remote desktops) the
  // loop would spin as fast as it can; pace it at the display's rate instead.
  Clock::duration pace{};
  if (ws.vsync && SDL_GL_GetSwapInterval() == 0) {
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    pace = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
  }
  std::ofstream frameTimes;
  if (options.frameTimes) {
    frameTimes.open(*options.frameTimes);
    if (!frameTimes) {
      err << "tiptoe: --frame-times: cannot write " << options.frameTimes->string() << '\n';
      return kBadFile;
    }
    frameTimes << "# frame scene update_ms draw_ms new_draw_states\n";
  }
  auto last = Clock::now();
  FrameOverlay overlay;
  bool showOverlay = false;
  bool running = true;
  int code = kDone;
  bool shot = false;
  bool wasSuspended = false;
  double coveredTime = 0.0;
  try {
    while (running) {
      const glm::ivec2 drawable = window->drawableSize();
      const UiCanvasFit fit = UiCanvasFit::fit(design, drawable);
      if (s.screen) s.screen->setSize(drawable.x, drawable.y);
      if (s.canvas) s.canvas->size = fit.canvas;
      if (input) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->sdl(), &w, &h);
        input->setView({w, h}, fit);
      }
      AppServices& app = session->app();
      const bool suspended = app.suspended();
      if (suspended != wasSuspended) {
        if (s.audio) s.audio->backend().setPaused(suspended);
        // As when the window loses focus: nothing stays held behind the cover.
        if (suspended && input) input->releaseAll();
      }
      wasSuspended = suspended;
      const DesktopCover coverView(drawable.x, drawable.y, fit.scale);
      for (SDL_Event e; SDL_PollEvent(&e);) {
        if (suspended) {
          // Whatever covers the game takes the input; the game hears nothing of it.
          if (e.type == SDL_QUIT) running = false;
          if (coverClicked(e, coverView, *window)) app.cover()->requestClose();
          continue;
        }
        const auto action = input ? input->handle(e) : (e.type == SDL_QUIT ? DesktopInput::Action::Quit : DesktopInput::Action::None);
        if (action == DesktopInput::Action::Quit) running = false;
        if (action == DesktopInput::Action::ToggleFullscreen) window->setFullscreen(!window->fullscreen());
        if (action == DesktopInput::Action::ToggleOverlay) showOverlay = !showOverlay;
      }
      if (!running) break;

      const auto t0 = Clock::now();
      const double real = std::chrono::duration<double>(t0 - last).count();
      last = t0;
      const double dt = screenshotRun ? fixedStep : std::clamp(real, 1e-4, kMaxFrame);
      if (suspended) coveredTime += dt;
      if (std::string error; !script.feed(world.time().unscaledTime, error)) {
        err << "tiptoe: " << error << '\n';
        code = kBadFile;
        break;
      }
      *sceneSwapped = false;
      session->runFrame(dt);
      const auto t1 = Clock::now();

      // What a background load has read goes up a few milliseconds a frame, so the
      // frame that swaps the level in finds its pictures on the GPU already.
      prepareAhead();
      // The frame that swaps a scene in has not started its objects (a bed's camera is
      // still on, the screen not laid out): it keeps the picture before it, and the scene
      // is first drawn once its objects have started, a frame later.
      const bool screenshotDue =
          screenshotRun && world.time().unscaledTime + coveredTime >= options.screenshotAt - 1e-6;
      if (!*sceneSwapped || screenshotDue) {
        renderer->beginFrame();
        renderer->drawWorld(world);
        if (s.ui) {
          uiRenderer->showTouchAreas = input && input->touchSeen();
          uiRenderer->draw(*s.ui, fit, [&input](const Object& o) { return input && input->pressing(o); });
        }
        coverView.drawStrips(renderer->pass2D(), app.strips());
        if (Cover* cover = app.cover()) coverView.draw(renderer->pass2D(), cover->view());
        if (showOverlay) overlay.draw(renderer->pass2D(), fit, renderer->stats(), uiRenderer->stats());

        // Time behind a cover counts for the picture, so a screenshot can show an ad.
        if (screenshotDue) {
          if (!renderer->saveScreenshot(*options.screenshot)) {
            err << "tiptoe: the screenshot " << options.screenshot->string() << " could not be written\n";
            code = kBadFile;
          } else if (const auto missing = missingPieces(world, *renderer, *uiRenderer); !missing.empty()) {
            for (const std::string& m : missing) err << "tiptoe: missing from the picture: " << m << '\n';
            code = kNoFrontEnd;
          }
          shot = true;
          running = false;
        }
        renderer->endFrame();
      }
      const double update = std::chrono::duration<double>(t1 - t0).count();
      const double draw = std::chrono::duration<double>(Clock::now() - t1).count();
      overlay.add(real, update, draw);
      if (frameTimes.is_open()) {
        // Flushed each frame: a run that is stopped from outside keeps every line.
        frameTimes << world.time().frameCount << ' ' << session->scenes().activeSceneName() << ' ' << update * 1000.0
                   << ' ' << draw * 1000.0 << ' ' << (*sceneSwapped && !screenshotDue ? 0 : renderer->stats().newStates)
                   << std::endl;
      }
      if (session->app().quitRequested()) running = false;
      if (pace.count() > 0) std::this_thread::sleep_until(t0 + pace);
    }
  } catch (const std::exception& e) {
    err << "tiptoe: the game stopped at frame " << world.time().frameCount << ": " << e.what() << '\n';
    code = kRunFailed;
  }
  if (screenshotRun && !shot && code == kDone) {
    err << "tiptoe: the game ended at " << world.time().unscaledTime << " s, before the screenshot at "
        << options.screenshotAt << " s\n";
    code = kRunFailed;
  }
  return code;
}

int runDesktop(const HostOptions& options, const ModuleList& modules) { return runDesktop(options, modules, std::cerr); }

}  // namespace tiptoe
