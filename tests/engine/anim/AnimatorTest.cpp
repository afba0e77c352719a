/*
 * Drives animators frame by frame and checks the state they are in, the pose they write to objects
 * and the events they call. Each test attaches an animator, gives it a controller parsed from
 * JSON, sets parameters and then runs frames, since a parameter takes effect on the state only
 * when the world next steps. The frame that enters a state shows it at time zero, so n further
 * frames put it at n/60 s at normal speed. Several expected values below rest on that one-frame
 * offset.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimFixture.h"

namespace tiptoe::test {
namespace {

// A door: the hinge child swings 0 -> 90 degrees in 1 s on "OpenDoor" and back when
// it clears; the idle state holds it shut.
constexpr const char* kDoor = R"({
  "parameters": [{"name": "OpenDoor", "type": "bool"}],
  "start": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "tracks": [
        {"path": "Hinge", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
    {"name": "Open", "clip": {"length": 1, "tracks": [
        {"path": "Hinge", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]}},
    {"name": "Close", "clip": {"length": 1, "tracks": [
        {"path": "Hinge", "property": "rotation", "keys": [{"time": 0, "value": [0, 90, 0]}, {"time": 1, "value": [0, 0, 0]}]}]}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Open", "conditions": [{"parameter": "OpenDoor", "is": true}]},
    {"from": "Close", "to": "Open", "conditions": [{"parameter": "OpenDoor", "is": true}]},
    {"from": "Open", "to": "Close", "conditions": [{"parameter": "OpenDoor", "is": false}]}
  ]
})";

// The turn about the y axis in degrees, taken from the local rotation because that is what the
// door's tracks write.
float yaw(const Object& o) { return toEulerDegrees(o.localRotation()).y; }

using AnimatorTest = AnimFixture;

TEST_F(AnimatorTest, ADoorSwingsOpenOnOpenDoorAndShutWhenItClears) {
  Object& door = world.create("Door");
  Object& hinge = world.create("Hinge", &door);
  auto& animator = door.addComponent<Animator>();
  animator.controller = controller(kDoor);
  animator.SetBool("OpenDoor", false);  // as the door does at start
  frames(30);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_NEAR(yaw(hinge), 0.0f, 1e-3f);

  animator.SetBool("OpenDoor", true);
  frames(30);
  EXPECT_EQ(animator.currentState(), "Open");
  // The first of the 30 frames takes the transition and the other 29 advance the clip: 29/60 of 90
  // degrees is 43.5.
  EXPECT_NEAR(yaw(hinge), 43.5f, 2.0f);  // mid-swing
  // 70 frames in all is more than the clip's one second, and a clip that does not loop holds its
  // last key.
  frames(40);
  EXPECT_NEAR(yaw(hinge), 90.0f, 1e-3f);
  // The only transition out of Open asks for false, so setting true again finds nothing to take.
  animator.SetBool("OpenDoor", true);  // opening an open door changes nothing
  frames(10);
  EXPECT_EQ(animator.currentState(), "Open");
  EXPECT_NEAR(yaw(hinge), 90.0f, 1e-3f);

  animator.SetBool("OpenDoor", false);
  frames(70);
  EXPECT_EQ(animator.currentState(), "Close");
  EXPECT_NEAR(yaw(hinge), 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, APausedGameHoldsItsAnimations) {
  Object& door = world.create("Door");
  Object& hinge = world.create("Hinge", &door);
  auto& animator = door.addComponent<Animator>();
  animator.controller = controller(kDoor);
  animator.SetBool("OpenDoor", true);
  frames(30);
  const float before = yaw(hinge);
  // Frames still run with their usual step, but a time scale of zero leaves the animator no time
  // to advance, so the door stays part-way open.
  world.setTimeScale(0.0f);
  frames(60);
  EXPECT_FLOAT_EQ(yaw(hinge), before);
}

TEST_F(AnimatorTest, AnEventCallsItsOperationOnceAndCanPassAnArgument) {
  // The intro camera's last shot ends the cut-scene from its final frame.
  Object& camera = world.create("1LVLCutSceneCamera");
  auto& relay = camera.addComponent<EventTarget>();
  auto& animator = camera.addComponent<Animator>();
  // The first event names its component type and the second gives only an operation, which is
  // found on the camera's own components.
  animator.controller = controller(R"({
    "states": [{"name": "LastShot", "clip": {"length": 0.5, "events": [
        {"time": 0, "component": "EventTarget", "operation": "Shot", "argument": 4},
        {"time": 0.5, "operation": "StopCutsceneEvent"}]}}]
  })");
  // An event at time zero fires on the very frame that enters the state.
  frames(1);
  EXPECT_EQ(relay.shots, std::vector<int>{4});
  EXPECT_EQ(relay.stops, 0);
  // 30 frames in all put the state at 29/60 s, about 0.483, just short of the event at 0.5.
  frames(29);
  EXPECT_EQ(relay.stops, 0);
  frames(1);  // 0.5 s after the state began
  EXPECT_EQ(relay.stops, 1);
  frames(120);  // the clip holds its end: no second call
  EXPECT_EQ(relay.stops, 1);
  EXPECT_EQ(relay.shots, std::vector<int>{4});
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOncePerPass) {
  Object& o = world.create("Guard");
  auto& steps = o.addComponent<EventTarget>();
  auto& animator = o.addComponent<Animator>();
  animator.controller = controller(R"({
    "states": [{"name": "Walk", "clip": {"length": 0.5, "loop": true, "events": [
        {"time": 0.25, "operation": "StopCutsceneEvent"}]}}]
  })");
  // The last frame stands at 119/60 s, about 1.98, past the fourth event and short of the end of
  // the fourth pass.
  frames(120);  // 2 s: passes at 0.25, 0.75, 1.25, 1.75
  EXPECT_EQ(steps.stops, 4);
}

TEST_F(AnimatorTest, CameraShotsFollowAnIntParameter) {
  Object& camera = world.create("Camera");
  auto& animator = camera.addComponent<Animator>();
  // With no start given, the first state listed is the one entered. Each track has a single key,
  // so a shot is a fixed position and any mix-up between shots shows at once.
  animator.controller = controller(R"({
    "parameters": [{"name": "CameraAnimation", "type": "int"}],
    "states": [
      {"name": "Shot0", "clip": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 2, 0]}]}]}},
      {"name": "Shot1", "clip": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": [5, 2, 0]}]}]}},
      {"name": "Shot2", "clip": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": [5, 2, 9]}]}]}}
    ],
    "transitions": [
      {"from": "any", "to": "Shot1", "conditions": [{"parameter": "CameraAnimation", "equals": 1}]},
      {"from": "any", "to": "Shot2", "conditions": [{"parameter": "CameraAnimation", "equals": 2}]}
    ]
  })");
  frames(2);
  EXPECT_EQ(camera.localPosition(), Vec3(0, 2, 0));
  animator.SetInt("CameraAnimation", 2);
  // One frame is enough both to take the transition and to write the new state's pose.
  frames(1);
  EXPECT_EQ(animator.currentState(), "Shot2");
  EXPECT_EQ(camera.localPosition(), Vec3(5, 2, 9));
  frames(5);  // an any-state transition does not restart its own target
  EXPECT_EQ(animator.currentState(), "Shot2");
  // Five frames after entry the time is about 0.083 s. Had the transition restarted Shot2 on each
  // frame, it would have stayed near zero.
  EXPECT_GT(animator.stateTime(), 0.05);
  // An int keeps its value after a transition has used it, unlike a trigger.
  EXPECT_EQ(animator.GetInt("CameraAnimation"), 2);
}

TEST_F(AnimatorTest, TriggersFireOneCueAndWalkSpeedDrivesTheCycle) {
  Object& player = world.create("Player");
  Object& arm = world.create("Arm", &player);
  auto& animator = player.addComponent<Animator>();
  animator.controller = controller(R"({
    "parameters": [{"name": "Throw", "type": "trigger"}, {"name": "WalkSpeed", "type": "float"},
                   {"name": "Dizzy", "type": "bool"}],
    "states": [
      {"name": "Idle"},
      {"name": "Walk", "speedParameter": "WalkSpeed", "clip": {"length": 1, "loop": true}},
      {"name": "Throw", "clip": {"length": 0.5, "tracks": [
          {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1, 2, 1]}]}]}},
      {"name": "Dizzy", "clip": {"length": 1, "loop": true}}
    ],
    "transitions": [
      {"from": "any", "to": "Throw", "conditions": [{"parameter": "Throw"}]},
      {"from": "any", "to": "Dizzy", "conditions": [{"parameter": "Dizzy", "is": true}]},
      {"from": "Dizzy", "to": "Idle", "conditions": [{"parameter": "Dizzy", "is": false}]},
      {"from": "Throw", "to": "Idle", "exitTime": 1},
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "WalkSpeed", "greater": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "WalkSpeed", "less": 0.1}]}
    ]
  })");
  // Lets the animator settle in Idle before the trigger is set.
  frames(1);
  animator.SetTrigger("Throw");
  frames(1);
  EXPECT_EQ(animator.currentState(), "Throw");
  // GetBool also reads a trigger, which makes its consumption visible here.
  EXPECT_FALSE(animator.GetBool("Throw"));  // consumed by its transition
  // An exitTime of 1 means the whole clip: 0.5 s is 30 frames, and one more leaves room for the
  // transition.
  frames(31);
  EXPECT_EQ(animator.currentState(), "Idle");
  // Idle has no tracks, so nothing overwrites the arm's scale and it keeps the last key of Throw.
  EXPECT_FLOAT_EQ(arm.localScale().y, 2.0f);

  animator.SetFloat("WalkSpeed", 2.0f);
  frames(1);
  EXPECT_EQ(animator.currentState(), "Walk");
  frames(30);  // half a second at double speed
  // 30/60 s times a WalkSpeed of 2 gives 1.0, so stateTime counts in clip time and not in world
  // time.
  EXPECT_NEAR(animator.stateTime(), 1.0, 1e-3);

  animator.SetBool("Dizzy", true);
  frames(1);
  EXPECT_EQ(animator.currentState(), "Dizzy");
  animator.SetBool("Dizzy", false);
  // WalkSpeed is still 2, so Idle could lead straight on to Walk. The check holds because a single
  // frame takes a single transition.
  frames(1);
  EXPECT_EQ(animator.currentState(), "Idle");

  animator.SetTrigger("Throw");
  // Withdrawn before any frame has run, so no transition gets to see the trigger.
  animator.ResetTrigger("Throw");
  frames(2);
  EXPECT_NE(animator.currentState(), "Throw");
}

TEST_F(AnimatorTest, ACrossFadeBlendsThePoses) {
  Object& o = world.create("Box");
  auto& animator = o.addComponent<Animator>();
  animator.controller = controller(R"({
    "parameters": [{"name": "Up", "type": "bool"}],
    "states": [
      {"name": "Down", "clip": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
      {"name": "Up", "clip": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}]}}
    ],
    "transitions": [{"from": "Down", "to": "Up", "duration": 0.5, "conditions": [{"parameter": "Up", "is": true}]}]
  })");
  frames(1);
  animator.SetBool("Up", true);
  // This frame only starts the fade. The 15 after it are 0.25 s of the 0.5 s duration, so the pose
  // is half-way between 0 and 1.
  frames(1);
  EXPECT_TRUE(animator.inTransition());
  frames(15);  // 0.25 s into the fade
  // One frame moves the blend by about 0.033, so the tolerance is smaller than an error of one
  // frame.
  EXPECT_NEAR(o.localPosition().y, 0.5f, 0.02f);
  // 35 frames since the fade began, where 30 complete it.
  frames(20);
  EXPECT_FALSE(animator.inTransition());
  EXPECT_FLOAT_EQ(o.localPosition().y, 1.0f);
}

TEST_F(AnimatorTest, UnknownParametersAtRunTimeLogOnceAndChangeNothing) {
  Object& door = world.create("Door");
  world.create("Hinge", &door);
  auto& animator = door.addComponent<Animator>();
  animator.controller = controller(kDoor, "door.controller.json");
  LogCapture log(world.log());
  // The same misspelt name is used on three frames, yet the exact list below allows it one line.
  for (int i = 0; i < 3; ++i) {
    animator.SetBool("OpenDor", true);
    frames(1);
  }
  // Refused, not converted: if 1.0 were taken as true, the door would be in Open by the next
  // check.
  animator.SetFloat("OpenDoor", 1.0f);  // the right name with the wrong type
  frames(30);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "animator \"Door\": controller door.controller.json has no parameter \"OpenDor\"",
                             "animator \"Door\": parameter \"OpenDoor\" is a bool, not a float"}));

  Object& bare = world.create("Bare");
  auto& none = bare.addComponent<Animator>();
  none.SetTrigger("Throw");
  frames(1);
  // Searched for and not compared as a list, since the capture still holds the two lines from the
  // door.
  EXPECT_TRUE(log.contains("animator \"Bare\": SetTrigger \"Throw\" ignored: no controller"));
}

TEST_F(AnimatorTest, AMissingChildIsOneLogLineAndTheRestStillMoves) {
  Object& o = world.create("Gate");
  world.create("Hinge", &o);
  auto& animator = o.addComponent<Animator>();
  // The track with the missing child comes first, so the Hinge track moves only if the failure
  // does not end the pass over the tracks.
  animator.controller = controller(R"({
    "states": [{"name": "S", "clip": {"tracks": [
      {"path": "Missing", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
      {"path": "Hinge", "property": "position", "keys": [{"time": 0, "value": [2, 0, 0]}]}]}}]
  })");
  LogCapture log(world.log());
  frames(5);
  // Five frames meet the missing child five times and still log it once.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(o.findChild("Hinge")->localPosition(), Vec3(2, 0, 0));
}

}  // namespace
}  // namespace tiptoe::test
