/*
 * Turns a provider's ad callbacks into events on the analytics bridge, with timers, click flags
 * and the app-kill record kept in _helper. A load start sets the timer that the loaded or failed
 * report reads and clears. A show writes the app-kill record first and starts the duration timer
 * at display; hiding reports the duration with the click flag and deletes the record. A record
 * that still exists at Initialize is reported as a session that ended during an ad.
 */
#include "kit/ads/max/AdAnalytics.h"

#include "engine/core/Log.h"
#include "kit/ads/max/MaxAdEvents.h"
#include "kit/core/ExceptionText.h"

namespace Tarvik::Sdk::MediationMax {

AdAnalytics::AdAnalytics(std::shared_ptr<IExternalAnalytics> externalAnalytics, int adType)
    : _externalAnalytics(std::move(externalAnalytics)), _adType(adType) {}

template <typename Report>
void AdAnalytics::Guarded(const char* what, Report&& report) {
    // Only exceptions derived from std::exception stop here. Helper changes made before the throw
    // stay, so the reports update their timers and flags before they call the bridge.
    try {
        report();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string(what) + " failed: " + Foundation::ExceptionText(error));
    }
}

engine::Task<> AdAnalytics::Initialize() {
    TrackIfLastSessionEndedDuringAnAd();
    // The local copy keeps the bridge alive across the await even if this object goes meanwhile;
    // no member is touched afterwards.
    std::shared_ptr<IExternalAnalytics> bridge = _externalAnalytics;
    co_await bridge->Initialize();
}

void AdAnalytics::TrackIfLastSessionEndedDuringAnAd() {
    Guarded("Reporting an ad open when the last session ended", [&] {
        // The record is deleted before the event is sent, so a bridge that throws loses this
        // report instead of getting it again at the next start.
        if (const std::optional<TarvikGames::AnalyticsData> record =
                _helper.GetAndClearAppKilledDuringAdData()) {
            _externalAnalytics->TrackEvent(
                TarvikGames::AppKilledDuringAdEvent(record->AdType, record->PlacementId, record->Timestamp));
        }
    });
}

void AdAnalytics::RegisterAdLoadStarted(const std::string& adUnitId) {
    Guarded("Reporting a load start", [&] {
        _helper.StartAdLoadTimer(adUnitId);
        _externalAnalytics->TrackEvent(TarvikGames::AdLoadStartedEvent(_adType, adUnitId));
    });
}

void AdAnalytics::RegisterAdLoaded(const std::string& adUnitId, const sim::MediationAdInfo* adInfo) {
    Guarded("Reporting a loaded ad", [&] {
        const engine::TimeSpan loadTime = _helper.GetAdLoadDuration(adUnitId);
        _helper.ClearAdLoadDuration(adUnitId);
        _externalAnalytics->TrackEvent(
            TarvikGames::AdLoadSucceededEvent(_adType, adUnitId, loadTime, adInfo));
    });
}

void AdAnalytics::RegisterAdLoadFailed(const std::string& adUnitId,
                                       const sim::MediationErrorInfo* errorInfo) {
    Guarded("Reporting a failed load", [&] {
        const engine::TimeSpan loadTime = _helper.GetAdLoadDuration(adUnitId);
        _helper.ClearAdLoadDuration(adUnitId);
        _externalAnalytics->TrackEvent(
            TarvikGames::AdLoadFailedEvent(_adType, adUnitId, loadTime, errorInfo));
    });
}

void AdAnalytics::StartTrackingAppKilledDuringAd(const std::string& adUnitId) {
    _helper.StoreAppKilledDuringAdData(_adType, adUnitId);
}

void AdAnalytics::RegisterAdShowStarted(const std::string& adUnitId) {
    StartTrackingAppKilledDuringAd(adUnitId);
}

void AdAnalytics::RegisterAdHidden(const std::string& adUnitId, const sim::MediationAdInfo& adInfo) {
    // A std::exception from the report is caught inside, so the record below is still deleted;
    // left behind, it would count as a killed session at the next start.
    RegisterAdDuration(adUnitId, adInfo.NetworkName);
    _helper.ClearAppKilledDuringAdData(adUnitId);
}

void AdAnalytics::RegisterAdDuration(const std::string& adUnitId, const std::string& networkName) {
    Guarded("Reporting an ad's duration", [&] {
        const float duration = _helper.GetAdDuration(adUnitId);
        const bool wasClicked = _helper.GetWasAdClicked(adUnitId);
        // Cleared after both values are read but before the event goes out, so a throwing bridge
        // cannot leave this show's click for the unit's next one.
        _helper.ClearAdDuration(adUnitId);
        _helper.ClearAdClickedData(adUnitId);
        _externalAnalytics->TrackEvent(
            TarvikGames::AdDurationEvent(_adType, networkName, adUnitId, duration, wasClicked));
    });
}

void AdAnalytics::RegisterAdDisplayed(const std::string& adUnitId) {
    _helper.StartAdDurationTimer(adUnitId);
}

void AdAnalytics::RegisterAdClicked(const std::string& adUnitId) {
    _helper.MarkAdAsClicked(adUnitId);
}

void AdAnalytics::RegisterAdDisplayFailed(const std::string& adUnitId) {
    // Sends no duration event, but the record from the show start must go, or the next start would
    // report it.
    _helper.ClearAppKilledDuringAdData(adUnitId);
}

void AdAnalytics::StopTrackingAppKilledDuringAd(const std::string& adUnitId) {
    _helper.ClearAppKilledDuringAdData(adUnitId);
}

std::string AdAnalytics::MakeFullScreenAdCustomData(const std::string& adUnitId,
                                                    const std::string& placementName) {
    return _externalAnalytics->GetCustomFullScreenAdDataFor(adUnitId, placementName);
}

std::string AdAnalytics::MakeBannerAdCustomData(const std::string& adUnitId,
                                                const std::string& placementName) {
    return _externalAnalytics->GetCustomBannerDataFor(adUnitId, placementName);
}

} // namespace Tarvik::Sdk::MediationMax
