#pragma once
#include "engine/ui/Widget.h"

namespace tiptoe {

/// A two-state switch; a click flips it.
class Toggle : public Widget {
 public:
  bool isOn = false;
  bool interactable = true;

  bool blocksPointer() const override { return true; }
  void click() override {
    if (interactable) isOn = !isOn;
  }
};

}  // namespace tiptoe
