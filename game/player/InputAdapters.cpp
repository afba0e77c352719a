/*
 * Passes axis and button queries by name straight to the world's InputService, with no scaling or
 * state of its own.
 */
#include "game/player/InputAdapters.h"

#include "engine/core/World.h"
#include "engine/input/InputService.h"

namespace tiptoe::game {

// The service is looked up once and kept by pointer, so it must outlive the adapter.
MovementInput::MovementInput(World& world) : input_(&world.services().get<InputService>()) {}

float MovementInput::GetAxis(std::string_view name) const { return input_->getAxis(name); }

bool MovementInput::GetButtonDown(std::string_view name) const { return input_->getButtonDown(name); }

LookInput::LookInput(World& world) : input_(&world.services().get<InputService>()) {}

float LookInput::GetAxis(std::string_view name) const { return input_->getAxis(name); }

}  // namespace tiptoe::game
