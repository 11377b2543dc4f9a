/*
 * Keeps a paint's unlock flag through the shared flag helpers; UnlockTimeInSeconds, not Cost,
 * decides whether it is free.
 */
#include "game/construction/ScriptablePaint.h"

#include "game/construction/UnlockFlag.h"

namespace game {

bool ScriptablePaint::IsUnlocked() {
    return ReadUnlockFlag(isUnlocked, ID, UnlockTimeInSeconds <= 0);
}

void ScriptablePaint::UnlockThis() {
    WriteUnlockFlag(isUnlocked, ID, true);
    OnUnlocked.Invoke();
}

void ScriptablePaint::LockThis() {
    WriteUnlockFlag(isUnlocked, ID, false);
}

} // namespace game
