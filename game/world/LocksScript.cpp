/*
 * Drops an opened lock and, for a door lock, frees its door. The start method caches the body and
 * the door, and OpenLock relies on both without checking them, so it must run after start.
 * OpenLock tests neither the key nor winsLevel. The check at the end reports scene setups that
 * would leave those references, or the two parts, empty.
 */
#include "game/world/LocksScript.h"

#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/DoorsLogicScript.h"

namespace tiptoe::game {

void LocksScript::start() {
  // Looked up while the lock still hangs on the door; once OpenLock has detached it, a search
  // through its parents would no longer find the door.
  if (!standalone) door_ = getComponentInParent<DoorsLogicScript>();
  body_ = getComponent<Rigidbody>();
}

void LocksScript::OpenLock() {
  if (standalone) {
    // All three pieces are detached before physics takes over, so none is still moved along by a
    // parent while it falls.
    object().setParent(nullptr);
    partA->setParent(nullptr);
    partB->setParent(nullptr);
    partA->getComponent<Rigidbody>()->isKinematic = false;
    partB->getComponent<Rigidbody>()->isKinematic = false;
    body_->isKinematic = false;
    // Each piece is now a root of its own, so removing the lock would not take the parts with it:
    // each gets its own timed removal.
    world().destroy(object(), kRemovalDelay);
    world().destroy(*partA, kRemovalDelay);
    world().destroy(*partB, kRemovalDelay);
  } else {
    // This makes the door usable but does not open it; isOpen and the animation stay as they were.
    door_->usable = true;
    object().setParent(nullptr);
    body_->isKinematic = false;
    world().destroy(object(), kRemovalDelay);
  }
  // The player's lock ray only offers objects tagged "Lock": a falling lock cannot
  // be opened twice.
  object().setTag("Untagged");
}

namespace {
std::vector<std::string> checkLock(const LocksScript& lock) {
  std::vector<std::string> problems;
  const Object& self = lock.object();
  if (lock.keyType < 0 || lock.keyType > 3) {
    problems.push_back("field \"keyType\": " + std::to_string(lock.keyType) +
                       " is no key (0 gold, 1 red, 2 green, 3 safe key)");
  }
  if (!self.getComponent<Rigidbody>()) problems.push_back("needs a \"Rigidbody\" on its own object to fall");
  if (lock.standalone) {
    for (const auto& [name, part] : {std::pair{"partA", &lock.partA}, std::pair{"partB", &lock.partB}}) {
      if (!*part) {
        // The else branch reads through the part, so the empty case has to be tested first.
        problems.push_back(std::string("field \"") + name + "\": a standalone lock needs it");
      } else if (!(*part)->getComponent<Rigidbody>()) {
        problems.push_back(std::string("field \"") + name + "\": \"" + (*part)->name() +
                           "\" needs a \"Rigidbody\" to fall");
      }
    }
  } else if (!self.getComponentInParent<DoorsLogicScript>()) {
    problems.push_back("a door lock needs a \"DoorsLogicScript\" on its object or above it");
  }
  return problems;
}
}  // namespace

void registerLocksScript(TypeRegistry& registry) {
  registerType<LocksScript>(registry, "LocksScript", [](TypeBuilder<LocksScript>& t) {
    t.field("standalone", &LocksScript::standalone);
    t.field("partA", &LocksScript::partA);
    t.field("partB", &LocksScript::partB);
    t.field("keyType", &LocksScript::keyType);
    t.field("winsLevel", &LocksScript::winsLevel);
    t.state("door", &LocksScript::door_);
    t.state("body", &LocksScript::body_);
    t.op("OpenLock", &LocksScript::OpenLock);
    t.validate(checkLock);
  });
}

}  // namespace tiptoe::game
