#pragma once

#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/Event.h"
#include "engine/prefs/Prefs.h"
#include "engine/serialization/Declaration.h"

namespace game {

/// A purchasable level kept in the key-value store. Only the level and its change event so far, the
/// least the timer registry's bank capacity needs; prices and purchases come with the upgrades.
class ScriptableUpgrade : public engine::ScriptableObject {
public:
    /// Raised with the upgrade and its new level.
    engine::Event<ScriptableUpgrade*, int> OnLevelChanged;
    /// Key of the level in the key-value store.
    std::string UpgradeString;

    /// The level: the stored int under UpgradeString (0 when missing), read once into a cache.
    int GetUpgradeLevel() {
        if (currentLevel < 0) {
            currentLevel = engine::Prefs::GetInt(UpgradeString, 0);
        }
        return currentLevel;
    }
    /// Forgets the level: cache unread, key deleted and saved at once, OnLevelChanged(self, 0).
    void ClearLevel() {
        currentLevel = -1;
        engine::Prefs::DeleteKey(UpgradeString);
        engine::Prefs::Save();
        OnLevelChanged.Invoke(this, 0);
    }

    static void Declare(engine::Declaration<ScriptableUpgrade>& d) {
        d.Field("UpgradeString", &ScriptableUpgrade::UpgradeString);
    }

private:
    int currentLevel = -1;
};

} // namespace game
