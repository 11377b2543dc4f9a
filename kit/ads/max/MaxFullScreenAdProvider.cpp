/*
 * Drives full-screen ads through loading, showing and closing, and turns the SDK's reports into
 * the contract's events. A load passes from LoadAdAsync through DoLoadAsync to TryLoadAd, then
 * waits in pendingLoads_ until OnLoaded or OnLoadFailed completes the unit's entry; the monitors
 * judge the result before an event is raised. A show is only requested in ShowAd, and its outcome
 * arrives later through the display callbacks. InitializeAsync has to run first, since without the
 * connected callbacks a load would wait for a report that never comes. Coroutines watch alive_
 * because the provider can be destroyed while they are suspended.
 */
#include "kit/ads/max/MaxFullScreenAdProvider.h"

#include "kit/ads/max/ApplovinMaxAdRevenue.h"
#include "kit/ads/max/EventSafeInvoker.h"
#include "kit/ads/max/InterstitialAdMonitorBundle.h"
#include "kit/ads/max/MainThreadConnection.h"
#include "kit/ads/max/RewardedAdMonitorBundle.h"

namespace Tarvik::Sdk::MediationMax {

// Takes the queue that is current at construction, and all connected handlers run there. With a
// null queue ConnectOnMainThread drops the reports, so construct the provider where the main
// thread's queue is current.
template <typename Interface>
MaxFullScreenAdProvider<Interface>::MaxFullScreenAdProvider(
    sim::AdFormat format, std::shared_ptr<Logging::ILogger> logger,
    std::shared_ptr<IMaxInitializer> maxInitializer, std::shared_ptr<AdAnalytics> analyticsController,
    std::unique_ptr<FullScreenAdMonitorBundle> monitorBundle, std::string loadErrorText)
    : format_(format), _logger(std::move(logger)), _maxInitializer(std::move(maxInitializer)),
      _analyticsController(std::move(analyticsController)), monitors_(std::move(monitorBundle)),
      loadErrorText_(std::move(loadErrorText)), queue_(engine::MainThreadQueue::Current()) {}

// Disconnecting stops new reports. Those already queued are dropped by the weak alive_ check,
// because alive_ expires with the members.
template <typename Interface>
MaxFullScreenAdProvider<Interface>::~MaxFullScreenAdProvider() {
    for (const std::function<void()>& disconnect : disconnect_) {
        disconnect();
    }
}

// Keeps the disconnection for the destructor. The callback is held by reference, so it must
// outlive the provider.
template <typename Interface>
template <typename... Args, typename Handler>
void MaxFullScreenAdProvider<Interface>::Connect(sim::SdkCallback<Args...>& callback, Handler handler) {
    disconnect_.push_back(ConnectOnMainThread(callback, queue_, alive_, std::move(handler)));
}

template <typename Interface>
void MaxFullScreenAdProvider<Interface>::Raise(engine::Event<const Ads::IAdInfo&>& event,
                                               const Ads::IAdInfo& info) {
    EventSafeInvoker::SafeInvoke(event, info, *_logger);
}

// An empty placement becomes an absent one, so listeners need to test only one form of "no
// placement".
template <typename Interface>
Ads::AdInfoValue MaxFullScreenAdProvider<Interface>::InfoOf(const std::string& adUnitId,
                                                            const sim::MediationAdInfo& info) {
    return Ads::AdInfoValue(adUnitId, info.Placement.empty() ? std::nullopt
                                                             : std::optional<std::string>(info.Placement));
}

// The callbacks are connected before the first await, and so before the SDK is started, so that no
// early report is missed. Run it once: a second run would connect each handler again and handle
// each report twice.
template <typename Interface>
engine::Task<> MaxFullScreenAdProvider<Interface>::InitializeAsync() {
    sim::FormatCallbacks& callbacks = sim::MediationSdk::Instance().Callbacks(format_);
    Connect(callbacks.OnAdClicked,
            [this](const std::string& unit, const sim::MediationAdInfo& info) { OnClicked(unit, info); });
    Connect(callbacks.OnAdDisplayed,
            [this](const std::string& unit, const sim::MediationAdInfo& info) { OnDisplayed(unit, info); });
    Connect(callbacks.OnAdLoaded,
            [this](const std::string& unit, const sim::MediationAdInfo& info) { OnLoaded(unit, info); });
    Connect(callbacks.OnAdLoadFailed, [this](const std::string& unit, const sim::MediationErrorInfo& error) {
        OnLoadFailed(unit, error);
    });
    Connect(callbacks.OnAdDisplayFailed,
            [this](const std::string& unit, const sim::MediationErrorInfo& error,
                   const sim::MediationAdInfo& info) { OnDisplayFailed(unit, error, info); });
    Connect(callbacks.OnAdHidden,
            [this](const std::string& unit, const sim::MediationAdInfo& info) { OnHidden(unit, info); });
    Connect(callbacks.OnAdRevenuePaid,
            [this](const std::string& unit, const sim::MediationAdInfo& info) { OnRevenuePaid(unit, info); });
    // Held by the frame: the provider may go while a step is awaited.
    FullScreenAdMonitorBundle& monitors = *monitors_;
    std::shared_ptr<AdAnalytics> analytics = _analyticsController;
    std::shared_ptr<IMaxInitializer> initializer = _maxInitializer;
    co_await monitors.Initialize();
    co_await analytics->Initialize();
    co_await initializer->Initialize();
}

// Only the SDK is asked; the monitors have their say in ShowAd, so true here can still end in
// AdShowFailed.
template <typename Interface>
bool MaxFullScreenAdProvider<Interface>::CanShowAd(const std::string& adId) {
    return sim::MediationSdk::Instance().IsAdReady(format_, adId);
}

// The unit id and the weak flag live in the coroutine's frame: after the await neither the
// caller's string nor this object can be counted on. If the provider is gone, the result is
// returned without touching members or raising events.
template <typename Interface>
engine::Task<bool> MaxFullScreenAdProvider<Interface>::LoadAdAsync(const std::string& adUnitId) {
    std::weak_ptr<bool> alive = alive_;
    std::string unit = adUnitId;
    const bool loaded = co_await DoLoadAsync(unit);
    if (alive.expired()) {
        co_return loaded;
    }
    if (loaded) {
        Raise(adLoaded_, Ads::AdInfoValue(unit, std::nullopt));
    } else {
        // An SDK failure, a monitor's veto and an attempt replaced while waiting for its report
        // all end here, so the monitors let go of the unit before listeners hear of the failure
        // and perhaps load again.
        monitors_->AdLoadConsumed(unit);
        Raise(adLoadFailed_, Ads::AdInfoValue(unit, std::nullopt));
    }
    co_return loaded;
}

// Registers the attempt before the SDK is asked, so the report finds an entry to complete. The map
// and the local variable share one completion source, so this attempt still gets its answer after
// a newer one has replaced the map entry.
template <typename Interface>
engine::Task<bool> MaxFullScreenAdProvider<Interface>::DoLoadAsync(std::string adUnitId) {
    std::weak_ptr<bool> alive = alive_;
    engine::TaskCompletionSource<bool> reported;
    // A newer attempt of the same unit takes over; the older one ends as failed.
    const auto previous = pendingLoads_.find(adUnitId);
    if (previous != pendingLoads_.end()) {
        previous->second.TrySetResult(false);
    }
    // Looks the key up again instead of reusing the iterator, so it holds even if completing the
    // older attempt has already removed its entry.
    pendingLoads_.insert_or_assign(adUnitId, reported);
    bool result = co_await TryLoadAd(adUnitId);
    // When TryLoadAd gives false no request reached the SDK, so waiting for a report could last
    // forever.
    if (result && !alive.expired()) {
        result = co_await reported.GetTask();
    }
    if (result && !alive.expired()) {
        result = co_await monitors_->ValidateAdLoadAsync(adUnitId);
    }
    if (!alive.expired()) {
        const auto pending = pendingLoads_.find(adUnitId);
        // Erases only a completed entry. If attempt A is still being validated when B starts, A
        // finds B's unfinished source here and must leave it, or B's report would have nobody to
        // complete.
        if (pending != pendingLoads_.end() && pending->second.GetTask().IsCompleted()) {
            pendingLoads_.erase(pending);
        }
    }
    co_return result && !alive.expired();
}

// True means that the request was handed to the SDK, not that an ad is there. A standard exception
// from a monitor, the analytics or the SDK is logged and becomes false, so the caller sees an
// ordinary failed load.
template <typename Interface>
engine::Task<bool> MaxFullScreenAdProvider<Interface>::TryLoadAd(std::string adUnitId) {
    std::weak_ptr<bool> alive = alive_;
    try {
        co_await monitors_->BeforeAdLoadAsync(adUnitId);
        if (alive.expired()) {
            co_return false;
        }
        sim::MediationSdk& sdk = sim::MediationSdk::Instance();
        // Set before LoadAd so that one call stays one attempt and the decision to retry is left
        // to the caller.
        sdk.SetAdExtraParameter(format_, adUnitId, "disable_auto_retries", "true");
        // The start is registered before the request, so it precedes any report of the outcome.
        _analyticsController->RegisterAdLoadStarted(adUnitId);
        sdk.LoadAd(format_, adUnitId);
        co_return true;
    } catch (const std::exception& error) {
        _logger->LogError(loadErrorText_, error);
    }
    co_return false;
}

// Matches by unit id alone and leaves the entry for DoLoadAsync to erase. A report without an
// entry is ignored, and a second one changes nothing, because a source keeps its first result.
template <typename Interface>
void MaxFullScreenAdProvider<Interface>::LoadReported(const std::string& adUnitId, bool loaded) {
    const auto pending = pendingLoads_.find(adUnitId);
    if (pending != pendingLoads_.end()) {
        pending->second.TrySetResult(loaded);
    }
}

// Returning says nothing about success: listeners learn it from AdShown or AdShowFailed. A
// monitor's refusal ends the call before any kill tracking starts, so that path has none to clear.
template <typename Interface>
void MaxFullScreenAdProvider<Interface>::ShowAd(const std::string& adId, const std::string& placementName) {
    if (!monitors_->ValidateAdCanShow(adId)) {
        Raise(adShowFailed_, Ads::AdInfoValue(adId, placementName));
        monitors_->AdLoadConsumed(adId);
        return;
    }
    try {
        const std::string customData = _analyticsController->MakeFullScreenAdCustomData(adId, placementName);
        // Must precede the SDK call: if the app dies as soon as the ad opens, the record has to
        // exist already.
        _analyticsController->StartTrackingAppKilledDuringAd(adId);
        sim::MediationSdk::Instance().ShowAd(format_, adId, placementName, customData);
    } catch (const std::exception& error) {
        // Reported as a failed show, so the game is not left waiting and no false kill is recorded.
        _logger->LogError("Exception while showing an ad of " + adId, error);
        _analyticsController->Helper().ClearAppKilledDuringAdData(adId);
        monitors_->AdLoadConsumed(adId);
        Raise(adShowFailed_, Ads::AdInfoValue(adId, placementName));
    }
}

template <typename Interface>
void MaxFullScreenAdProvider<Interface>::OnClicked(const std::string& adUnitId,
                                                   const sim::MediationAdInfo& info) {
    _analyticsController->Helper().MarkAdAsClicked(adUnitId);
    Raise(adClicked_, InfoOf(adUnitId, info));
}

// The loaded ad is used up once displayed. The monitors are told before AdShown is raised, since a
// listener may start the next load at once and that load must not be taken for the consumed one.
template <typename Interface>
void MaxFullScreenAdProvider<Interface>::OnDisplayed(const std::string& adUnitId,
                                                     const sim::MediationAdInfo& info) {
    monitors_->AdLoadConsumed(adUnitId);
    _analyticsController->Helper().StartAdDurationTimer(adUnitId);
    Raise(adShown_, InfoOf(adUnitId, info));
}

// Raises no event itself: completing the pending load resumes DoLoadAsync, and AdLoaded follows
// only if the monitors accept the ad. The info pointer refers to the queue's copy and is valid
// only during this call.
template <typename Interface>
void MaxFullScreenAdProvider<Interface>::OnLoaded(const std::string& adUnitId,
                                                  const sim::MediationAdInfo& info) {
    _analyticsController->RegisterAdLoaded(adUnitId, &info);
    LoadReported(adUnitId, true);
}

// AdLoadFailed comes from LoadAdAsync, so a failure report that no attempt waits for reaches the
// analytics but not the listeners.
template <typename Interface>
void MaxFullScreenAdProvider<Interface>::OnLoadFailed(const std::string& adUnitId,
                                                      const sim::MediationErrorInfo& error) {
    _analyticsController->RegisterAdLoadFailed(adUnitId, &error);
    LoadReported(adUnitId, false);
}

// No ad is open, so the kill record is cleared; left in place, it would make a later exit look
// like a kill during an ad. The SDK's error is not passed on to listeners.
template <typename Interface>
void MaxFullScreenAdProvider<Interface>::OnDisplayFailed(const std::string& adUnitId,
                                                         const sim::MediationErrorInfo&,
                                                         const sim::MediationAdInfo& info) {
    monitors_->AdLoadConsumed(adUnitId);
    _analyticsController->Helper().ClearAppKilledDuringAdData(adUnitId);
    Raise(adShowFailed_, InfoOf(adUnitId, info));
}

// The monitors are not told here, because OnDisplayed has already released the ad.
template <typename Interface>
void MaxFullScreenAdProvider<Interface>::OnHidden(const std::string& adUnitId,
                                                  const sim::MediationAdInfo& info) {
    _analyticsController->RegisterAdHidden(adUnitId, info);
    Raise(adHidden_, InfoOf(adUnitId, info));
}

template <typename Interface>
void MaxFullScreenAdProvider<Interface>::OnRevenuePaid(const std::string&, const sim::MediationAdInfo& info) {
    EventSafeInvoker::SafeInvoke(adRevenuePaid_, ApplovinMaxAdRevenue::CreateAdRevenueData(info), *_logger);
}

// The member definitions live in this source file, so a provider for another contract needs its
// own line here or it will not link. Connect is a member template that these lines do not
// instantiate, so it can be called only from this file.
template class MaxFullScreenAdProvider<Ads::IInterstitialAdProvider>;
template class MaxFullScreenAdProvider<Ads::IRewardedAdProvider>;

// The logger is copied twice and not moved: the order in which arguments are evaluated is
// unspecified, so a move could leave the bundle or the base with an empty pointer.
ApplovinMaxInterstitialAdProvider::ApplovinMaxInterstitialAdProvider(
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IMaxInitializer> maxInitializer,
    std::shared_ptr<AdAnalytics> analyticsController,
    std::vector<std::shared_ptr<IInterstitialAdMonitor>> adMonitors)
    : MaxFullScreenAdProvider(sim::AdFormat::Interstitial, logger, std::move(maxInitializer),
                              std::move(analyticsController),
                              std::make_unique<InterstitialAdMonitorBundle>(std::move(adMonitors), logger),
                              "Exception while loading an interstitial ad.") {}

ApplovinMaxRewardedAdProvider::ApplovinMaxRewardedAdProvider(
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IMaxInitializer> maxInitializer,
    std::shared_ptr<AdAnalytics> analyticsController,
    std::vector<std::shared_ptr<IRewardedAdMonitor>> adMonitors)
    : MaxFullScreenAdProvider(sim::AdFormat::Rewarded, logger, std::move(maxInitializer),
                              std::move(analyticsController),
                              std::make_unique<RewardedAdMonitorBundle>(std::move(adMonitors), logger),
                              "Exception while loading a rewarded ad.") {}

// Not a coroutine: it connects the reward callback at once, then returns the base's task, so the
// reward is also connected before the SDK starts.
engine::Task<> ApplovinMaxRewardedAdProvider::InitializeAsync() {
    Connect(sim::MediationSdk::Instance().Callbacks(format_).OnAdReceivedReward,
            [this](const std::string& unit, const sim::SdkReward& reward, const sim::MediationAdInfo& info) {
                const Ads::AdInfoValue adInfo = InfoOf(unit, info);
                const AdReward prize(reward.Label, reward.Amount, info.Placement);
                // The interface types are spelled out so that the two local values are passed as
                // the event's parameter types. Both live only for this call, so a listener must
                // copy what it wants to keep.
                EventSafeInvoker::SafeInvoke<Ads::IAdInfo, Ads::IAdReward>(adRewardEarned_, adInfo, prize,
                                                                           *_logger);
            });
    return MaxFullScreenAdProvider::InitializeAsync();
}

} // namespace Tarvik::Sdk::MediationMax
