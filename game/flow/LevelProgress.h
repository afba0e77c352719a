#pragma once

namespace tiptoe {
class PreferenceStore;
}

namespace tiptoe::game {

/// Records a won level: "CompletedLevels" is raised to `level` when that is higher,
/// so replaying an earlier level never takes progress away. Returns the stored value.
int raiseCompletedLevels(PreferenceStore& prefs, int level);

}  // namespace tiptoe::game
