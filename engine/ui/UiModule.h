#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace tiptoe {

class UiSystem;

/// Provides the UiSystem and the UiScreen (canvas size; "ui": {"canvas": [w, h]} in
/// the project settings, 1280x720 unless set) and plugs the UI into the InputService
/// when the input module is installed first.
class UiModule : public EngineModule {
 public:
  UiModule();
  ~UiModule() override;
  std::string_view name() const override { return "ui"; }
  void registerTypes(TypeRegistry& registry) override;
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

 private:
  std::unique_ptr<UiSystem> ui_;
};

}  // namespace tiptoe
