/*
 * Swaps a whole pane for a broken one on the first loose item that enters its trigger. The start
 * method takes both panes from the child order and hides the broken one; onTriggerEnter filters
 * what comes in, then does the swap, the sound and the timed removal in one go. The isBroken flag,
 * set on the way, turns later items away.
 */
#include "game/world/WindowsScript.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/TagsAndLayers.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

void WindowsScript::start() {
  // Panes are found by position, so reordering the children swaps their roles, and both must exist
  // before start runs.
  intactGlass = object().children()[0];
  brokenGlass = object().children()[1];
  brokenGlass->setActive(false);
}

void WindowsScript::onTriggerEnter(Object& other) {
  if (other.tag() != tags::kPick || isBroken) return;
  // A held item has its gravity off: carrying it through the frame breaks nothing.
  const Rigidbody* body = other.getComponent<Rigidbody>();
  // An item without a Rigidbody on the very object that entered is ignored too; its parents are
  // not searched.
  if (!body || !body->useGravity) return;

  if (intactGlass) intactGlass->setActive(false);
  AudioSource& source = object().addComponent<AudioSource>();
  breakSource = &source;
  // The volume is read at the moment of the break, so a change made in the options during the
  // level counts.
  source.setVolume(world().services().get<PreferenceStore>().getFloat(prefkeys::kVolume));
  source.setClip(breakClip);
  source.Play();
  isBroken = true;
  if (brokenGlass) {
    brokenGlass->setActive(true);
    // The shards go after 8 s, while the whole pane is merely switched off and stays in the scene.
    world().destroy(*brokenGlass, kBrokenPaneLife);
  }
}

namespace {
std::vector<std::string> checkWindow(const WindowsScript& window) {
  std::vector<std::string> problems;
  const Object& self = window.object();
  if (self.children().size() < 2) {
    problems.push_back("needs the whole pane as its first child and the broken pane as its second, has " +
                       std::to_string(self.children().size()) + " children");
  }
  bool trigger = false;
  // One trigger among several colliders is enough, but it must sit on the window's own object;
  // those on the panes are not looked at.
  for (const Collider* c : self.getComponents<Collider>()) trigger = trigger || c->isTrigger;
  if (!trigger) problems.push_back("needs a trigger volume on its object for thrown items to fly into");
  return problems;
}
}  // namespace

void registerWindowsScript(TypeRegistry& registry) {
  registerType<WindowsScript>(registry, "WindowsScript", [](TypeBuilder<WindowsScript>& t) {
    t.field("breakClip", &WindowsScript::breakClip, FieldFlag::Required);
    t.field("isBroken", &WindowsScript::isBroken);
    t.state("intactGlass", &WindowsScript::intactGlass);
    t.state("brokenGlass", &WindowsScript::brokenGlass);
    t.state("breakSource", &WindowsScript::breakSource);
    t.validate(checkWindow);
  });
}

}  // namespace tiptoe::game
