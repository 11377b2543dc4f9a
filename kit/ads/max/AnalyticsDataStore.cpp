/*
 * Keeps analytics records under string keys, in a map for this session and as JSON in the engine's
 * preferences for later ones. The two sides are separate: a key set in one is not found in the
 * other. Failures of the persistent side that derive from std::exception are logged here and do
 * not reach the caller.
 */
#include "kit/ads/max/AnalyticsDataStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "kit/core/ExceptionText.h"

namespace TarvikGames {

namespace {

void LogFailure(const std::string& what, const std::exception& error) {
    engine::Log::Error(what + ": " + Tarvik::Sdk::Foundation::ExceptionText(error));
}

} // namespace

void AnalyticsDataStore::SetSession(const std::string& key, const AnalyticsData& data) {
    // Replaces an earlier record of the same key.
    _sessionStore[key] = data;
}

bool AnalyticsDataStore::TryGetSession(const std::string& key, AnalyticsData& data) const {
    const auto found = _sessionStore.find(key);
    if (found == _sessionStore.end()) {
        return false;
    }
    data = found->second;
    return true;
}

void AnalyticsDataStore::RemoveSession(const std::string& key) {
    _sessionStore.erase(key);
}

void AnalyticsDataStore::SetPersistent(const std::string& key, const AnalyticsData& data) {
    try {
        engine::Prefs::SetString(key, data.ToJson());
        // Saved at once because the record has to outlive a session that ends abruptly.
        engine::Prefs::Save();
    } catch (const std::exception& error) {
        LogFailure("Storing the analytics record " + key + " failed", error);
    }
}

bool AnalyticsDataStore::TryGetPersistent(const std::string& key, AnalyticsData& data) {
    try {
        if (!engine::Prefs::HasKey(key)) {
            return false;
        }
        std::string error;
        const std::optional<AnalyticsData> read =
            AnalyticsData::FromJson(engine::Prefs::GetString(key), error);
        if (!read) {
            // Kept, it would be reported as unreadable at every start until the next full-screen show.
            engine::Log::Error("The analytics record " + key + " does not read and is deleted: " + error);
            // Handles its own failures, so the caller gets false even when the deletion does not
            // work.
            RemovePersistent(key);
            return false;
        }
        // Assigned only on success; on false the caller's record is unchanged.
        data = *read;
        return true;
    } catch (const std::exception& error) {
        LogFailure("Reading the analytics record " + key + " failed", error);
        return false;
    }
}

void AnalyticsDataStore::RemovePersistent(const std::string& key) {
    try {
        engine::Prefs::DeleteKey(key);
        engine::Prefs::Save();
    } catch (const std::exception& error) {
        LogFailure("Deleting the analytics record " + key + " failed", error);
    }
}

} // namespace TarvikGames
