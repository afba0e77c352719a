/*
 * Checks the state kept by sliders, labels, toggles and fill images, and how a button runs its
 * click. A click runs two separate lists: bindings, which name an object, a component and an
 * operation as scene data does, and runtime actions, which are functions added by code. Most tests
 * call `press()` directly, without the input path, and then compare the recorder's calls. Faults
 * in bindings are checked at three points: while reading JSON, while validating, and while
 * pressing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace tiptoe::test {
namespace {

using SliderTest = UiFixture;

// Each change of range clamps the stored value at once. Here 50 drops to 40 with the maximum,
// stays there when the maximum goes back to 100, and rises to 45 when the minimum passes it.
TEST_F(SliderTest, ValueFollowsTheRangeWhenTheMaximumDrops) {
  auto& slider = world.create("Sensitivity").addComponent<Slider>();
  slider.setMaxValue(100.0f);
  slider.setValue(50.0f);
  slider.setMaxValue(40.0f);
  EXPECT_FLOAT_EQ(slider.value(), 40.0f);
  // The clamp sticks: raising the range again does not bring 50 back.
  slider.setMaxValue(100.0f);
  EXPECT_FLOAT_EQ(slider.value(), 40.0f);
  slider.setMinValue(45.0f);
  EXPECT_FLOAT_EQ(slider.value(), 45.0f);
  slider.setValue(1e9f);
  EXPECT_FLOAT_EQ(slider.value(), 100.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndNonFiniteValuesFallToTheMinimum) {
  auto& slider = world.create("S").addComponent<Slider>();
  slider.setMaxValue(10.0f);
  slider.setWholeNumbers(true);
  slider.setValue(3.6f);
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  // NaN compares false with everything, so a plain clamp could let it through; the slider must end
  // at its minimum, here 0.
  slider.setValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

// The window is inactive before its child exists, so these components are first activated after
// their values were set. Waking up must not put defaults over those values.
TEST_F(SliderTest, WidgetsKeepValuesSetWhileNeverActive) {
  Object& window = world.create("OptionsWindow");
  window.setActive(false);
  Object& o = world.create("Volume", &window);
  auto& slider = o.addComponent<Slider>();
  auto& label = o.addComponent<Label>();
  auto& toggle = o.addComponent<Toggle>();
  auto& fill = o.addComponent<FillImage>();
  slider.setMaxValue(1.0f);
  slider.setValue(0.7f);
  label.setText("Громкость");
  toggle.isOn = true;
  fill.setFillAmount(0.3f);
  frame();
  window.setActive(true);
  frame();
  EXPECT_FLOAT_EQ(slider.value(), 0.7f);
  EXPECT_EQ(label.text, "Громкость");
  EXPECT_TRUE(toggle.isOn);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 0.3f);
}

// Infinity gives 0, not 1: a value that is not finite counts as empty, while a finite value that
// is too large, such as 1.5, is cut to 1.
TEST_F(SliderTest, FillIsClampedToZeroOne) {
  auto& fill = world.create("Bar").addComponent<FillImage>();
  const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f},
                                           {std::numeric_limits<float>::infinity(), 0.0f}};
  for (const auto& [in, out] : cases) {
    fill.setFillAmount(in);
    EXPECT_FLOAT_EQ(fill.fillAmount(), out) << in;
  }
}

using ButtonTest = UiFixture;

// Builds a binding to a recorder operation; leaving out `arg` makes a binding that carries no
// argument.
UiBinding binding(Object& target, std::string op, OpArg arg = {}) {
  return UiBinding{Ref<Object>(&target), "Recorder", std::move(op), std::move(arg)};
}

// The first press runs the binding and the action, the second only the binding. That gives two
// Pings but one runtime call, so clearing runtime actions must leave `onClick` alone.
TEST_F(ButtonTest, RemovingRuntimeActionsKeepsTheSceneBindings) {
  auto& button = world.create("DoorButton").addComponent<Button>();
  button.onClick.push_back(binding(target->object(), "Ping"));
  int runtimeCalls = 0;
  button.addAction([&] { ++runtimeCalls; });
  button.press();
  button.removeAllRuntimeActions();
  button.press();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Ping", "Ping"}));
  EXPECT_EQ(runtimeCalls, 1);
  EXPECT_EQ(button.runtimeActionCount(), 0u);
}

TEST_F(ButtonTest, AnActionMayRemoveItselfDuringItsClick) {
  auto& button = world.create("PickButton").addComponent<Button>();
  std::vector<std::string> order;
  int self = 0;
  // The id is known only once `addAction` returns, so the action captures `self` by reference and
  // reads it later, during the press.
  self = button.addAction([&] {
    order.push_back("pick");
    button.removeAction(self);
  });
  button.addAction([&] { order.push_back("after"); });
  button.press();
  button.press();
  // The first click ran both from its snapshot; the second only what was left.
  EXPECT_EQ(order, (std::vector<std::string>{"pick", "after", "after"}));
}

// The first press runs both actions, even though the first of them empties the list, and brings
// the count to 2. The second press finds nothing left, so the count stays at 2.
TEST_F(ButtonTest, AnActionMayRemoveEveryActionDuringItsClick) {
  auto& button = world.create("LockButton").addComponent<Button>();
  int calls = 0;
  button.addAction([&] {
    ++calls;
    button.removeAllRuntimeActions();
  });
  button.addAction([&] { ++calls; });
  button.press();
  button.press();
  EXPECT_EQ(calls, 2);
}

TEST_F(ButtonTest, BindingsPassTheirConstantArgument) {
  auto& button = world.create("Level3").addComponent<Button>();
  button.onClick.push_back(binding(target->object(), "LoadLevel", 3));
  button.onClick.push_back(binding(target->object(), "SetName", std::string("Ärger")));
  button.onClick.push_back(binding(target->object(), "LoadLevel"));  // no argument passes 0
  button.press();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"LoadLevel 3", "SetName Ärger", "LoadLevel 0"}));
}

TEST_F(ButtonTest, APressBeforeItsTargetStartedIsIgnoredAndLogged) {
  // A key let go in the first frame of a scene reaches scripts whose start has not run yet.
  auto& late = world.create("Late").addComponent<Recorder>();
  // Made inactive before the recorder is added, so that component has no chance to start.
  Object& asleep = world.create("Asleep");
  asleep.setActive(false);
  auto& inactive = asleep.addComponent<Recorder>();
  auto& button = world.create("Options").addComponent<Button>();
  button.onClick.push_back(UiBinding{Ref<Object>(&late.object()), "Recorder", "Ping", {}});
  button.onClick.push_back(UiBinding{Ref<Object>(&asleep), "Recorder", "Ping", {}});
  LogCapture log(world.log());
  button.press();
  EXPECT_TRUE(late.calls.empty());
  EXPECT_TRUE(log.contains("Recorder.Ping pressed before \"Late\" started; ignored")) << "said so";
  // A component on an inactive object will not start on its own: the press reaches it.
  EXPECT_EQ(inactive.calls, (std::vector<std::string>{"Ping"}));
  // The frame starts the late recorder, so the same binding that was ignored before now gets
  // through.
  frame();
  button.press();
  EXPECT_EQ(late.calls, (std::vector<std::string>{"Ping"}));
}

// Each condition is tried alone: first an active button that is not interactable, then an
// interactable one on an inactive object.
TEST_F(ButtonTest, NonInteractableOrHiddenButtonsDoNothing) {
  Object& o = world.create("Hide");
  auto& button = o.addComponent<Button>();
  button.onClick.push_back(binding(target->object(), "Ping"));
  button.interactable = false;
  button.press();
  button.interactable = true;
  o.setActive(false);
  button.press();
  EXPECT_TRUE(target->calls.empty());
}

// The first three bindings fail in different ways: the target is destroyed, the operation is
// unknown, and the argument has the wrong type. Each must log one line and let the next run, so
// the valid binding at the end is still called.
TEST_F(ButtonTest, BrokenBindingsAtRunTimeLogAndTheRestStillRun) {
  Object& doomed = world.create("Doomed");
  doomed.addComponent<Recorder>();
  auto& button = world.create("B").addComponent<Button>();
  button.onClick.push_back(binding(doomed, "Ping"));
  button.onClick.push_back(binding(target->object(), "NoSuchOp"));
  button.onClick.push_back(binding(target->object(), "LoadLevel", std::string("three")));
  button.onClick.push_back(binding(target->object(), "Ping"));
  world.destroy(doomed);
  frame();
  // Capture begins after the frame that follows the destruction, so the three lines counted below
  // come from the press alone.
  LogCapture log(world.log());
  button.press();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Ping"}));
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.contains("B: the target of Recorder.Ping is gone"));
  EXPECT_TRUE(log.contains("NoSuchOp"));
  EXPECT_TRUE(log.contains("takes an int, given a string"));
}

/// Resolves object references by path in a tiny world, like the scene loader does.
class PathContext : public LoadContext {
 public:
  // Keeps a reference to the world, which must outlive this context.
  explicit PathContext(World& w) : world_(w) {}
  Object* resolveObject(const Json& ref) override {
    // A null reference is allowed and means no object, while a path that leads nowhere is an
    // error.
    if (ref.is_null()) return nullptr;
    Object* o = world_.findPath(ref.get<std::string>());
    if (!o) throw FieldError("no object \"" + ref.get<std::string>() + "\"");
    return o;
  }
  std::shared_ptr<Asset> loadAsset(std::string_view, const std::string&) override { return nullptr; }

 private:
  World& world_;
};

// Reading checks the form of each item and that its object exists; whether the component, the
// operation and the argument fit together is left to `validate`. The second read replaces the list
// from the first, and reported item numbers count from 0, so the valid item 0 goes unmentioned and
// the faults are items 1 to 3.
TEST_F(ButtonTest, SceneBindingsReadFromJsonAndValidate) {
  Object& o = world.create("Play");
  auto& button = o.addComponent<Button>();
  PathContext ctx(world);
  const TypeInfo& info = *types().find("Button");
  info.field("onClick")->read(button, Json::parse(R"([
      {"target": "Target", "component": "Recorder", "operation": "LoadLevel", "argument": 7},
      {"target": "Target", "component": "Recorder", "operation": "Ping"}])"), ctx);
  EXPECT_TRUE(info.validate(button).empty());
  button.press();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"LoadLevel 7", "Ping"}));

  // What validation reports names the field, the item and the fault.
  info.field("onClick")->read(button, Json::parse(R"([
      {"target": "Target", "component": "Recorder", "operation": "Ping"},
      {"target": "Target", "component": "Recorder", "operation": "Pong"},
      {"target": "Target", "component": "Mover", "operation": "Ping"},
      {"target": "Target", "component": "Recorder", "operation": "LoadLevel", "argument": "x"}])"), ctx);
  const auto problems = info.validate(button);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "onClick item 1 (Recorder.Pong): Recorder has no operation \"Pong\"");
  EXPECT_EQ(problems[1], "onClick item 2 (Mover.Ping): object \"Target\" has no component Mover");
  EXPECT_EQ(problems[2], "onClick item 3 (Recorder.LoadLevel): the argument does not fit the operation's parameter");

  // In order: no component, an object that does not exist, an argument of a type that is not
  // accepted, and an unknown key. Each must make the read itself throw.
  const char* bad[] = {R"([{"target": "Target", "operation": "Ping"}])",
                       R"([{"target": "Nowhere", "component": "Recorder", "operation": "Ping"}])",
                       R"([{"target": "Target", "component": "Recorder", "operation": "Ping", "argument": true}])",
                       R"([{"target": "Target", "component": "Recorder", "operation": "Ping", "arg": 1}])"};
  for (const char* text : bad) {
    EXPECT_THROW(info.field("onClick")->read(button, Json::parse(text), ctx), FieldError) << text;
  }
}

}  // namespace
}  // namespace tiptoe::test
