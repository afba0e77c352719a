#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tiptoe {

class Object;
class UiSystem;

/// The keyboard and gamepad highlight of a UiSystem (see FocusNavigation): which
/// control it is on, and where a direction key takes it.
class FocusNavigator {
 public:
  explicit FocusNavigator(UiSystem& ui) : ui_(ui) {}

  /// Whether a live FocusNavigation asks for navigation now.
  bool active() const;
  /// The highlighted control, or null while hidden or inactive. A highlight whose
  /// control went away (its window closed) moves to the first control in scene order.
  Object* focused();
  /// The mouse or a finger took over: the highlight hides until the next key.
  void hide() { shown_ = false; }

  /// A direction key (x right, y down). The first one only shows the highlight; a
  /// horizontal one on a slider moves its value a twentieth of its range.
  void move(Vec2 direction);
  /// Tab: the next control in scene order, wrapping round.
  void next();
  /// What a confirm key presses: the highlight, shown now if it was hidden.
  Object* confirmTarget();

  /// Direction of a key or pad button name ("Up", "DPadLeft"...), or zero.
  static Vec2 directionOf(std::string_view name);

 private:
  /// The object of the topmost live FocusNavigation when it keeps to its own controls;
  /// null when every control takes part.
  const Object* scope() const;
  static bool inScope(const Object& object, const Object* scope);
  std::vector<Object*> candidates() const;
  bool isCandidate(const Object& object) const;
  Vec2 centreOf(const Object& object) const;

  UiSystem& ui_;
  Ref<Object> focus_;
  bool shown_ = false;
};

}  // namespace tiptoe
