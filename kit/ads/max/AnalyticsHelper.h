#pragma once

#include <optional>
#include <string>

#include "engine/culture/TimeSpan.h"
#include "kit/ads/max/AnalyticsDataStore.h"
#include "kit/ads/max/AnalyticsTimer.h"

namespace TarvikGames {

/// One provider's load and display timers, clicked flags, and the program's app-kill record. Main thread.
class AnalyticsHelper {
public:
    /// The key of the app-kill record in the key-value store.
    static constexpr const char* kAppKilledKey = "com.tarvikgames.analytics.app_killed_key";

    /// Starts (or restarts) the unit's load timer.
    void StartAdLoadTimer(const std::string& adUnitId);
    /// The running load's time so far; zero when none runs.
    engine::TimeSpan GetAdLoadDuration(const std::string& adUnitId) const;
    /// Stops the unit's load timer.
    void ClearAdLoadDuration(const std::string& adUnitId);

    /// Starts the timer of the unit's ad on screen.
    void StartAdDurationTimer(const std::string& adUnitId);
    /// Seconds since the unit's ad was displayed; 0 when it was not.
    float GetAdDuration(const std::string& adUnitId) const;
    /// Stops that timer.
    void ClearAdDuration(const std::string& adUnitId);

    /// Notes that the unit's ad on screen was clicked.
    void MarkAdAsClicked(const std::string& adUnitId);
    /// True when it was.
    bool GetWasAdClicked(const std::string& adUnitId) const;
    /// Forgets the click.
    void ClearAdClickedData(const std::string& adUnitId);

    /// Writes the app-kill record for a show of the unit now (UTC) and saves the store at once.
    void StoreAppKilledDuringAdData(int adType, const std::string& adUnitId);
    /// Deletes the record when it belongs to the unit.
    void ClearAppKilledDuringAdData(const std::string& adUnitId);
    /// The record left by a session that died during an ad, deleted as it is read; none without one.
    std::optional<AnalyticsData> GetAndClearAppKilledDuringAdData();

private:
    AnalyticsDataStore _dataStore;
    AnalyticsTimer _timer;
};

} // namespace TarvikGames
