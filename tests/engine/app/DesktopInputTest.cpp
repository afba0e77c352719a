// SDL events as the desktop host receives them, turned into the engine's input:
// built by hand, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/DesktopCover.h"
#include "engine/app/DesktopInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenControls.h"
#include "tests/engine/ui/UiFixture.h"

namespace tiptoe::test {
namespace {

// The event is zeroed first and then given only the fields a test needs, as in the other builders
// below. A repeat is what SDL sends while a key stays down.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Positions are in window points. The last argument tells a real mouse from the one SDL makes up
// for touches, SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Position and movement are set apart, since a captured mouse reports movement while its position
// may stand still.
SDL_Event motion(int x, int y, int dx, int dy, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  e.motion.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The value is SDL's raw 16-bit reading, from -32768 to 32767, with down positive on the vertical
// axes.
SDL_Event padAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

SDL_Event padButton(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

/// The UI fixture's world on a 640x360 window (half the 1280x720 canvas), with a
/// button in the middle of the canvas that counts its clicks.
class DesktopInputTest : public UiFixture {
 protected:
  // The fit has to be handed to the input before any event is sent, because it turns window points
  // into canvas units. The button covers 540 to 740 across and 310 to 410 down, so its centre
  // (640, 360) is window point (320, 180).
  DesktopInputTest()
      : desktop(inputService(), &uiSystem(), world.log(), [this](bool on) { captureSwitches.push_back(on); }) {
    const UiCanvasFit fit = UiCanvasFit::fit({1280, 720}, {640, 360});
    uiSystem().screen().size = fit.canvas;
    desktop.setView({640, 360}, fit);
    Object& o = widgetAt("Play", {540, 310}, {200, 100});
    button = &o.addComponent<Button>();
    button->addAction([this] { ++clicks; });
  }

  // For events that belong to the game: each must also leave the host nothing to do. Events meant
  // for the host go to handle directly, where the action is compared.
  void send(const SDL_Event& e) { EXPECT_EQ(desktop.handle(e), DesktopInput::Action::None); }

  DesktopInput desktop;
  // One entry for each time the host is told to take or free the mouse, so tests can check the
  // order and that there are no extra switches.
  std::vector<bool> captureSwitches;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(DesktopInputTest, KeysMoveAndJumpAndTheWindowKeysStayWithTheHost) {
  send(key(SDL_KEYDOWN, SDLK_w));
  send(key(SDL_KEYDOWN, SDLK_SPACE));
  // Input is read once per frame, so events sent before it count together and "down" is true for
  // that frame alone.
  frame();
  EXPECT_GT(inputService().getAxis("Vertical"), 0.0f);
  EXPECT_TRUE(inputService().getButtonDown("Jump"));
  send(key(SDL_KEYDOWN, SDLK_SPACE, true));  // the keyboard's auto-repeat is no new jump
  frame();
  EXPECT_FALSE(inputService().getButtonDown("Jump"));
  EXPECT_TRUE(inputService().getButton("Jump"));
  send(key(SDL_KEYUP, SDLK_SPACE));
  send(key(SDL_KEYDOWN, SDLK_LEFT));
  // A key moves its axis gradually, so half a second is given for Left to pass -0.9.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(inputService().getButton("Jump"));
  EXPECT_LT(inputService().getAxis("Horizontal"), -0.9f);

  EXPECT_EQ(desktop.handle(key(SDL_KEYDOWN, SDLK_F11)), DesktopInput::Action::ToggleFullscreen);
  EXPECT_EQ(desktop.handle(key(SDL_KEYDOWN, SDLK_F3)), DesktopInput::Action::ToggleOverlay);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(desktop.handle(quit), DesktopInput::Action::Quit);
  EXPECT_EQ(desktop.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)), DesktopInput::Action::Quit);
}

TEST_F(DesktopInputTest, KeyNamesAreTheOnesShortcutsAndMovementUse) {
  const std::pair<SDL_Keycode, const char*> cases[] = {
      {SDLK_w, "W"}, {SDLK_e, "E"}, {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"},
      {SDLK_UP, "Up"}, {SDLK_LEFT, "Left"}, {SDLK_1, "1"}, {SDLK_RETURN, "Return"}};
  // A button's shortcut is written with these same names, so a changed name would break shortcuts
  // as well as movement.
  for (const auto& [code, name] : cases) EXPECT_EQ(DesktopInput::keyName(code), name);
}

TEST_F(DesktopInputTest, AClickOnAButtonPressesItAndShowsItPressedOnlyWhileOverIt) {
  // Window points are half the canvas: (320, 180) is the canvas centre, on the button.
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 180));
  frame();
  EXPECT_TRUE(desktop.pressing(button->object()));
  // Window point (10, 10) is canvas (20, 20), well outside the button.
  send(motion(10, 10, -310, -170));  // dragged off: no longer the pressed look
  frame();
  EXPECT_FALSE(desktop.pressing(button->object()));
  send(motion(330, 185, 320, 175));
  // Canvas (660, 370) is inside the button again, so leaving and coming back before the release
  // still makes a click.
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 330, 185));
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(desktop.pressing(button->object()));
  EXPECT_FALSE(desktop.mouseCaptured()) << "a click on a widget never takes the mouse";
  EXPECT_TRUE(captureSwitches.empty());
}

TEST_F(DesktopInputTest, AClickIntoTheViewTakesTheMouseForLookingUntilEscape) {
  // Canvas (40, 40) has no widget under it, which is what lets the click take the mouse. It stays
  // taken after the release.
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 20));
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20));
  EXPECT_TRUE(desktop.mouseCaptured());
  send(motion(20, 20, 10, -5));  // 10 window points right = 20 canvas units
  frame();
  EXPECT_NEAR(inputService().getAxis("Horizontal1"), 20.0f * inputService().mouseLookScale, 1e-5f);
  // SDL counts downwards and the look axis upwards: -5 points become +10 canvas units.
  EXPECT_NEAR(inputService().getAxis("Vertical1"), 10.0f * inputService().mouseLookScale, 1e-5f);

  // While looking, the cursor is hidden: clicks over the button do not press it.
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 180));
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 180));
  send(key(SDL_KEYDOWN, SDLK_ESCAPE));
  frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(desktop.mouseCaptured());
  send(motion(30, 30, 10, 10));
  frame();
  EXPECT_EQ(inputService().getAxis("Horizontal1"), 0.0f) << "a free mouse does not turn the view";
  // One switch on and one off: the click made while looking caused none of its own.
  EXPECT_EQ(captureSwitches, (std::vector<bool>{true, false}));
}

TEST_F(DesktopInputTest, HoldingTheRightButtonLooksEvenOverWidgets) {
  // This point is the centre of the button, where a left press would have pressed it. The right
  // button captures only for as long as it is held.
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 320, 180));
  send(motion(320, 180, -4, 0));
  frame();
  EXPECT_LT(inputService().getAxis("Horizontal1"), 0.0f);
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 320, 180));
  EXPECT_FALSE(desktop.mouseCaptured());
  EXPECT_EQ(captureSwitches, (std::vector<bool>{true, false}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(DesktopInputTest, FingersArePointersOfTheirOwnAndTheMouseSdlMakesOfThemIsIgnored) {
  Object& stickObject = widgetAt("Stick", {0, 520}, {200, 200});
  auto& stick = stickObject.addComponent<OnScreenJoystick>();
  // The stick's centre is at (100, 620), so a thumb moved up to 520 travels exactly the range and
  // gives a full deflection of 1.
  stick.range = 100.0f;
  // One thumb on the stick pushing up, another tapping the button.
  EXPECT_FALSE(desktop.touchSeen()) << "no touch areas outlined for a mouse player";
  // Canvas positions are divided by the canvas size to get the fractions that SDL reports.
  send(finger(SDL_FINGERDOWN, 7, 100.0f / 1280.0f, 620.0f / 720.0f));
  EXPECT_TRUE(desktop.touchSeen());
  send(finger(SDL_FINGERMOTION, 7, 100.0f / 1280.0f, 520.0f / 720.0f));
  send(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  // The same tap again, as the mouse SDL derives from it. If it were taken, the button would count
  // a second click.
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 180, SDL_TOUCH_MOUSEID));
  send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 180, SDL_TOUCH_MOUSEID));
  send(finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(desktop.pressing(button->object()));
  EXPECT_FLOAT_EQ(stick.deflection().y, 1.0f);
  EXPECT_GT(inputService().getAxis("Vertical"), 0.99f);
  EXPECT_FALSE(desktop.mouseCaptured());
  send(finger(SDL_FINGERUP, 7, 100.0f / 1280.0f, 520.0f / 720.0f));
  // Lifting the thumb brings the axis back to exactly zero within one frame.
  frame();
  EXPECT_EQ(inputService().getAxis("Vertical"), 0.0f);
}

TEST_F(DesktopInputTest, GamepadSticksMoveAndLookWithUpPositiveAndAJumps) {
  // The raw range is uneven: -32768 over 32767 is slightly more than 1, and the check for exactly
  // 1.0 needs it limited. Stick up is negative in SDL, so the sign is turned as well.
  send(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
  send(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  send(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  frame();
  EXPECT_FLOAT_EQ(inputService().getAxis("Vertical"), 1.0f);
  EXPECT_GT(inputService().getAxis("Horizontal1"), 0.0f);
  EXPECT_TRUE(inputService().getButtonDown("Jump"));
  send(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  frame();
  EXPECT_FALSE(inputService().getButton("Jump"));
  // The second argument turns the sign: 16384 becomes about -0.5.
  EXPECT_FLOAT_EQ(DesktopInput::stickValue(16384, true), -16384.0f / 32767.0f);
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfKeysPointersAndTheMouse) {
  Object& jumpObject = widgetAt("Jump", {1100, 560}, {120, 120});
  jumpObject.addComponent<OnScreenButton>();
  send(key(SDL_KEYDOWN, SDLK_d));
  // The finger lands on the centre of the on-screen button, (1160, 620), so key, finger and mouse
  // are all held when focus goes.
  send(finger(SDL_FINGERDOWN, 3, 1160.0f / 1280.0f, 620.0f / 720.0f));
  send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
  frame();
  // Without this, the checks after the loss of focus would also pass if the finger had never
  // pressed anything.
  ASSERT_TRUE(inputService().getButton("Jump"));
  send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // Gives the axis held by the D key time to fall back to zero.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(inputService().getButton("Jump"));
  EXPECT_EQ(inputService().getAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(desktop.mouseCaptured());
  // The key's release, when it comes back, changes nothing.
  send(key(SDL_KEYUP, SDLK_d));
  frame();
  EXPECT_EQ(inputService().getAxis("Horizontal"), 0.0f);
}

TEST_F(DesktopInputTest, AShortcutKeyHoldsItsButtonAndClicksItOnRelease) {
  button->shortcut = "E";
  send(key(SDL_KEYDOWN, SDLK_e));
  frame();
  // The key only holds the button down; the click comes with the release, as it does with the
  // mouse.
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(desktop.pressing(button->object()));
  send(key(SDL_KEYUP, SDLK_e));
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(desktop.pressing(button->object()));
  button->shortcut = "Shift";  // either shift key
  send(key(SDL_KEYDOWN, SDLK_RSHIFT));
  // Down and up arrive within one frame and still make a click.
  send(key(SDL_KEYUP, SDLK_RSHIFT));
  frame();
  EXPECT_EQ(clicks, 2);
  button->shortcut = "E";
  // A button that cannot be used ignores its shortcut: it neither looks pressed nor counts the
  // click.
  button->interactable = false;
  send(key(SDL_KEYDOWN, SDLK_e));
  frame();
  send(key(SDL_KEYUP, SDLK_e));
  frame();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(desktop.pressing(button->object()));
}

// An interstitial must let a player with only a gamepad go on as well as one with keys.
TEST(DesktopCoverInput, ClosingKeysAndPadButtonsCloseACoverOthersDoNot) {
  auto pad = [](Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
  };
  const struct {
    SDL_Event event;
    bool closes;
    const char* what;
  } cases[] = {
      {key(SDL_KEYDOWN, SDLK_ESCAPE), true, "Escape"},
      {key(SDL_KEYDOWN, SDLK_RETURN), true, "Return"},
      {key(SDL_KEYDOWN, SDLK_SPACE), false, "Space"},
      {key(SDL_KEYUP, SDLK_ESCAPE), false, "Escape let go"},
      {pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), true, "pad A"},
      {pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), true, "pad B"},
      {pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), true, "pad Start"},
      {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), false, "pad A pressed, not yet let go"},
      {pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), false, "pad cross"},
      {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5), false, "a click away from the close button"},
  };
  for (const auto& c : cases) EXPECT_EQ(closesCover(c.event), c.closes) << c.what;
}

}  // namespace
}  // namespace tiptoe::test
