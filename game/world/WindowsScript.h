#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class AudioClip;
class AudioSource;
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

/// A window pane that breaks once, when a loose (thrown or dropped) "Pick" item flies
/// into its trigger volume: the whole pane goes, the broken pane shows for a while and
/// the breaking sound plays at the stored sound volume. Its first child is the whole
/// pane, its second the broken one.
class WindowsScript : public Component {
 public:
  Ref<Object> intactGlass;  ///< the first child, taken at start
  Ref<Object> brokenGlass;  ///< the second child, taken at start; hidden until the break
  Ref<AudioSource> breakSource;  ///< added at the break
  std::shared_ptr<AudioClip> breakClip;
  bool isBroken = false;

  static constexpr double kBrokenPaneLife = 8.0;  ///< s the broken pane stays

  void start() override;
  void onTriggerEnter(Object& other) override;
};

void registerWindowsScript(TypeRegistry& registry);

}  // namespace tiptoe::game
