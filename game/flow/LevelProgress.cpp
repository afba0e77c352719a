/*
 * Keeps the highest level won: with 5 stored, winning level 3 writes nothing and returns 5, while
 * winning level 6 stores 6.
 */
#include "game/flow/LevelProgress.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/PreferenceKeys.h"

namespace tiptoe::game {

int raiseCompletedLevels(PreferenceStore& prefs, int level) {
  const int stored = prefs.getInt(prefkeys::kCompletedLevels);
  if (level <= stored) return stored;
  prefs.setInt(prefkeys::kCompletedLevels, level);
  return level;
}

}  // namespace tiptoe::game
