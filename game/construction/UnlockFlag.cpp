/*
 * Keeps a blueprint's unlock flag in the preferences as 1 or 0, with the caller's optional as a
 * cache in front so that repeated reads skip the lookup, and reports ids that start with a digit.
 */
#include "game/construction/UnlockFlag.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/construction/ConstructionKeys.h"

namespace game {

bool ReadUnlockFlag(std::optional<bool>& cache, const std::string& id, bool isFree) {
    if (!cache.has_value()) {
        cache = engine::Prefs::GetInt(ConstructionKeys::BlueprintUnlockedPrefix + id, 0) == 1;
    }
    // Free wins over a stored 0, but only in the cache: nothing is written to the preferences.
    if (isFree) {
        cache = true;
    }
    return *cache;
}

void WriteUnlockFlag(std::optional<bool>& cache, const std::string& id, bool unlocked) {
    engine::Prefs::SetInt(ConstructionKeys::BlueprintUnlockedPrefix + id, unlocked ? 1 : 0);
    if (unlocked) {
        cache = true;
    } else {
        // The next read looks up the 0 just stored.
        cache.reset();
    }
}

void CheckUnlockId(const std::string& id) {
    if (!id.empty() && std::isdigit(static_cast<unsigned char>(id.front()))) {
        engine::Log::Error("Content error: the id '" + id +
                           "' starts with a digit; its stored flag could meet another tile's");
    }
}

} // namespace game
