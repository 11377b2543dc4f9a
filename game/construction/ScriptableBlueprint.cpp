#include "game/construction/ScriptableBlueprint.h"

#include "engine/prefs/Prefs.h"
#include "game/construction/ConstructionKeys.h"
#include "game/control/GameManager.h"

namespace game {

namespace {

constexpr int kNoForcedLevel = -1;

} // namespace

bool ScriptableBlueprint::IsBlueprintUnlocked() {
    if (unlocked < 0) {
        unlocked =
            engine::Prefs::GetInt(ConstructionKeys::BlueprintUnlockedPrefix + BuildingID, 0) == 1 ? 1 : 0;
    }
    if (ForceUnlockLevel != kNoForcedLevel && ForceUnlockLevel < GameManager::LevelOnCurrent()) {
        unlocked = 1;
    }
    return unlocked == 1;
}

void ScriptableBlueprint::UnlockThis() {
    engine::Prefs::SetInt(ConstructionKeys::BlueprintUnlockedPrefix + BuildingID, 1);
    unlocked = 1;
    OnUnlocked.Invoke(this);
}

} // namespace game
