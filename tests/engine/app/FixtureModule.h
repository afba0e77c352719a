#pragma once
// A small engine module for the host tests: a counter component and a scripted
// input sink, so a headless run has something to trace and to feed.
#include <map>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/TypeBuilder.h"

namespace tiptoe::test {

class FixtureSink : public ScriptedInputSink {
 public:
  explicit FixtureSink(World& world) : world_(world) {}
  bool apply(const ScriptedInputEvent& event, std::string& error) override;
  float axis(const std::string& name) const;

 private:
  World& world_;
  std::map<std::string, float> axes_;
};

/// Counts frames, reads the "Vertical" axis, counts clicks, and switches `window` on
/// `doneAfter` s after the level loaded.
struct Counter : Component {
  int ticks = 0;
  bool done = false;
  float doneAfter = 1.0f;
  float speed = 0.0f;
  int clicks = 0;
  Ref<Object> window;
  void update() override;
};

class FixtureModule : public EngineModule {
 public:
  explicit FixtureModule(bool provideSink = true) : provideSink_(provideSink) {}
  std::string_view name() const override { return "fixture"; }
  void registerTypes(TypeRegistry& types) override;
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

  std::string greeting;  ///< from project.json's "fixture" section

 private:
  bool provideSink_;
  std::unique_ptr<FixtureSink> sink_;
};

}  // namespace tiptoe::test
