/*
 * Tells the type registry which fields and operations of the UI components can be reached by name.
 * UiModule::registerTypes calls registerUiTypes, which hands each type a function that fills in
 * its TypeBuilder. The type and operation names given here are the ones a UiBinding is matched
 * against. Some types also add a validator, which returns its problems as text and an empty list
 * when there are none.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace tiptoe {

// Declared outside the unnamed namespace, so it is one type, tiptoe::SliderReflection, that other
// files can name. Moved into the unnamed namespace, it would become a different type from any
// declared under that name in a header.
struct SliderReflection {
  static void describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue_);
    t.field("maxValue", &Slider::maxValue_);
    // The field is bound to the member itself, while the SetValue operation goes through setValue.
    // Whatever that method does beyond storing the number is not part of a plain field write.
    t.field("value", &Slider::value_);
    t.field("wholeNumbers", &Slider::wholeNumbers_);
    t.field("interactable", &Slider::interactable);
    t.op("SetValue", &Slider::setValue);
  }
};

struct FillImageReflection {
  static void describe(TypeBuilder<FillImage>& t) {
    t.field("color", &FillImage::color);
    t.field("sprite", &FillImage::sprite);
    // The registered name differs from the member's: data says "fillAmount", the class says fill_.
    // The member can be renamed freely, the string cannot without changing the data that uses it.
    t.field("fillAmount", &FillImage::fill_);
    t.op("SetFillAmount", &FillImage::setFillAmount);
  }
};

namespace {

// Takes pairs of field name and pointer to the component's own string, so nothing is copied. The
// pointers are used only during the call. Each bad axis adds its own line, so one component can
// report both.
std::vector<std::string> checkAxes(std::initializer_list<std::pair<const char*, const std::string*>> axes) {
  std::vector<std::string> problems;
  for (const auto& [field, name] : axes) {
    if (InputService::axisIndex(*name) < 0) {
      // The axis names in this message are written out by hand; keep them in step with what
      // InputService::axisIndex accepts.
      problems.push_back(std::string(field) + ": \"" + *name +
                         "\" is not an input axis (Horizontal, Vertical, Horizontal1, Vertical1)");
    }
  }
  return problems;
}

}  // namespace

void registerUiTypes(TypeRegistry& registry) {
  registerType<RectLayout>(registry, "RectLayout", [](TypeBuilder<RectLayout>& t) {
    t.field("anchorMin", &RectLayout::anchorMin);
    t.field("anchorMax", &RectLayout::anchorMax);
    t.field("pivot", &RectLayout::pivot);
    t.field("size", &RectLayout::size);
    t.field("offset", &RectLayout::offset);
  });
  registerType<Button>(registry, "Button", [](TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
    t.field("shortcut", &Button::shortcut);
    t.field("pressOnFocusLoss", &Button::pressOnFocusLoss);
    // As a registered operation, this lets a binding press a button: component "Button", operation
    // "Press".
    t.op("Press", &Button::press);
    // The field name is passed along to start each message, as in "onClick item 0
    // (GeneralMenu.LoadLevel): no target object".
    t.validate([](const Button& b) { return checkBindings(b.onClick, "onClick"); });
  });
  registerType<PointerEvents>(registry, "PointerEvents", [](TypeBuilder<PointerEvents>& t) {
    t.field("onPointerDown", &PointerEvents::onPointerDown);
    t.field("onPointerUp", &PointerEvents::onPointerUp);
    t.validate([](const PointerEvents& p) {
      // Both lists are checked in full and joined, downs first; each message carries its own field
      // name, so the two can be told apart.
      auto problems = checkBindings(p.onPointerDown, "onPointerDown");
      auto up = checkBindings(p.onPointerUp, "onPointerUp");
      problems.insert(problems.end(), up.begin(), up.end());
      return problems;
    });
  });
  registerType<Slider>(registry, "Slider", [](TypeBuilder<Slider>& t) { SliderReflection::describe(t); });
  // No operation is registered here, so a binding that names one on a Toggle has nothing to match;
  // isOn changes by a click or a field write.
  registerType<Toggle>(registry, "Toggle", [](TypeBuilder<Toggle>& t) {
    t.field("isOn", &Toggle::isOn);
    t.field("interactable", &Toggle::interactable);
  });
  registerType<Label>(registry, "Label", [](TypeBuilder<Label>& t) {
    t.field("text", &Label::text);
    t.field("font", &Label::font);
    t.field("color", &Label::color);
    t.field("fontSize", &Label::fontSize);
    t.field("alignment", &Label::alignment);
    t.field("wrap", &Label::wrap);
    t.field("minFontSize", &Label::minFontSize);
    t.field("mirrorRightToLeft", &Label::mirrorRightToLeft);
    t.op("SetText", &Label::setText);
    t.validate([](const Label& l) {
      std::vector<std::string> problems;
      if (!Label::isAlignment(l.alignment)) problems.push_back("alignment: unknown alignment \"" + l.alignment + "\"");
      // Written as a negated comparison so that NaN is refused as well, which fontSize <= 0 would
      // let through. The three tests are independent, so one label can report several problems.
      if (!(l.fontSize > 0.0f)) problems.push_back("fontSize: must be above 0");
      if (!(l.minFontSize > 0.0f)) problems.push_back("minFontSize: must be above 0");
      return problems;
    });
  });
  registerType<Image>(registry, "Image", [](TypeBuilder<Image>& t) {
    t.field("color", &Image::color);
    t.field("sprite", &Image::sprite);
    t.field("raycastTarget", &Image::raycastTarget);
    t.field("backdrop", &Image::backdrop);
  });
  registerType<FillImage>(registry, "FillImage", [](TypeBuilder<FillImage>& t) { FillImageReflection::describe(t); });
  registerType<OnScreenJoystick>(registry, "OnScreenJoystick", [](TypeBuilder<OnScreenJoystick>& t) {
    t.field("horizontalAxis", &OnScreenJoystick::horizontalAxis);
    t.field("verticalAxis", &OnScreenJoystick::verticalAxis);
    t.field("range", &OnScreenJoystick::range);
    t.validate([](const OnScreenJoystick& j) {
      // The braced list is a temporary that lives until checkAxes returns, which is long enough
      // because the result holds copies of the text.
      return checkAxes({{"horizontalAxis", &j.horizontalAxis}, {"verticalAxis", &j.verticalAxis}});
    });
  });
  registerType<LookTouchpad>(registry, "LookTouchpad", [](TypeBuilder<LookTouchpad>& t) {
    t.field("horizontalAxis", &LookTouchpad::horizontalAxis);
    t.field("verticalAxis", &LookTouchpad::verticalAxis);
    t.field("sensitivity", &LookTouchpad::sensitivity);
    t.validate([](const LookTouchpad& p) {
      return checkAxes({{"horizontalAxis", &p.horizontalAxis}, {"verticalAxis", &p.verticalAxis}});
    });
  });
  // This type and the next register fields alone, with neither an operation to bind to nor a
  // validator.
  registerType<FocusNavigation>(registry, "FocusNavigation", [](TypeBuilder<FocusNavigation>& t) {
    t.field("ownControlsOnly", &FocusNavigation::ownControlsOnly);
  });
  registerType<OnScreenButton>(registry, "OnScreenButton", [](TypeBuilder<OnScreenButton>& t) {
    t.field("buttonName", &OnScreenButton::buttonName);
  });
}

}  // namespace tiptoe
