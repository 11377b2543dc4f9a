/*
 * Decides when a zone may be unlocked and records that it was. The count of unlocked zones is
 * static and shared, while each condition holds its own flag and its own subscriptions. When the
 * gem balance or the count changes, each subscribed condition works out IsUnlockable again and
 * passes the result on.
 */
#include "game/construction/ScriptableLockCondition.h"

#include "engine/core/ProcessStateRegistry.h"
#include "engine/prefs/Prefs.h"
#include "game/construction/ConstructionKeys.h"
#include "game/control/CurrencyManager.h"
#include "game/control/GameManager.h"
#include "game/gameplay/ScriptableCurrency.h"

namespace game {

// The event handlers capture this, so they have to be removed before the object goes.
ScriptableLockCondition::~ScriptableLockCondition() {
    Unsubscribe();
}

bool ScriptableLockCondition::IsUnlockable() {
    // Because the count is shared, -1 triggers loading only for the first condition asked; the
    // others need their own Initialize call to load their flag and follow the events.
    if (totalTileSetUnlockNumber == -1) {
        Initialize();
    }
    return GameManager::LevelOnCurrent() >= LevelOnCondition &&
           totalTileSetUnlockNumber >= RequiredUnlockNumberCondition;
}

bool ScriptableLockCondition::TryUnlockThis() {
    // IsUnlockable comes first since it may run Initialize, which loads the flag tested after it.
    if (!IsUnlockable() || currentUnlockStatus) {
        return false;
    }
    engine::Prefs::SetInt(ConstructionKeys::ZoneUnlockedPrefix + ID, 1);
    // The zone moves on and stores its own state while the flag still reads locked.
    OnUnlocked.Invoke(this);
    currentUnlockStatus = true;
    // The count rises before the event so that listeners test the new value: going from 2 to 3
    // satisfies a condition that requires 3.
    ++totalTileSetUnlockNumber;
    engine::Prefs::SetInt(ConstructionKeys::TotalTileSetUnlockNumber, totalTileSetUnlockNumber);
    OnNumberTileUnlockChanged.Invoke(totalTileSetUnlockNumber);
    return true;
}

void ScriptableLockCondition::Initialize() {
    currentUnlockStatus = engine::Prefs::GetInt(ConstructionKeys::ZoneUnlockedPrefix + ID, 0) == 1;
    totalTileSetUnlockNumber = engine::Prefs::GetInt(ConstructionKeys::TotalTileSetUnlockNumber, 0);
    // Dropping old handlers first keeps a repeated Initialize from subscribing twice.
    Unsubscribe();
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (currencies != nullptr && currencies->Gems) {
        // The followed currency is kept so that Unsubscribe removes the handler from the same
        // object it was added to.
        gemsFollowed = currencies->Gems;
        gemsHandle = gemsFollowed->ValueChanged.Add([this](float) { NotifyUnlockable(); });
    }
    countHandle = OnNumberTileUnlockChanged.Add([this](int) { NotifyUnlockable(); });
}

void ScriptableLockCondition::Unsubscribe() {
    if (gemsFollowed) {
        gemsFollowed->ValueChanged.Remove(gemsHandle);
    }
    gemsFollowed = nullptr;
    OnNumberTileUnlockChanged.Remove(countHandle);
    countHandle = 0;
}

void ScriptableLockCondition::ResetProcessState() {
    totalTileSetUnlockNumber = -1;
    OnNumberTileUnlockChanged.Clear();
}

namespace {
const bool scriptableLockConditionRegistered = engine::ProcessStateRegistry::Register(
    "ScriptableLockCondition", &ScriptableLockCondition::ResetProcessState);
} // namespace

} // namespace game
