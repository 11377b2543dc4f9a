/*
 * Connects the ads module to the kit core's identifiers, event tracker and configuration.
 * Initialize waits until the core's pre-initialisation is complete and then turns changes of the
 * variant id or the player segments into one invalidation event. The two custom data methods read
 * the current values on each call and return them as JSON, so a listener to that event can fetch
 * fresh banner data.
 */
#include "kit/ads/max/TarvikSdkAnalytics.h"

#include "engine/async/TaskCompletionSource.h"
#include "kit/ads/max/AdCustomData.h"
#include "kit/ads/max/GameClock.h"
#include "kit/core/ApplicationInfo.h"
#include "kit/quill/Analytics.h"
#include "kit/quill/AnalyticsEventTracker.h"
#include "kit/quill/Config.h"
#include "kit/quill/Identifiers.h"
#include "kit/quill/TarvikQuill.h"

namespace Tarvik::Sdk::MediationMax {

namespace Mirrox = TarvikGames::Mirrox;

std::string TarvikSdkAnalytics::UserId() {
    return TarvikGames::Identifiers::TarvikGamesId();
}

engine::Task<> TarvikSdkAnalytics::Initialize() {
    if (_initialized) {
        co_return;
    }
    TarvikGames::ITarvikQuillInitialization& bridge = TarvikGames::TarvikQuill::Bridge();
    // Waits only when the phase is still open; once it is over, the event may not be raised again
    // and the task would never complete.
    if (!bridge.IsPreInitializationCompleted()) {
        engine::TaskCompletionSource<> done;
        const engine::EventHandle handle =
            bridge.PreInitializationCompleted().Add([done]() mutable { done.TrySetResult(); });
        try {
            co_await done.GetTask();
        } catch (...) {
            // Removed on both ways out, so no handler is left behind when the wait throws.
            bridge.PreInitializationCompleted().Remove(handle);
            throw;
        }
        bridge.PreInitializationCompleted().Remove(handle);
    }
    // Two callers can both pass the first check and wait. Without this second check both would
    // subscribe, and one variant change would raise the event twice.
    if (_initialized) {
        co_return; // another caller finished the set-up during the wait
    }
    // Both handlers capture this and stay subscribed, so the bridge has to live as long as the
    // configuration can raise changes.
    Mirrox::Config::VARIANTRY_ID().Subscribe(
        [this](const std::string&) { customBannerDataInvalidated_.Invoke(); }, false);
    Mirrox::Config::SegmentationIdentifiers().IdentifiersChanged.Add(
        [this] { customBannerDataInvalidated_.Invoke(); });
    // Set last: if the wait or a subscription throws, the flag stays false and a later call tries
    // again.
    _initialized = true;
}

void TarvikSdkAnalytics::TrackEvent(TarvikGames::AnalyticsEvent analyticsEvent) {
    TarvikGames::AnalyticsEventTracker::TrackEvent(std::move(analyticsEvent));
}

std::string TarvikSdkAnalytics::GetCustomFullScreenAdDataFor(const std::string& adUnitId,
                                                             const std::string& placementName) {
    return AdCustomData(placementName, TarvikGames::Analytics::GetCurrentImpressionIdFor(adUnitId),
                        Mirrox::Config::VARIANTRY_ID().Value(),
                        Mirrox::Config::SegmentationIdentifiers().PlayerSegmentsId,
                        GameClock::UnpausedUnscaledTime(), TarvikGames::Analytics::CurrentLevelId(),
                        Foundation::ApplicationInfo::ApplicationVersion())
        .ToJsonString();
}

// Unlike the full-screen data, this carries no play time, level or application version. The
// variant and the segments, whose changes raise the invalidation event, are both in it.
std::string TarvikSdkAnalytics::GetCustomBannerDataFor(const std::string& adUnitId,
                                                       const std::string& placementName) {
    return BannerCustomData(placementName, TarvikGames::Analytics::GetCurrentImpressionIdFor(adUnitId),
                            Mirrox::Config::VARIANTRY_ID().Value(),
                            Mirrox::Config::SegmentationIdentifiers().PlayerSegmentsId)
        .ToJsonString();
}

} // namespace Tarvik::Sdk::MediationMax
