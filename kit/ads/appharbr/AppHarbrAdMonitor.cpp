/*
 * Lets an ad load wait for the ad-quality SDK's judgement. InitializeMonitor fetches the settings
 * and connects the SDK's two reports; PrepareLoad opens a pending result for a unit, Verdict
 * awaits it, and OnAdAnalyzed or OnAdBlocked settles it. AllowShow asks the SDK once more just
 * before the ad is shown. These steps depend on CanMonitor, so ads pass unjudged when the SDK did
 * not start or the format is switched off.
 */
#include "kit/ads/appharbr/AppHarbrAdMonitor.h"

#include "kit/ads/appharbr/AppHarbrAdBlockedEvent.h"
#include "kit/ads/appharbr/AppHarbrInitializer.h"
#include "kit/ads/max/MainThreadConnection.h"
#include "kit/configuration/Config.h"
#include "kit/core/LoggerFactory.h"
#include "kit/quill/AnalyticsEventTracker.h"

namespace Tarvik::Sdk::AppHarbrMax {

// The pointer to member lets one class serve all formats: the banner monitor, for example, passes
// the address of MonitorBannerAds, and CanMonitor reads that flag from the record.
AppHarbrAdMonitor::AppHarbrAdMonitor(std::string fullName, std::string formatText,
                                     bool AppHarbrSdkConfig::*monitorSwitch, std::string watchErrorText)
    : monitorSwitch_(monitorSwitch), formatText_(std::move(formatText)),
      watchErrorText_(std::move(watchErrorText)), _logger(Logging::LoggerFactory::Create(fullName)) {}

AppHarbrAdMonitor::~AppHarbrAdMonitor() {
    for (const std::function<void()>& disconnect : disconnect_) {
        disconnect();
    }
}

bool AppHarbrAdMonitor::CanMonitor() const {
    // The handle is null until InitializeMonitor has run, so an earlier call answers false.
    if (!AppHarbrInitializer::InitializedSuccessfully() || _configHandle == nullptr) {
        return false;
    }
    // The record is updated and read on each call, with no result cached here, so the answer may
    // differ between PrepareLoad and Verdict.
    _configHandle->UpdateConfig();
    return (*_configHandle->Config()).*monitorSwitch_;
}

engine::Task<> AppHarbrAdMonitor::InitializeMonitor() {
    // Taken before the wait because the monitor may be destroyed during it. After resuming, expiry
    // is tested first, so CanMonitor does not touch members that are gone.
    std::weak_ptr<bool> alive = alive_;
    _configHandle = Configuration::Config::GetHandle<AppHarbrSdkConfig>();
    if (!AppHarbrInitializer::Initialized()) {
        co_await AppHarbrInitializer::Initialize();
    }
    if (alive.expired() || !CanMonitor()) {
        co_return;
    }
    sim::AdQualitySdk& sdk = sim::AdQualitySdk::Instance();
    std::shared_ptr<engine::MainThreadQueue> queue = engine::MainThreadQueue::Current();
    disconnect_.push_back(MediationMax::ConnectOnMainThread(
        sdk.OnAdAnalyzed, queue, alive_,
        [this](const sim::AdIncident& incident) { OnAdAnalyzed(incident); }));
    disconnect_.push_back(MediationMax::ConnectOnMainThread(
        sdk.OnAdBlocked, queue, alive_, [this](const sim::AdIncident& incident) { OnAdBlocked(incident); }));
}

void AppHarbrAdMonitor::PrepareLoad(const std::string& adUnitId, const std::function<void()>& watch) {
    if (!CanMonitor()) {
        return;
    }
    try {
        // The watch is started for a unit's first load only, but each load gets a new source, as a
        // settled one cannot be settled again. If the watch throws, no entry is stored: Verdict
        // then answers true and the next load tries to watch again.
        if (_analyzedAds.count(adUnitId) == 0) {
            watch();
        }
        _analyzedAds.insert_or_assign(adUnitId, engine::TaskCompletionSource<bool>());
    } catch (const std::exception& error) {
        _logger->LogError(watchErrorText_, error);
    }
}

engine::Task<bool> AppHarbrAdMonitor::Verdict(std::string adUnitId) {
    const auto pending = _analyzedAds.find(adUnitId);
    if (!CanMonitor() || pending == _analyzedAds.end()) {
        co_return true;
    }
    // The task is taken out before waiting, because Forget or a new PrepareLoad may erase or
    // replace the map entry meanwhile. The unit id is passed by value for the same reason: the
    // coroutine needs its own copy.
    engine::Task<bool> verdict = pending->second.GetTask();
    co_return co_await verdict;
}

bool AppHarbrAdMonitor::AllowShow(const std::string& adUnitId) {
    // Catches an ad that was blocked after its verdict had already let it load; each refused show
    // is tracked.
    if (CanMonitor() && sim::AdQualitySdk::Instance().State(adUnitId) == sim::AdQualityState::Blocked) {
        TrackBlocked(adUnitId);
        return false;
    }
    return true;
}

void AppHarbrAdMonitor::Forget(const std::string& adUnitId) {
    _analyzedAds.erase(adUnitId);
}

void AppHarbrAdMonitor::OnAdAnalyzed(const sim::AdIncident& incident) {
    const auto pending = _analyzedAds.find(incident.AdUnitId);
    if (pending != _analyzedAds.end()) {
        pending->second.TrySetResult(true);
    }
}

void AppHarbrAdMonitor::OnAdBlocked(const sim::AdIncident& incident) {
    const auto pending = _analyzedAds.find(incident.AdUnitId);
    if (pending == _analyzedAds.end()) {
        return;
    }
    // Has no effect on a verdict already settled as true, yet the block is still tracked. Such an
    // ad can then only be stopped by AllowShow.
    pending->second.TrySetResult(false);
    TrackBlocked(incident.AdUnitId);
}

void AppHarbrAdMonitor::TrackBlocked(const std::string& adUnitId) const {
    TarvikGames::AnalyticsEventTracker::TrackEvent(AppHarbrAdBlockedEvent(adUnitId, formatText_));
}

} // namespace Tarvik::Sdk::AppHarbrMax
