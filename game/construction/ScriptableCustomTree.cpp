/*
 * Keeps a tree style's unlock flag through the shared flag helpers; a Cost of 0 or less is passed
 * as the free case.
 */
#include "game/construction/ScriptableCustomTree.h"

#include "game/construction/UnlockFlag.h"

namespace game {

bool ScriptableCustomTree::IsUnlocked() {
    return ReadUnlockFlag(isUnlocked, ID, Cost <= 0);
}

void ScriptableCustomTree::UnlockThis() {
    WriteUnlockFlag(isUnlocked, ID, true);
    OnUnlocked.Invoke(this);
}

void ScriptableCustomTree::LockThis() {
    WriteUnlockFlag(isUnlocked, ID, false);
}

} // namespace game
