/*
 * Checks how key, pointer, gamepad and scripted events become the buttons and axes that game code
 * reads. The tests send events to the InputService, or through the ScriptedInputSink, between
 * frames, then run frame() and look at the result, so what a check sees depends on how many frames
 * lie between event and read. On-screen controls are widgets placed at known rectangles, and a
 * pointer works one by landing inside it. Movement axes keep state from frame to frame, which is
 * why several tests go on from the values the step before left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/ScriptedInput.h"
#include "engine/ui/OnScreenControls.h"
#include "tests/engine/ui/UiFixture.h"

namespace tiptoe::test {
namespace {

/// Records, for every frame, whether "Jump" went down, as the controller reads it
/// in its frame update.
class JumpWatcher : public Component {
 public:
  std::vector<std::uint64_t> downFrames;
  void update() override {
    // The press is read inside the frame and stored by frame number, so a press seen twice or a
    // frame late shows up in the list and not just in a count.
    if (world().services().get<InputService>().getButtonDown("Jump")) downFrames.push_back(time().frameCount);
  }
};

using InputTest = UiFixture;

TEST_F(InputTest, JumpIsDownInExactlyOneFramePerPress) {
  auto& watcher = world.create("Player").addComponent<JumpWatcher>();
  Object& jumpButton = widgetAt("JumpButton", {0, 0}, {50, 50});
  jumpButton.addComponent<OnScreenButton>();
  InputService& in = inputService();
  ScriptedInputSink& sink = world.services().get<ScriptedInputSink>();
  std::string error;

  frame();                  // frame 1
  in.keyDown("Space");      // held for three frames, with key repeat
  frame();                  // 2: down
  // Another keyDown with no keyUp between is the key repeat. Frames 3 and 4 must stay out of the
  // list.
  in.keyDown("Space");
  frame();
  frame();
  in.keyUp("Space");
  frame();
  // Both events arrive before any frame runs, so the press has to be remembered until frame 6
  // although the button is already up again by then.
  in.pointerDown(1, {10, 10});  // the on-screen button, pressed and released in one frame
  in.pointerUp(1, {10, 10});
  frame();                  // 6: down
  in.gamepadButton("A", true);
  frame();                  // 7: down
  in.keyDown("Space");      // already held by the pad: no second press
  frame();
  // Both holders let go before frame 9, so Jump is really up and the scripted Space after it
  // counts as a new press.
  in.gamepadButton("A", false);
  in.keyUp("Space");
  frame();
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::KeyDown, "Space"}, error)) << error;
  frame();                  // 10: down
  frame();
  EXPECT_EQ(watcher.downFrames, (std::vector<std::uint64_t>{2, 6, 7, 10}));
  // The scripted Space was never released, so Jump still reads as held in frame 11, one frame
  // after its press.
  EXPECT_TRUE(in.getButton("Jump"));
}

TEST_F(InputTest, KeysRampTheMovementAxesAndReversingSnapsThroughZero) {
  InputService& in = inputService();
  in.keyDown("W");
  frame();
  // A held key moves the axis by 3 units a second, so one frame of 1/60 s gives 0.05 and full
  // deflection takes 20 frames. The 30 frames below leave room to spare and also show that the
  // ramp stops at 1.
  EXPECT_NEAR(in.getAxis("Vertical"), 3.0f / 60.0f, 1e-6f);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
  in.keyUp("W");
  in.keyDown("Down");
  frame();
  // From 1.0 the axis does not walk back by 0.05 to 0.95: the opposite key drops it to zero first,
  // and the same frame then adds its step, giving -0.05.
  EXPECT_NEAR(in.getAxis("Vertical"), -3.0f / 60.0f, 1e-6f);
  in.keyUp("Down");
  // The lower-case name has to work too. If it were ignored, Left alone would take Horizontal to
  // -1.
  in.keyDown("d");
  in.keyDown("Left");  // both ways at once cancel
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, InputRunsWhileTheGameIsPaused) {
  world.setTimeScale(0.0f);
  InputService& in = inputService();
  in.keyDown("A");
  // Twenty frames of 0.05 just reach -1, but only if the ramp runs on unscaled time. With the time
  // scale at 0, scaled time would leave the axis at 0.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, TheJoystickSetsMovementFromItsCentreUntilReleased) {
  Object& stick = widgetAt("Joystick", {100, 500}, {200, 200});  // centre (200, 600)
  stick.addComponent<OnScreenJoystick>().range = 100.0f;
  InputService& in = inputService();
  in.pointerDown(7, {200, 600});
  // The finger is 50 to the right of the centre, and 50 / range 100 gives 0.5. There is no ramp as
  // there is for keys: one frame is enough.
  in.pointerMove(7, {250, 600});
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);
  in.pointerMove(7, {200, 300});  // far up, outside the pad: still captured, clamped to 1
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
  EXPECT_NEAR(in.getAxis("Horizontal"), 0.0f, 1e-6f);
  in.pointerUp(7, {200, 300});
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);
  // Hiding the controls mid-drag lets go too.
  in.pointerDown(7, {280, 600});
  frame();
  // No pointerUp is sent for pointer 7, so the zero below can come only from hiding the stick.
  stick.setActive(false);
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, LookAxesHoldOnlyThisFramesDragAndMouseMotion) {
  Object& pad = widgetAt("LookPad", {640, 0}, {640, 720});
  pad.addComponent<LookTouchpad>().sensitivity = 0.1f;
  InputService& in = inputService();
  in.pointerDown(2, {700, 300});
  // With sensitivity 0.1 the drag gives 20 * 0.1 = 2.0 and 10 * 0.1 = 1.0. Screen y grows
  // downwards, so going from 300 to 290 is a positive Vertical1.
  in.pointerMove(2, {720, 290});  // 20 right, 10 up
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal1"), 2.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical1"), 1.0f);
  frame();  // finger still, view still
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal1"), 0.0f);
  // Mouse y also grows downwards, hence the negative Vertical1 below. The finger is still on the
  // pad but has not moved, so it adds nothing.
  in.mouseLook(-10.0f, 5.0f);  // the desktop's mouse adds to the same axes
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal1"), -10.0f * in.mouseLookScale);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical1"), -5.0f * in.mouseLookScale);
}

TEST_F(InputTest, ScriptedAxesHoldUntilChangedAndBadNamesAreErrors) {
  ScriptedInputSink& sink = world.services().get<ScriptedInputSink>();
  InputService& in = inputService();
  std::string error;
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::Axis, "Vertical", 1.0f}, error));
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::Axis, "Horizontal1", 0.5f}, error));
  // Several frames pass to show that a scripted look value is not cleared after one frame, unlike
  // a drag on the same axis.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal1"), 0.5f);
  ASSERT_TRUE(sink.apply({0.0, ScriptedInputEvent::Kind::Axis, "Vertical", 0.0f}, error));
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);

  EXPECT_FALSE(sink.apply({0.0, ScriptedInputEvent::Kind::Axis, "Forward", 1.0f}, error));
  EXPECT_NE(error.find("unknown axis \"Forward\""), std::string::npos);
  EXPECT_FALSE(sink.apply({0.0, ScriptedInputEvent::Kind::KeyDown, ""}, error));

  LogCapture log(world.log());
  // Asked twice on purpose: an unknown name reads 0 each time but is logged once, so code that
  // polls it every frame does not flood the log.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(log.count("input: no axis named \"Mouse X\"; it reads 0"), 1);
}

TEST_F(InputTest, GamepadSticksHaveADeadZone) {
  InputService& in = inputService();
  in.gamepadAxis("LeftY", 0.1f);
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f);
  // A full stick reads 1 after a single frame, since sticks bypass the key ramp.
  in.gamepadAxis("LeftY", 1.0f);
  in.gamepadAxis("RightX", -1.0f);
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal1"), -in.gamepadLookScale);
}

TEST_F(InputTest, ThroughControlsKeysPadAndScriptsMoveAndJumpOnlyWhileTheirControlIsShown) {
  auto& watcher = world.create("Player").addComponent<JumpWatcher>();
  Object& stick = widgetAt("Joystick", {100, 500}, {200, 200});
  stick.addComponent<OnScreenJoystick>();
  Object& jump = widgetAt("JumpButton", {0, 0}, {50, 50});
  jump.addComponent<OnScreenButton>();
  InputService& in = inputService();
  in.devicesThroughControls = true;
  frame();

  in.keyDown("W");
  in.gamepadAxis("LeftX", 1.0f);
  frames(60);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 1.0f);
  // W still holds +1, so the script's -1 brings the sum to 0.
  in.setScriptedAxis(InputService::kVertical, -1.0f);
  frame();
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.0f) << "the script adds to the keys";

  stick.setActive(false);
  frame();
  EXPECT_EQ(in.getAxis("Vertical"), 0.0f);
  EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
  in.setScriptedAxis(InputService::kVertical, 1.0f);
  frame();
  EXPECT_EQ(in.getAxis("Vertical"), 0.0f) << "a script does not walk past a hidden stick either";
  stick.setActive(true);
  frame();
  // W and the script both push forward now, and their sum must still be held to 1.
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f) << "held keys move again once the stick is back";

  // Space and the pad's A with the jump button hidden are no jump, and their later
  // releases do not undo a finger's hold on the shown button.
  jump.setActive(false);
  in.keyDown("Space");
  in.gamepadButton("A", true);
  frame();
  jump.setActive(true);
  in.pointerDown(3, {10, 10});
  frame();
  // Read after the frame has run, this is still the number the watcher saw during it.
  const std::uint64_t fingerFrame = world.time().frameCount;
  in.keyUp("Space");
  in.gamepadButton("A", false);
  frame();
  EXPECT_TRUE(in.getButton("Jump")) << "the finger still holds it";
  // One entry means that neither the presses made while the button was hidden nor their releases
  // count as a jump.
  EXPECT_EQ(watcher.downFrames, (std::vector<std::uint64_t>{fingerFrame}));
  in.pointerUp(3, {10, 10});
  // No frame runs between the finger's release and this key press, yet it must count as a second
  // press.
  in.keyDown("Space");
  frame();
  EXPECT_EQ(watcher.downFrames.size(), 2u) << "Space jumps while the button shows";
}

TEST_F(InputTest, WithoutThroughControlsTheDevicesNeedNoControl) {
  InputService& in = inputService();
  ASSERT_FALSE(in.devicesThroughControls);
  in.keyDown("W");
  frames(60);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
  in.keyDown("Space");
  frame();
  EXPECT_TRUE(in.getButtonDown("Jump"));
}

}  // namespace
}  // namespace tiptoe::test
