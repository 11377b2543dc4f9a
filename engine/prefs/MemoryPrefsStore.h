#pragma once

#include "engine/prefs/PrefsStore.h"

namespace engine {

/// A store that keeps saved values in memory: for tests, and for reopening within one process.
class MemoryPrefsStore : public PrefsStore {
public:
    std::map<std::string, PrefsValue> Load() override;
    bool Write(const PrefsChanges& changes) override;

private:
    std::map<std::string, PrefsValue> saved_;
};

} // namespace engine
