/*
 * Creates the UI system for a world, provides it and its screen as services, and takes them away
 * again. install settles the canvas size before it builds anything. uninstall undoes the steps in
 * reverse and frees the system last, because the services and the input handler refer to it by raw
 * pointer.
 */
#include "engine/ui/UiModule.h"

#include <optional>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace tiptoe {

// Defined here, where UiSystem is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
UiModule::UiModule() = default;
UiModule::~UiModule() = default;

void UiModule::registerTypes(TypeRegistry& registry) { registerUiTypes(registry); }

void UiModule::install(World& world, const ModuleContext& context) {
  // Checked before the system exists: a refused install leaves nothing behind that outlives the world.
  std::optional<Vec2> canvas;
  if (const auto it = context.project.find("ui"); it != context.project.end() && it->contains("canvas")) {
    const Json& c = (*it)["canvas"];
    // Each side must be above 0 and at most 100000: [1280, 720] passes, [0, 720] throws.
    if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number() || !(c[0].get<double>() > 0.0) ||
        !(c[1].get<double>() > 0.0) || c[0].get<double>() > 100000.0 || c[1].get<double>() > 100000.0) {
      throw std::runtime_error("project settings: ui.canvas must be [width, height] above 0");
    }
    canvas = Vec2(c[0].get<float>(), c[1].get<float>());
  }
  ui_ = std::make_unique<UiSystem>(world);
  if (canvas) ui_->screen().size = *canvas;
  world.services().provide<UiSystem>(ui_.get());
  world.services().provide<UiScreen>(&ui_->screen());
  if (InputService* input = world.services().find<InputService>()) input->setPointerHandler(ui_.get());
}

void UiModule::uninstall(World& world) {
  if (InputService* input = world.services().find<InputService>()) {
    // A handler that someone else has set since install is left in place.
    if (input->pointerHandler() == ui_.get()) input->setPointerHandler(nullptr);
  }
  world.services().remove<UiScreen>();
  world.services().remove<UiSystem>();
  ui_.reset();
}

}  // namespace tiptoe
