#pragma once

namespace tiptoe {

class TypeRegistry;

/// Registers RectLayout, Button, PointerEvents, Slider, Toggle, Label, Image,
/// FillImage, OnScreenJoystick, LookTouchpad and OnScreenButton.
void registerUiTypes(TypeRegistry& registry);

}  // namespace tiptoe
