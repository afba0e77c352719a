#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace tiptoe {

class InputService;
class ScriptedInputFeed;

/// Provides the InputService (also as the frame's first input system) and the
/// ScriptedInputSink the headless host feeds. Install it before the UI module, which
/// plugs its pointer handling into the service.
class InputModule : public EngineModule {
 public:
  InputModule();
  ~InputModule() override;
  std::string_view name() const override { return "input"; }
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;
  InputService* service() const { return input_.get(); }

 private:
  std::unique_ptr<InputService> input_;
  std::unique_ptr<ScriptedInputFeed> scripted_;
};

}  // namespace tiptoe
