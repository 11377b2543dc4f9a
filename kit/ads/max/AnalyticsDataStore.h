#pragma once

#include <map>
#include <string>

#include "kit/ads/max/AnalyticsData.h"

namespace TarvikGames {

/// Analytics records for this session (in memory) and across sessions (the key-value store, as JSON).
/// Main thread.
class AnalyticsDataStore {
public:
    /// Keeps a record for this session.
    void SetSession(const std::string& key, const AnalyticsData& data);
    /// The session record of the key; false when there is none.
    bool TryGetSession(const std::string& key, AnalyticsData& data) const;
    /// Forgets the session record of the key.
    void RemoveSession(const std::string& key);
    /// Stores the record and saves the store at once.
    void SetPersistent(const std::string& key, const AnalyticsData& data);
    /// False when the key is missing; an unreadable record is logged, deleted and reads as missing.
    bool TryGetPersistent(const std::string& key, AnalyticsData& data);
    /// Deletes the key and saves the store at once.
    void RemovePersistent(const std::string& key);

private:
    std::map<std::string, AnalyticsData> _sessionStore;
};

} // namespace TarvikGames
