#pragma once
#include "engine/core/EngineModule.h"
#include "engine/view/Screen.h"

namespace tiptoe {

/// Registers the camera and provides the Screen service. The host sets the screen
/// size (the window's drawable size, or the headless size) through screen().
class ViewModule : public EngineModule {
 public:
  std::string_view name() const override { return "view"; }
  void registerTypes(TypeRegistry& registry) override;
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

  Screen& screen() { return screen_; }

 private:
  Screen screen_;
};

}  // namespace tiptoe
