/*
 * Sets up a running world for UI tests: the input and UI modules are installed, widgets are placed
 * by position and size, and a target object keeps a list of the calls made on it. Tests feed
 * events to the input service, run a frame so that they are dispatched, then compare the list.
 * Input is installed before UI, and teardown empties the world first, then uninstalls the two in
 * reverse order.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace tiptoe::test {

/// Records the operations buttons call on it.
class Recorder : public Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void LoadLevel(int level) { calls.push_back("LoadLevel " + std::to_string(level)); }
  void SetName(const std::string& s) { calls.push_back("SetName " + s); }
};

/// A world with the input and UI modules installed and a Recorder on "Target".
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : world(&types()) {
    input.install(world, context());
    ui.install(world, context());
    target = &world.create("Target").addComponent<Recorder>();
    world.flushStarts();  // a scene's components have started before anyone can press
  }
  ~UiFixture() override {
    world.clear();
    ui.uninstall(world);
    input.uninstall(world);
  }

  // Built once on first use and never freed, so it outlives every fixture's world. Bindings find
  // the recorder's operations by the names given here.
  static TypeRegistry& types() {
    static TypeRegistry* registry = [] {
      auto* r = new TypeRegistry;
      registerUiTypes(*r);
      registerType<Recorder>(*r, "Recorder", [](TypeBuilder<Recorder>& t) {
        t.op("Ping", &Recorder::Ping);
        t.op("LoadLevel", &Recorder::LoadLevel);
        t.op("SetName", &Recorder::SetName);
      });
      return r;
    }();
    return *registry;
  }
  static const ModuleContext& context() {
    // Declared before `ctx` so that it is built first and destroyed last.
    static const Json project = Json::object();
    static const ModuleContext ctx{project, {}, true};
    return ctx;
  }

  /// A widget object with a layout at `min` of `size` (top-left anchored).
  Object& widgetAt(const std::string& name, Vec2 min, Vec2 size, Object* parent = nullptr) {
    Object& o = world.create(name, parent);
    auto& r = o.addComponent<RectLayout>();
    // With both anchors and the pivot at zero, `offset` is the top-left corner measured from the
    // parent's top-left corner.
    r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
    r.offset = min;
    r.size = size;
    return o;
  }

  void frame() { world.runFrame(1.0 / 60.0); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  UiSystem& uiSystem() { return world.services().get<UiSystem>(); }
  InputService& inputService() { return world.services().get<InputService>(); }

  World world;
  InputModule input;
  UiModule ui;
  Recorder* target = nullptr;
};

}  // namespace tiptoe::test
