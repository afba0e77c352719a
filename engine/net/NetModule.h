#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace tiptoe {

class WebClient;

/// Provides the WebClient service; its transfers end with the session.
class NetModule : public EngineModule {
 public:
  NetModule();
  ~NetModule() override;
  std::string_view name() const override { return "net"; }
  void install(World& world, const ModuleContext& context) override;
  void uninstall(World& world) override;

 private:
  std::unique_ptr<WebClient> client_;
};

}  // namespace tiptoe
