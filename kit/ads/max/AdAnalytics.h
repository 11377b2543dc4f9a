#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "kit/ads/max/AnalyticsHelper.h"
#include "kit/ads/max/IExternalAnalytics.h"
#include "kit/sim/MediationAdInfo.h"

namespace Tarvik::Sdk::MediationMax {

/// One provider's advertising analytics: load, display and app-kill reports through the analytics
/// bridge. Main thread (the providers hand SDK callbacks to the main thread first).
class AdAnalytics {
public:
    AdAnalytics(std::shared_ptr<IExternalAnalytics> externalAnalytics, int adType);

    /// Reports a session that died during a full-screen ad (once per program), then awaits the bridge.
    engine::Task<> Initialize();
    /// Starts the unit's load timer and tracks the start.
    void RegisterAdLoadStarted(const std::string& adUnitId);
    /// Tracks a loaded report with the load time (0 for a load not started here) and the waterfall.
    void RegisterAdLoaded(const std::string& adUnitId, const sim::MediationAdInfo* adInfo);
    /// Tracks a failed report with the load time and the SDK's error.
    void RegisterAdLoadFailed(const std::string& adUnitId, const sim::MediationErrorInfo* errorInfo);
    /// Writes the app-kill record for a show of the unit.
    void StartTrackingAppKilledDuringAd(const std::string& adUnitId);
    /// The same as StartTrackingAppKilledDuringAd.
    void RegisterAdShowStarted(const std::string& adUnitId);
    /// Tracks how long the ad was on screen and deletes the unit's app-kill record.
    void RegisterAdHidden(const std::string& adUnitId, const sim::MediationAdInfo& adInfo);
    /// Starts the display timer.
    void RegisterAdDisplayed(const std::string& adUnitId);
    /// Marks the displayed ad as clicked.
    void RegisterAdClicked(const std::string& adUnitId);
    /// Deletes the unit's app-kill record.
    void RegisterAdDisplayFailed(const std::string& adUnitId);
    /// Deletes the unit's app-kill record.
    void StopTrackingAppKilledDuringAd(const std::string& adUnitId);
    /// The JSON custom data of a full-screen show.
    std::string MakeFullScreenAdCustomData(const std::string& adUnitId, const std::string& placementName);
    /// The JSON custom data of a banner.
    std::string MakeBannerAdCustomData(const std::string& adUnitId, const std::string& placementName);
    /// The bridge's event that asks for the banners' custom data again.
    engine::Event<>& CustomBannerDataInvalidated() {
        return _externalAnalytics->CustomBannerDataInvalidated();
    }
    /// The timers, clicked flags and app-kill record.
    TarvikGames::AnalyticsHelper& Helper() { return _helper; }

private:
    void TrackIfLastSessionEndedDuringAnAd();
    void RegisterAdDuration(const std::string& adUnitId, const std::string& networkName);
    /// Runs a report; an exception is logged and the report lost.
    template <typename Report>
    void Guarded(const char* what, Report&& report);

    std::shared_ptr<IExternalAnalytics> _externalAnalytics;
    TarvikGames::AnalyticsHelper _helper;
    int _adType;
};

} // namespace Tarvik::Sdk::MediationMax
