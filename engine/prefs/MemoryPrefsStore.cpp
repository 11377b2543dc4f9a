/*
 * Applies change sets to a map in memory, which Load hands out as a copy.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

std::map<std::string, PrefsValue> MemoryPrefsStore::Load() {
    return saved_;
}

bool MemoryPrefsStore::Write(const PrefsChanges& changes) {
    // Clearing comes first so that keys set after a delete-all survive.
    if (changes.deleteAll) {
        saved_.clear();
    }
    for (const auto& [key, value] : changes.keys) {
        if (value) {
            saved_[key] = *value;
        } else {
            saved_.erase(key);
        }
    }
    return true;
}

} // namespace engine
