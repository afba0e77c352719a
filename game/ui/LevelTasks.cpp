/*
 * Rebuilds the task list whenever the component is enabled: refresh hides the lines, works out
 * from the controller and the world which goals apply, and showLine stacks the chosen ones by a
 * running count. Without a tagged player that carries a controller, the lines stay as they were.
 */
#include "game/ui/LevelTasks.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/TagsAndLayers.h"
#include "game/player/FirstPersonController.h"
#include "game/world/DoorsLogicScript.h"
#include "game/world/LocksScript.h"

namespace tiptoe::game {

void LevelTasks::onEnable() {
  Object* playerObject = world().findWithTag(tags::kPlayer);
  auto* player = playerObject ? playerObject->getComponent<FirstPersonController>() : nullptr;
  if (player) refresh(*player);
}

void LevelTasks::refresh(const FirstPersonController& p) {
  for (const Ref<Object>& line : {lootToFind, lootToTake, locksOpened, itemToFind, itemToUse, allDone}) {
    line->setActive(false);
  }
  // The count sets the next line's position, so it restarts together with the hiding.
  shownLines = 0;
  if (p.levelWon) {
    showLine(allDone, true);
    return;
  }
  if (world().findObject("Home")) {
    // The two conditions are opposites, so exactly one line of the pair appears and takes up a
    // single row.
    showLine(lootToFind, !p.hasLoot);
    showLine(lootToTake, p.hasLoot);
  }
  // Progress is tested first, so the line stays once a lock has been opened, even if no active
  // free-standing lock is left to find.
  if (p.locksOpened > 0 || hasFreeStandingLock()) {
    showLine(locksOpened, true);
    locksCount->setText(std::to_string(p.locksOpened) + " / " + std::to_string(kLocksToOpen));
  }
  const bool quest = world().findObject("ActivateObj") || world().findObject("DisActivateObj");
  const bool carrying = p.hasActivationItem || p.hasDeactivationItem;
  const bool used = p.objectActivated || p.objectDeactivated;
  // Using either item ends this goal and drops both lines.
  if (quest && !used) {
    showLine(itemToFind, !carrying);
    showLine(itemToUse, carrying);
  }
}

void LevelTasks::showLine(const Ref<Object>& line, bool show) {
  if (!show) return;
  // The third line shown finds shownLines at 2 and gets the offset 2 * 34 = 68. A line without a
  // RectLayout keeps its place but still uses up a row.
  if (auto* rect = line->getComponent<RectLayout>()) rect->offset.y = kLineHeight * static_cast<float>(shownLines);
  line->setActive(true);
  ++shownLines;
}

bool LevelTasks::hasFreeStandingLock() const {
  for (const Object* o : world().allObjects()) {
    const auto* lock = o->getComponent<LocksScript>();
    // Locks on inactive objects don't count, nor do those not marked standalone.
    if (lock && lock->standalone && o->activeInHierarchy()) return true;
  }
  return false;
}

void registerLevelTasks(TypeRegistry& registry) {
  registerType<LevelTasks>(registry, "LevelTasks", [](TypeBuilder<LevelTasks>& t) {
    constexpr FieldFlag scene = FieldFlag::Required;
    t.field("lootToFind", &LevelTasks::lootToFind, scene);
    t.field("lootToTake", &LevelTasks::lootToTake, scene);
    t.field("locksOpened", &LevelTasks::locksOpened, scene);
    t.field("locksCount", &LevelTasks::locksCount, scene);
    t.field("itemToFind", &LevelTasks::itemToFind, scene);
    t.field("itemToUse", &LevelTasks::itemToUse, scene);
    t.field("allDone", &LevelTasks::allDone, scene);
    t.state("shownLines", &LevelTasks::shownLines);
  });
}

}  // namespace tiptoe::game
