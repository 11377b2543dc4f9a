#pragma once

#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serialization/Declaration.h"

namespace game {

class ScriptableCurrency;

/// A zone's unlock condition: a day reached and a number of zones already unlocked. Unlocking is free;
/// the condition keeps its own flag and the shared count of unlocked zones.
class ScriptableLockCondition : public engine::ScriptableObject {
public:
    /// Raised once, when the condition is unlocked (before its own flag is set).
    engine::Event<ScriptableLockCondition*> OnUnlocked;
    /// The new number of unlocked zones; shared by all conditions.
    static inline engine::Event<int> OnNumberTileUnlockChanged;
    /// The current IsUnlockable, raised whenever it may have changed.
    engine::Event<bool> OnUnlockableStatusChanged;
    /// Stored id; the flag is "ConstUnlock_" + ID.
    std::string ID;
    /// The level index (0-based) that must have been reached; 0: none.
    int LevelOnCondition = 0;
    /// The number of zones that must already be unlocked; 0: none.
    int RequiredUnlockNumberCondition = 0;

    /// The day reached and the zones unlocked meet the condition (loads the count when needed).
    bool IsUnlockable();
    /// The condition has been unlocked.
    bool IsUnlocked() const { return currentUnlockStatus; }
    /// Unlocks when unlockable and not yet unlocked; false when refused.
    bool TryUnlockThis();
    /// Loads the flag and the count and (re)subscribes to the gem balance and the count.
    void Initialize();
    /// The number of zones unlocked so far; -1 until loaded.
    static int TotalTileSetUnlockNumber() { return totalTileSetUnlockNumber; }
    /// Forgets the loaded count and the count's followers (between tests).
    static void ResetProcessState();

    ~ScriptableLockCondition() override;

    static void Declare(engine::Declaration<ScriptableLockCondition>& d) {
        d.Field("ID", &ScriptableLockCondition::ID);
        d.Field("LevelOnCondition", &ScriptableLockCondition::LevelOnCondition);
        d.Field("RequiredUnlockNumberCondition", &ScriptableLockCondition::RequiredUnlockNumberCondition);
    }

private:
    void Unsubscribe();
    void NotifyUnlockable() { OnUnlockableStatusChanged.Invoke(IsUnlockable()); }

    static inline int totalTileSetUnlockNumber = -1;
    bool currentUnlockStatus = false;
    engine::Ref<ScriptableCurrency> gemsFollowed;
    engine::EventHandle gemsHandle = 0;
    engine::EventHandle countHandle = 0;
};

} // namespace game
