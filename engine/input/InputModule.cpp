/*
 * Builds the input service from the project's "input" settings, creates a scripted feed on top of
 * it, and registers both with the world, where the service also runs as a frame system. The feed
 * is constructed from a reference to the service, so it is made after the service and freed before
 * it. Uninstalling first withdraws both from the world, then frees them.
 */
#include "engine/input/InputModule.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInputFeed.h"

namespace tiptoe {

namespace {
// A missing key leaves `out` at the service's own default; a value of another type throws with the
// setting's name.
void readTuning(const Json& section, const char* key, float& out) {
  const auto it = section.find(key);
  if (it == section.end()) return;
  if (!it->is_number()) throw std::runtime_error(std::string("project settings: input.") + key + " must be a number");
  out = it->get<float>();
}
}  // namespace

InputModule::InputModule() = default;
// Defined here because destroying the unique_ptr members needs the complete types, which the
// header only forward-declares.
InputModule::~InputModule() = default;

void InputModule::install(World& world, const ModuleContext& context) {
  auto input = std::make_unique<InputService>(world.log());
  // Read into a service not yet kept, so a refused value leaves nothing that outlives the world.
  if (const auto it = context.project.find("input"); it != context.project.end() && it->is_object()) {
    readTuning(*it, "mouseLookScale", input->mouseLookScale);
    readTuning(*it, "gamepadLookScale", input->gamepadLookScale);
    if (const auto through = it->find("devicesThroughControls"); through != it->end()) {
      if (!through->is_boolean()) throw std::runtime_error("project settings: input.devicesThroughControls must be true or false");
      input->devicesThroughControls = through->get<bool>();
    }
  }
  input_ = std::move(input);
  scripted_ = std::make_unique<ScriptedInputFeed>(*input_);
  world.services().provide<InputService>(input_.get());
  world.services().provide<ScriptedInputSink>(scripted_.get());
  world.addSystem(*input_);
}

void InputModule::uninstall(World& world) {
  world.removeSystem(*input_);
  world.services().remove<ScriptedInputSink>();
  world.services().remove<InputService>();
  scripted_.reset();
  input_.reset();
}

}  // namespace tiptoe
