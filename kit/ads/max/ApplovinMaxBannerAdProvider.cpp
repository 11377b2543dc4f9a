/*
 * Creates, styles, shows and measures banners in the mediation SDK, with _createdBanners recording
 * which units have one. A load runs from LoadAdAsync through DoLoadAsync to TryLoadAd, which makes
 * the SDK calls; the SDK's loaded or failed callback then completes the unit's entry in
 * pendingLoads_, after which the monitors may still reject the ad. InitializeAsync must have
 * connected those callbacks before a load, or nothing delivers the report it waits for. The maps
 * have no lock and rely on main-thread use.
 */
#include "kit/ads/max/ApplovinMaxBannerAdProvider.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "kit/ads/max/EventSafeInvoker.h"
#include "kit/ads/max/MainThreadConnection.h"

namespace Tarvik::Sdk::MediationMax {

namespace {

// A layout whose squared size is below this is no banner at all.
constexpr float kEmptyLayout = 1e-10f;

sim::BannerPosition MaxBannerPositionOf(Ads::BannerPosition position) {
    return position == Ads::BannerPosition::Top ? sim::BannerPosition::TopCenter
                                                : sim::BannerPosition::BottomCenter;
}

int32_t RoundHalfEven(float value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace

ApplovinMaxBannerAdProvider::ApplovinMaxBannerAdProvider(
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IMaxInitializer> maxInitializer,
    std::shared_ptr<AdAnalytics> analyticsController,
    std::vector<std::shared_ptr<IBannerAdMonitor>> adMonitors)
    : _logger(logger), _maxInitializer(std::move(maxInitializer)),
      _analyticsController(std::move(analyticsController)), _bannerAdMonitor(std::move(adMonitors), logger),
      queue_(engine::MainThreadQueue::Current()) {}

ApplovinMaxBannerAdProvider::~ApplovinMaxBannerAdProvider() {
    // The connected handlers capture this, so they are disconnected before the members they use
    // are destroyed.
    for (const std::function<void()>& disconnect : disconnect_) {
        disconnect();
    }
}

template <typename... Args, typename Handler>
void ApplovinMaxBannerAdProvider::Connect(sim::SdkCallback<Args...>& callback, Handler handler) {
    disconnect_.push_back(ConnectOnMainThread(callback, queue_, alive_, std::move(handler)));
}

// The handlers are connected before the first await, so they are in place when the SDK starts.
// Each call connects them again, so call this once per provider.
engine::Task<> ApplovinMaxBannerAdProvider::InitializeAsync() {
    sim::FormatCallbacks& callbacks = sim::MediationSdk::Instance().Callbacks(sim::AdFormat::Banner);
    Connect(callbacks.OnAdClicked, [this](const std::string& unit, const sim::MediationAdInfo&) {
        // A click can name a unit whose banner is no longer recorded; the event is still raised,
        // without a placement.
        const auto banner = _createdBanners.find(unit);
        EventSafeInvoker::SafeInvoke<Ads::IAdInfo>(
            adClicked_,
            AdInfo(unit, banner != _createdBanners.end() ? std::optional(banner->second.PlacementName)
                                                         : std::nullopt),
            *_logger);
    });
    Connect(callbacks.OnAdLoadFailed, [this](const std::string& unit, const sim::MediationErrorInfo& error) {
        _analyticsController->RegisterAdLoadFailed(unit, &error);
        const auto pending = pendingLoads_.find(unit);
        if (pending != pendingLoads_.end()) {
            pending->second.TrySetResult(false);
        }
    });
    Connect(callbacks.OnAdLoaded, [this](const std::string& unit, const sim::MediationAdInfo& info) {
        _analyticsController->RegisterAdLoaded(unit, &info);
        // A report that finds no waiting load still reaches the analytics but completes nothing.
        const auto pending = pendingLoads_.find(unit);
        if (pending != pendingLoads_.end()) {
            pending->second.TrySetResult(true);
        }
    });
    // This subscription is not in disconnect_, so the weak pointer is what keeps it from touching
    // a destroyed provider.
    std::weak_ptr<bool> alive = alive_;
    _analyticsController->CustomBannerDataInvalidated().Add([this, alive] {
        if (!alive.expired()) {
            UpdateAllCustomBannerData();
        }
    });
    BannerAdMonitorBundle& monitors = _bannerAdMonitor;
    // These copies keep the analytics and the initializer alive across the awaits even if the
    // provider is destroyed meanwhile.
    std::shared_ptr<AdAnalytics> analytics = _analyticsController;
    std::shared_ptr<IMaxInitializer> initializer = _maxInitializer;
    co_await monitors.Initialize();
    co_await analytics->Initialize();
    co_await initializer->Initialize();
}

bool ApplovinMaxBannerAdProvider::CanShowAd(const std::string& adId) {
    return _createdBanners.count(adId) != 0;
}

// The returned pointer refers into the map and holds until the unit's entry is erased; adding
// other units does not move it.
BannerInfo* ApplovinMaxBannerAdProvider::Find(const std::string& adId, const char* operation) {
    const auto banner = _createdBanners.find(adId);
    if (banner == _createdBanners.end()) {
        _logger->LogWarning(std::string(operation) + " of the banner " + adId +
                            " is ignored: it has no banner");
        return nullptr;
    }
    return &banner->second;
}

void ApplovinMaxBannerAdProvider::ShowAd(const std::string& adId) {
    if (BannerInfo* banner = Find(adId, "Showing")) {
        banner->IsShown = true;
        sim::MediationSdk::Instance().ShowBanner(adId);
    }
}

void ApplovinMaxBannerAdProvider::HideAd(const std::string& adId) {
    if (BannerInfo* banner = Find(adId, "Hiding")) {
        banner->IsShown = false;
        sim::MediationSdk::Instance().HideBanner(adId);
    }
}

// Needs no recorded banner: the monitors and the SDK are told even when the unit has no entry.
void ApplovinMaxBannerAdProvider::DestroyAd(const std::string& adId) {
    _bannerAdMonitor.AdLoadConsumed(adId);
    _createdBanners.erase(adId);
    sim::MediationSdk::Instance().DestroyBanner(adId);
}

// Gives null, without a warning, for a unit that has no banner. Otherwise the pointer refers to
// the stored style, so it shows later restyling and ends with the banner's entry.
const Ads::IReadOnlyBannerStyle* ApplovinMaxBannerAdProvider::GetAdStyle(const std::string& adId) {
    const auto banner = _createdBanners.find(adId);
    return banner == _createdBanners.end() ? nullptr : &banner->second.BannerStyle;
}

void ApplovinMaxBannerAdProvider::SetAdStyle(const std::string& adId,
                                             const Ads::IReadOnlyBannerStyle& style) {
    if (BannerInfo* banner = Find(adId, "Restyling")) {
        ApplyStyle(adId, *banner, style);
    }
}

void ApplovinMaxBannerAdProvider::ApplyStyle(const std::string& adUnitId, BannerInfo& banner,
                                             const Ads::IReadOnlyBannerStyle& style) {
    banner.BannerStyle.SetPosition(style.Position());
    banner.BannerStyle.SetBackgroundColor(style.BackgroundColor());
    sim::MediationSdk& sdk = sim::MediationSdk::Instance();
    sdk.SetBannerBackgroundColor(adUnitId, style.BackgroundColor());
    sdk.UpdateBannerPosition(adUnitId, MaxBannerPositionOf(style.Position()));
}

engine::Task<bool> ApplovinMaxBannerAdProvider::LoadAdAsync(const std::string& adUnitId,
                                                            const std::string& placementName,
                                                            const Ads::IReadOnlyBannerStyle& style) {
    std::weak_ptr<bool> alive = alive_;
    // Copied before the first await, because the caller's strings and style may be gone when the
    // coroutine resumes.
    std::string unit = adUnitId;
    std::string placement = placementName;
    Ads::BannerStyle copy(style);
    const bool loaded = co_await DoLoadAsync(unit, placement, copy);
    // After destruction no event is raised and no member is touched; just the awaiting caller
    // learns the result.
    if (alive.expired()) {
        co_return loaded;
    }
    if (loaded) {
        EventSafeInvoker::SafeInvoke<Ads::IAdInfo>(adLoaded_, AdInfo(unit, std::nullopt), *_logger);
    } else {
        _bannerAdMonitor.AdLoadConsumed(unit);
        // The entry may already be gone, since TryLoadAd erases it when creation throws. If it is
        // there, the flag lets the next load replace the banner.
        if (const auto banner = _createdBanners.find(unit); banner != _createdBanners.end()) {
            banner->second.LoadFailed = true;
        }
        EventSafeInvoker::SafeInvoke<Ads::IAdInfo>(adLoadFailed_, AdInfo(unit, std::nullopt), *_logger);
    }
    co_return loaded;
}

engine::Task<bool> ApplovinMaxBannerAdProvider::DoLoadAsync(std::string adUnitId, std::string placementName,
                                                            Ads::BannerStyle style) {
    std::weak_ptr<bool> alive = alive_;
    engine::TaskCompletionSource<bool> reported;
    // A unit has one pending slot, so a newer load ends the older one's wait with false instead of
    // leaving its caller suspended.
    if (const auto previous = pendingLoads_.find(adUnitId); previous != pendingLoads_.end()) {
        previous->second.TrySetResult(false);
    }
    // Stored before the SDK is asked for anything, so a report that arrives early finds its slot.
    // The map's copy and the local source share one result.
    pendingLoads_.insert_or_assign(adUnitId, reported);
    BannerAdMonitorBundle& monitors = _bannerAdMonitor;
    co_await monitors.BeforeAdLoadAsync(adUnitId, style);
    bool result = !alive.expired() && TryLoadAd(adUnitId, placementName, style);
    // If creation failed no report is awaited, and the monitors are not asked to validate.
    if (result) {
        result = co_await reported.GetTask();
    }
    if (result && !alive.expired()) {
        result = co_await monitors.ValidateAdLoadAsync(adUnitId);
    }
    if (!alive.expired()) {
        // While this load was suspended, a newer one may have put its own source in the slot.
        // Erasing just a completed entry leaves that newer, unfinished one in place.
        if (const auto pending = pendingLoads_.find(adUnitId);
            pending != pendingLoads_.end() && pending->second.GetTask().IsCompleted()) {
            pendingLoads_.erase(pending);
        }
    }
    co_return result && !alive.expired();
}

bool ApplovinMaxBannerAdProvider::TryLoadAd(const std::string& adUnitId, const std::string& placementName,
                                            const Ads::BannerStyle& style) {
    sim::MediationSdk& sdk = sim::MediationSdk::Instance();
    // A banner whose load failed is replaced, so it can be loaded again.
    if (const auto failed = _createdBanners.find(adUnitId);
        failed != _createdBanners.end() && failed->second.LoadFailed) {
        _createdBanners.erase(failed);
        sdk.DestroyBanner(adUnitId);
    }
    try {
        _analyticsController->RegisterAdLoadStarted(adUnitId);
        sdk.CreateBanner(adUnitId, MaxBannerPositionOf(style.Position()));
        sdk.SetBannerExtraParameter(adUnitId, "adaptive_banner", "true");
        // With the SDK's own retries off, one call stays one attempt and trying again is left to
        // the caller.
        sdk.SetBannerExtraParameter(adUnitId, "disable_auto_retries", "true");
        // try_emplace leaves an existing entry untouched and reports added as false. That happens
        // when the unit has a banner not marked as failed, and the throw then makes this load fail
        // through the catch below.
        const auto [entry, added] = _createdBanners.try_emplace(adUnitId);
        if (!added) {
            throw std::runtime_error("the ad unit " + adUnitId + " already has a banner");
        }
        // Kept so that click events and later custom-data renewals can name the placement.
        entry->second.PlacementName = placementName;
        ApplyStyle(adUnitId, entry->second, style);
        sdk.SetBannerPlacement(adUnitId, placementName);
        UpdateCustomBannerData(adUnitId, placementName);
        return true;
    } catch (const std::exception& error) {
        _logger->LogError("Exception while loading a banner ad.", error);
        // Undoes a partial creation on both sides, whichever call threw, so the map and the SDK
        // agree that the unit has no banner.
        _createdBanners.erase(adUnitId);
        sdk.DestroyBanner(adUnitId);
        return false;
    }
}

void ApplovinMaxBannerAdProvider::UpdateCustomBannerData(const std::string& adUnitId,
                                                         const std::string& placementName) {
    sim::MediationSdk::Instance().SetBannerCustomData(
        adUnitId, _analyticsController->MakeBannerAdCustomData(adUnitId, placementName));
}

void ApplovinMaxBannerAdProvider::UpdateAllCustomBannerData() {
    for (const auto& [unit, banner] : _createdBanners) {
        UpdateCustomBannerData(unit, banner.PlacementName);
    }
}

Configuration::RectInt ApplovinMaxBannerAdProvider::GetAdRect(const std::string& adId) {
    const auto banner = _createdBanners.find(adId);
    if (banner == _createdBanners.end() || !banner->second.IsShown) {
        return {};
    }
    sim::MediationSdk& sdk = sim::MediationSdk::Instance();
    const sim::BannerLayout layout = sdk.GetBannerLayout(adId);
    if (layout.width * layout.width + layout.height * layout.height < kEmptyLayout) {
        return {};
    }
    const float density = sdk.ScreenDensity();
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // The layout counts y from the top in density-independent units, while the result counts from
    // the bottom in pixels, so y is the screen height less the scaled bottom edge. With height
    // 2000, density 2, layout y 900 and layout height 50 it is 2000 - 1800 - 100 = 100.
    return {RoundHalfEven(layout.x * density),
            RoundHalfEven(screenHeight - layout.y * density - layout.height * density),
            RoundHalfEven(layout.width * density), RoundHalfEven(layout.height * density)};
}

} // namespace Tarvik::Sdk::MediationMax
