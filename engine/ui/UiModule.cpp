#include "engine/ui/UiModule.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace tiptoe {

UiModule::UiModule() = default;
UiModule::~UiModule() = default;

void UiModule::registerTypes(TypeRegistry& registry) { registerUiTypes(registry); }

void UiModule::install(World& world, const ModuleContext& context) {
  ui_ = std::make_unique<UiSystem>(world);
  if (const auto it = context.project.find("ui"); it != context.project.end() && it->contains("canvas")) {
    const Json& c = (*it)["canvas"];
    if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number() || c[0].get<float>() <= 0.0f ||
        c[1].get<float>() <= 0.0f) {
      throw std::runtime_error("project settings: ui.canvas must be [width, height] above 0");
    }
    ui_->screen().size = {c[0].get<float>(), c[1].get<float>()};
  }
  world.services().provide<UiSystem>(ui_.get());
  world.services().provide<UiScreen>(&ui_->screen());
  if (InputService* input = world.services().find<InputService>()) input->setPointerHandler(ui_.get());
}

void UiModule::uninstall(World& world) {
  if (InputService* input = world.services().find<InputService>()) {
    if (input->pointerHandler() == ui_.get()) input->setPointerHandler(nullptr);
  }
  world.services().remove<UiScreen>();
  world.services().remove<UiSystem>();
  ui_.reset();
}

}  // namespace tiptoe
