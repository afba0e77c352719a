#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tiptoe {
class Label;
class Object;
class TypeRegistry;
}  // namespace tiptoe

namespace tiptoe::game {

class FirstPersonController;

/// What is left of the level's goal, on the tasks window: each time the window opens
/// it shows the lines that fit the level and the player's progress, one under another
/// from the top of its own rect. The goal itself is the level's own text, above it.
///
/// Which goals a level has it reads from the level: a "Home" zone means loot to bring
/// home, free-standing locks mean three of them to open, an activation or
/// deactivation zone means an item to find and use there.
class LevelTasks : public Component {
 public:
  static constexpr int kLocksToOpen = 3;  ///< opening this many free-standing locks wins
  static constexpr float kLineHeight = 34.0f;  ///< canvas units from one line to the next

  Ref<Object> lootToFind;  ///< the loot is still in the house
  Ref<Object> lootToTake;  ///< the player has it: home with it
  Ref<Object> locksOpened; ///< the locks' line
  Ref<Label> locksCount;   ///< on it: opened of three, in figures
  Ref<Object> itemToFind;  ///< the quest item is still somewhere
  Ref<Object> itemToUse;   ///< the player carries it: to its place
  Ref<Object> allDone;     ///< the level is won

  int shownLines = 0;  ///< lines the last opening showed

  void onEnable() override;

 private:
  void refresh(const FirstPersonController& player);
  /// Shows `line` as the next one down if `show`; every line was hidden before.
  void showLine(const Ref<Object>& line, bool show);
  bool hasFreeStandingLock() const;
};

void registerLevelTasks(TypeRegistry& registry);

}  // namespace tiptoe::game
