/*
 * Gives each animation test a fresh world with the animation module installed, sharing one type
 * registry across the whole test run. A test parses a controller from JSON text, hands it to an
 * animator and steps the world in sixtieths of a second.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace tiptoe::test {

/// What a scene's intro relay would be: counts the calls an animation event makes.
class EventTarget : public Component {
 public:
  int stops = 0;
  std::vector<int> shots;
  void StopCutsceneEvent() { ++stops; }
  void Shot(int n) { shots.push_back(n); }
};

class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture() : world(&types()) { module.install(world, context()); }
  ~AnimFixture() override {
    // The world is emptied while the module is still installed in it, so no component outlives the
    // module.
    world.clear();
    module.uninstall(world);
  }
  static TypeRegistry& types() {
    // Built on first use and never deleted, so the address that each world takes stays valid until
    // the process ends.
    static TypeRegistry* r = [] {
      auto* reg = new TypeRegistry;
      registerAnimTypes(*reg);
      registerType<EventTarget>(*reg, "EventTarget", [](TypeBuilder<EventTarget>& t) {
        t.op("StopCutsceneEvent", &EventTarget::StopCutsceneEvent);
        t.op("Shot", &EventTarget::Shot);
      });
      return reg;
    }();
    return *r;
  }
  static const ModuleContext& context() {
    static const Json project = Json::object();
    static const ModuleContext ctx{project, {}, true};
    return ctx;
  }
  std::shared_ptr<AnimationController> controller(const char* json, const char* name = "test.controller.json") {
    return parseAnimationController(Json::parse(json), name, &types());
  }
  void frames(int n) {
    // Sixty frames make one second, so 30 frames advance a clip by 0.5 s at normal speed.
    for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60.0);
  }

  World world;
  AnimModule module;
};

}  // namespace tiptoe::test
