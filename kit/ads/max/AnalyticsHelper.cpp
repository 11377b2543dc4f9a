/*
 * Maps ad units to the timers, click flags and app-kill record that ad reports are built from.
 * Timers and flags are kept per unit for this session, each under its own key prefix, while the
 * app-kill record is a single persistent entry shared by the units. Reading a duration or flag
 * leaves it in place, so callers clear it themselves.
 */
#include "kit/ads/max/AnalyticsHelper.h"

namespace TarvikGames {

namespace {

// The prefix keeps a unit's timers apart: unit abc loads under ad_load_abc and displays under
// ad_duration_abc, so both can run at once.
std::string LoadKey(const std::string& adUnitId) {
    return "ad_load_" + adUnitId;
}
std::string DurationKey(const std::string& adUnitId) {
    return "ad_duration_" + adUnitId;
}
std::string ClickedKey(const std::string& adUnitId) {
    return "ad_clicked_" + adUnitId;
}

} // namespace

void AnalyticsHelper::StartAdLoadTimer(const std::string& adUnitId) {
    _timer.StartTimer(LoadKey(adUnitId));
}

engine::TimeSpan AnalyticsHelper::GetAdLoadDuration(const std::string& adUnitId) const {
    // A unit without a timer gives zero seconds, not an error.
    return engine::TimeSpan::FromSeconds(_timer.GetElapsedTime(LoadKey(adUnitId)).value_or(0));
}

void AnalyticsHelper::ClearAdLoadDuration(const std::string& adUnitId) {
    _timer.StopTimer(LoadKey(adUnitId));
}

void AnalyticsHelper::StartAdDurationTimer(const std::string& adUnitId) {
    _timer.StartTimer(DurationKey(adUnitId));
}

float AnalyticsHelper::GetAdDuration(const std::string& adUnitId) const {
    return static_cast<float>(_timer.GetElapsedTime(DurationKey(adUnitId)).value_or(0));
}

void AnalyticsHelper::ClearAdDuration(const std::string& adUnitId) {
    _timer.StopTimer(DurationKey(adUnitId));
}

void AnalyticsHelper::MarkAdAsClicked(const std::string& adUnitId) {
    AnalyticsData clicked;
    clicked.WasClicked = true;
    _dataStore.SetSession(ClickedKey(adUnitId), clicked);
}

bool AnalyticsHelper::GetWasAdClicked(const std::string& adUnitId) const {
    AnalyticsData data;
    return _dataStore.TryGetSession(ClickedKey(adUnitId), data) && data.WasClicked;
}

void AnalyticsHelper::ClearAdClickedData(const std::string& adUnitId) {
    _dataStore.RemoveSession(ClickedKey(adUnitId));
}

void AnalyticsHelper::StoreAppKilledDuringAdData(int adType, const std::string& adUnitId) {
    AnalyticsData record;
    record.AdType = adType;
    record.PlacementId = adUnitId;
    record.Timestamp = engine::DateTime::UtcNow();
    // The key does not depend on the unit, so a new show overwrites the record of an earlier one.
    _dataStore.SetPersistent(kAppKilledKey, record);
}

void AnalyticsHelper::ClearAppKilledDuringAdData(const std::string& adUnitId) {
    AnalyticsData record;
    // Compares the unit because the single record may belong to another unit's later show, which
    // must stay recorded.
    if (_dataStore.TryGetPersistent(kAppKilledKey, record) && record.PlacementId == adUnitId) {
        _dataStore.RemovePersistent(kAppKilledKey);
    }
}

std::optional<AnalyticsData> AnalyticsHelper::GetAndClearAppKilledDuringAdData() {
    AnalyticsData record;
    if (!_dataStore.TryGetPersistent(kAppKilledKey, record)) {
        return std::nullopt;
    }
    _dataStore.RemovePersistent(kAppKilledKey);
    return record;
}

} // namespace TarvikGames
